#!/usr/bin/env python3
"""The map's SVG read as XML, as a search engine or a screen reader would:
a title and a description first, and every word of the picture as a text
element (never glyph outlines). Run with the program as the argument."""
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

PROGRAM = sys.argv.pop(1)
SVG = "{http://www.w3.org/2000/svg}"
CASE = ["41N,71W", "--date", "2027-03-15", "--ssn", "100"]
BANDS = ["below 3.5 MHz", "80 m (3.5 MHz)", "60 m (5.3 MHz)", "40 m (7 MHz)", "30 m (10.1 MHz)",
         "20 m (14 MHz)", "17 m (18.1 MHz)", "15 m (21 MHz)", "12 m (24.9 MHz)", "10 m (28 MHz)",
         "6 m (50 MHz)", "no value"]


def svg_of(*options):
    run = subprocess.run([PROGRAM, "map", *CASE, "--format", "svg", *options],
                         stdin=subprocess.DEVNULL, capture_output=True, check=False)
    if run.returncode != 0:
        raise AssertionError(f"exit {run.returncode}: {run.stderr.decode()}")
    return ET.fromstring(run.stdout)


def texts_of(root):
    return [element.text for element in root.iter(SVG + "text")]


class SvgText(unittest.TestCase):
    def test_title_and_description_come_first(self):
        root = svg_of("--hour", "14", "--to", "JO01")
        self.assertEqual(root.tag, SVG + "svg")
        first, second = list(root)[:2]
        self.assertEqual(first.tag, SVG + "title")
        self.assertEqual(second.tag, SVG + "desc")
        self.assertIn("MUF from 41N,71W", first.text)
        self.assertIn("14 UTC", first.text)
        self.assertRegex(first.text, r"to JO01 \d+\.\d MHz")
        for words in ["Azimuthal equidistant", "Highest band the MUF reaches", "20 m (14 MHz)",
                      "short path to JO01", "sun at 14:00 UTC on 2027-03-15"]:
            self.assertIn(words, second.text)

    def test_every_label_is_text(self):
        root = svg_of("--hour", "14", "--to", "JO01")
        texts = texts_of(root)
        self.assertTrue(any(t.startswith("QUORVEX  MUF from 41N,71W") for t in texts), texts)
        expected = BANDS + ["station", "destination", "short path", "long path", "terminator",
                            "grey line", "sun overhead", "JO01 52\u00b0 5,420 km"]
        expected += [f"{b}\u00b0" for b in range(0, 360, 30)]
        expected += [f"{km:,} km" for km in range(2500, 20000, 2500)]
        for words in expected:
            self.assertIn(words, texts)
        # No outlines of glyphs: the words are the text elements' own.
        self.assertFalse([e for e in root.iter() if "glyph" in e.get("id", "")])

    def test_the_plate_carree_labels_its_graticule(self):
        texts = texts_of(svg_of("--hour", "3", "--projection", "plate-carree"))
        for words in ["150\u00b0W", "120\u00b0W", "0\u00b0", "30\u00b0E", "150\u00b0E",
                      "60\u00b0N", "30\u00b0N", "30\u00b0S", "60\u00b0S"] + BANDS:
            self.assertIn(words, texts)
        self.assertNotIn("2,500 km", texts)

    def test_one_band_and_the_day_on_a_sheet(self):
        texts = texts_of(svg_of("--hour", "3", "--band", "17m"))
        for state in ["open on most days", "open on some days", "closed", "no value"]:
            self.assertIn(state, texts)
        # The ring of the hop change named (the panel wraps the note).
        self.assertTrue(any(t.startswith("the figures jump at 4,002 km") for t in texts), texts)
        self.assertTrue(any(t.startswith("QUORVEX  17 m (18.1 MHz) from 41N,71W") for t in texts), texts)
        sheet = svg_of("--hours", "all")
        hours = [t for t in texts_of(sheet) if t.endswith(" UTC") and len(t) == 6]
        self.assertEqual(hours, [f"{h:02d} UTC" for h in range(24)])
        self.assertLessEqual(float(sheet.get("width").rstrip("px")), 4000)

    def test_words_given_by_the_user_are_escaped(self):
        root = svg_of("--hour", "1", "--to", "Buenos Aires")
        self.assertIn("to Buenos Aires", list(root)[0].text)


if __name__ == "__main__":
    unittest.main()
