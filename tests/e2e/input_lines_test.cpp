// Typed lines at their limits through the real program: the longest line,
// longer ones, control characters and bytes that are not UTF-8, and a
// callsign of the longest length through the whole report.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using e2e::lastRows;
using e2e::rows;
using e2e::TempDir;
using e2e::typed;
using testing::runQuorvex;

const std::string menuPrompt = "CHOICE?  Select by path number?";
const std::string stationPrompt = " ENTER LAT AND LONG OF YOUR STATION ?";

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(InputLines, OnlyTheFirst255CharactersOfALineCount) {
  // A path choice followed by blanks and a stray letter: the letter is
  // refused only while it lies within the first 255 characters.
  struct Case {
    const char* what;
    std::string line;
    bool newline;
    std::string lastRow;  // the input ends at the next prompt
  };
  const Case table[] = {
      {"255 characters, the letter the 255th", "9" + std::string(253, ' ') + "x", true, menuPrompt},
      {"256 characters, the letter the 256th", "9" + std::string(254, ' ') + "x", true, stationPrompt},
      {"100,000 characters", "9" + std::string(100000, ' ') + "x", true, stationPrompt},
      {"a last line of 200,000 characters without its newline", "9" + std::string(200000, ' ') + "x",
       false, stationPrompt},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    const auto run = runQuorvex("W1AW\n" + c.line + (c.newline ? "\n" : ""));
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> tail = lastRows(run.out, 2);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[1], c.lastRow);
    EXPECT_EQ(tail[0] == "Redo from start", c.lastRow == menuPrompt) << tail[0];
  }
}

TEST(InputLines, ACallsignKeepsItsFirst255CharactersWhateverTheirEncoding) {
  // Echoed after the prompt's 22 columns, 255 characters fill the rest of
  // the first row, two more and 37 columns of a fourth.
  struct Case {
    const char* what;
    std::string typed;
    std::string shown;  // one kept character as the transcript shows it
  };
  const Case table[] = {
      {"300 letters", std::string(300, 'K'), "K"},
      {"300 letters of the PC set in two bytes each", repeat("\xc3\xa9", 300), "\xc3\xa9"},
      {"300 characters the PC set lacks, four bytes each", repeat("\xf0\x9f\x93\xbb", 300), "?"},
      {"300 of the PC's graphics below the space (\"\xc2\xa7\")", repeat("\xc2\xa7", 300), "\xc2\xa7"},
      {"300 graphics whose byte is the escape (\"\xe2\x86\x90\")", repeat("\xe2\x86\x90", 300), "?"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    const auto run = runQuorvex(c.typed + "\n");
    const std::vector<std::string> r = rows(run.out);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], "ENTER YOUR CALLSIGN ? " + repeat(c.shown, 58));
    EXPECT_EQ(r[1], repeat(c.shown, 80));
    EXPECT_EQ(r[2], repeat(c.shown, 80));
    EXPECT_EQ(r[3], repeat(c.shown, 37));
    EXPECT_EQ(r.at(4), std::string(79, '='));  // the next line is the menu's heading
  }
}

// The first place where the transcript holds a control character or is
// not UTF-8, or npos.
std::size_t firstBadByte(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if ((b < 0x20 && b != '\n') || b == 0x7f) return i;
      ++i;
      continue;
    }
    const int length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 ? 2 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return i;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xc0) != 0x80) return i;
    }
    if (b == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) return i;  // C1 controls
    i += static_cast<std::size_t>(length);
  }
  return std::string::npos;
}

TEST(InputLines, ControlCharactersAreDroppedAndBadBytesShownAsQuestionMarksAtEveryPrompt) {
  // A whole case in which every answer carries characters that were never
  // typed as such: escapes, bells, backspaces, NUL, DEL, a carriage return
  // inside the line, a C1 control and bytes that are not UTF-8. Controls
  // vanish; a bad byte is a "?", which a number or a Y/N answer refuses.
  const std::vector<std::string> lines = {
      "W1AW",
      "\t9\x1b",                     // a tab is a blank
      std::string("4\r2\x08,7\0" "1", 8),
      "1\x7f" "5,\x07" "3",
      "\xc2\x85S",                   // NEL, a C1 control
      "1\xff" "00",                  // refused: "1?00"
      "100\x1b",
      "N\x04",
      "\xc3\x28",                    // refused: "?("
      "N",
      "\x1b" "D",
  };
  const auto run = runQuorvex(typed(lines));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(firstBadByte(run.out), std::string::npos)
      << "at " << firstBadByte(run.out) << " of\n" << run.out;

  const std::vector<std::string> expected = {
      "CHOICE?  Select by path number?  9",
      " ENTER LAT AND LONG OF YOUR STATION ? 42,71",
      "DATE (Day, Month),Example 15,3 ? 15,3",
      "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux S",
      "SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ? 1?00",
      "Redo from start",
      "SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ? 100",
      "Want HARDCOPY printout?  Y/N ? N",
      "Want FLAG on MUF above given frequency?  Y/N ? ?(",
      "Want FLAG on MUF above given frequency?  Y/N ? N",
      "SUNSPOT NUMBER =  100",
      "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.",
  };
  const std::vector<std::string> r = rows(run.out);
  auto at = r.begin();
  for (const std::string& row : expected) {
    at = std::find(at, r.end(), row);
    ASSERT_NE(at, r.end()) << "missing, in order: \"" << row << "\"\n" << run.out;
  }
}

TEST(InputLines, ACallsignOf255CharactersGoesThroughTheWholeReport) {
  // The callsign stands in every menu line and labels the own station on
  // the screen and on paper: it wraps, and what follows it moves on to the
  // next row by the item rule.
  const std::string callsign(255, 'K');
  TempDir dir;
  const std::string printer = dir / "printout";
  const auto run = runQuorvex(
      typed({callsign, "16", "40,75", "-33.9,-18.4", "15,3", "S", "100", "Y", "Y", "14", "D"}),
      {{"QUORVEX_PRINTER", printer}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> r = rows(run.out);
  const std::string k80(80, 'K'), k15(15, 'K');
  const auto follows = [&](const std::vector<std::string>& block) {
    return std::search(r.begin(), r.end(), block.begin(), block.end()) != r.end();
  };
  EXPECT_TRUE(follows({" 1", k80, k80, k80, k15 + " to San Francisco", " 2"}));
  EXPECT_TRUE(follows({" 16", k80, k80, k80, k15 + " to a Specified Point",
                       " 17           Between Specified Points"}));
  EXPECT_TRUE(follows({"DATE: 15 MAR", "", k80, k80, k80,
                       k15 + " Location" + std::string(18, ' ') + "Receiver Location",
                       " LATITUDE: 40   LONGITUDE: 75              LATITUDE:-33.9   LONGITUDE:-18.4"}));
  // The report is whole: the hours 0 to 23 in order, the bearing and
  // distance, the prompt.
  std::vector<int> hours;
  const std::regex hourRow(R"( +%?\d+\.\d +(\d+) +\|.*)");
  for (const std::string& row : r) {
    std::smatch m;
    if (std::regex_match(row, m, hourRow)) hours.push_back(std::stoi(m[1]));
  }
  std::vector<int> day(24);
  for (int h = 0; h < 24; ++h) day[static_cast<std::size_t>(h)] = h;
  EXPECT_EQ(hours, day);
  EXPECT_TRUE(follows({"BEARING:  116  degrees east of true north.", "DISTANCE:  7821  miles.", "",
                       "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D."}))
      << run.out;

  // On paper a character in column 80 ends the line at once.
  const std::string paper = e2e::readFile(printer);
  const std::string crlf = "\r\n";
  EXPECT_NE(paper.find("DATE: 15 MAR" + crlf + crlf + k80 + crlf + k80 + crlf + k80 + crlf + k15 +
                       " LOCATION" + std::string(18, ' ') + "Receiver LOCATION" + crlf),
            std::string::npos)
      << paper;
  EXPECT_EQ(std::count(paper.begin(), paper.end(), '\f'), 1);
}

TEST(InputLines, ACallsignThatFillsTheMenuRowEndsItWithoutABlankRow) {
  // 66 characters reach column 80 exactly; the destination then goes on
  // the next row, and no empty row stands between them.
  const auto run = runQuorvex(typed({std::string(66, 'K')}));
  const std::vector<std::string> r = rows(run.out);
  const std::vector<std::string> block = {" 1" + std::string(12, ' ') + std::string(66, 'K'),
                                          " to San Francisco",
                                          " 2" + std::string(12, ' ') + std::string(66, 'K'),
                                          " to Rio de Janeiro"};
  EXPECT_NE(std::search(r.begin(), r.end(), block.begin(), block.end()), r.end()) << run.out;
}

}  // namespace
}  // namespace quorvex
