#include "console/key_reader.h"

#include <gtest/gtest.h>

#include "console/line_editor.h"

namespace quorvex {
namespace {

// What a typed line becomes when the terminal's characters go through the
// reader into the line editor, as at a prompt.
struct Typed {
  std::string line;
  int bells = 0;
  bool entered = false;
};

// `input` is UTF-8; '|' stands for the escape delay passing with nothing
// typed (a pause of the operator's).
Typed typeAtPrompt(const std::string& input, KeyReader::Table listed = {}) {
  Screen screen;
  screen.write("PROMPT? ");
  LineEditor editor(screen);
  KeyReader reader(std::move(listed));
  Typed typed;
  auto take = [&](const std::vector<DecodedKey>& keys) {
    for (const DecodedKey& key : keys) {
      if (key.kind == DecodedKey::Kind::refused) ++typed.bells;
      if (key.kind != DecodedKey::Kind::key) continue;
      switch (editor.press(key.code)) {
        case LineEditor::Outcome::refused: ++typed.bells; break;
        case LineEditor::Outcome::done: typed.entered = true; break;
        case LineEditor::Outcome::editing: break;
      }
    }
  };
  std::vector<DecodedKey> keys;
  for (std::size_t i = 0; i < input.size();) {
    if (input[i] == '|') {
      reader.expire(keys);
      ++i;
      continue;
    }
    // One UTF-8 character (the cases use two-byte ones at most).
    const auto byte = static_cast<unsigned char>(input[i]);
    char32_t c = byte;
    if (byte >= 0xC0) {
      c = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(input[i + 1]) & 0x3Fu);
      i += 2;
    } else {
      ++i;
    }
    reader.feed(c, keys);
  }
  reader.expire(keys);
  take(keys);
  typed.line = editor.line();
  return typed;
}

struct SequenceCase {
  const char* name;
  std::string input;
  std::string line;
  int bells = 0;
  bool entered = false;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class KeySequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, GiveTheLineTheOperatorMeant) {
  const SequenceCase& c = GetParam();
  const Typed typed = typeAtPrompt(c.input);
  EXPECT_EQ(typed.line, c.line);
  EXPECT_EQ(typed.bells, c.bells);
  EXPECT_EQ(typed.entered, c.entered);
}

const std::string esc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Forms, KeySequences,
    testing::Values(
        // Home: xterm, VT220 and the linux console, rxvt, application mode.
        SequenceCase{"HomeCsiH", "ab" + esc + "[HX", "Xab"},
        SequenceCase{"HomeCsi1Tilde", "ab" + esc + "[1~X", "Xab"},
        SequenceCase{"HomeCsi7Tilde", "ab" + esc + "[7~X", "Xab"},
        SequenceCase{"HomeSs3H", "ab" + esc + "OHX", "Xab"},
        SequenceCase{"HomeWithAModifier", "ab" + esc + "[1;5HX", "Xab"},
        // End, back from Home.
        SequenceCase{"EndCsiF", "ab" + esc + "[H" + esc + "[FX", "abX"},
        SequenceCase{"EndCsi4Tilde", "ab" + esc + "[H" + esc + "[4~X", "abX"},
        SequenceCase{"EndCsi8Tilde", "ab" + esc + "[H" + esc + "[8~X", "abX"},
        SequenceCase{"EndSs3F", "ab" + esc + "[H" + esc + "OFX", "abX"},
        // Delete under the cursor, Insert changing nothing.
        SequenceCase{"DeleteCsi3Tilde", "abc" + esc + "[D" + esc + "[3~", "ab"},
        SequenceCase{"InsertCsi2Tilde", "ab" + esc + "[2~", "ab"},
        // The arrows in normal and in application mode.
        SequenceCase{"LeftCsi", "ab" + esc + "[DX", "aXb"},
        SequenceCase{"LeftSs3", "ab" + esc + "ODX", "aXb"},
        SequenceCase{"RightSs3", "ab" + esc + "OD" + esc + "OCX", "abX"},
        SequenceCase{"UpAndDownChangeNothing", "ab" + esc + "[A" + esc + "OB", "ab"},
        // The keypad in application mode: Enter and the digits.
        SequenceCase{"KeypadEnter", "ab" + esc + "OM", "ab", 0, true},
        SequenceCase{"KeypadDigits", esc + "Op" + esc + "Oq" + esc + "Oy", "019"},
        SequenceCase{"KeypadPointAndSigns", esc + "On" + esc + "Ok" + esc + "Om", ".+-"},
        // Function keys do nothing inside a line.
        SequenceCase{"F1Ss3", "ab" + esc + "OP", "ab"},
        SequenceCase{"F5Csi", "ab" + esc + "[15~", "ab"},
        SequenceCase{"F1LinuxConsole", "ab" + esc + "[[A", "ab"},
        // Unknown sequences and Alt: the bell, and the line as it was.
        SequenceCase{"UnknownTilde", "ab" + esc + "[200~", "ab", 1},
        SequenceCase{"UnknownFinal", "ab" + esc + "[?1;2c", "ab", 1},
        SequenceCase{"UnknownSs3", "ab" + esc + "Oa", "ab", 1},
        SequenceCase{"AltLetter", "ab" + esc + "n", "ab", 1},
        SequenceCase{"AltLetterThenTyping", "ab" + esc + "nc", "abc", 1},
        SequenceCase{"AltBracketAlone", "ab" + esc + "[|", "ab", 1},
        SequenceCase{"AltOAlone", "ab" + esc + "O|", "ab", 1},
        SequenceCase{"CutShortByEnter", "ab" + esc + "[1\r", "ab", 1, true},
        SequenceCase{"CutOffByTheDelay", "ab" + esc + "[1|~", "ab~", 1},
        SequenceCase{"EightBitCsi", "ab\xc2\x9b" "A", "abA", 1},
        // Only a lone Esc erases the line.
        SequenceCase{"LoneEsc", "ab" + esc + "|", ""},
        SequenceCase{"LoneEscThenTyping", "ab" + esc + "|cd", "cd"},
        SequenceCase{"EscTwice", "ab" + esc + esc + "|", ""},
        SequenceCase{"EscThenASequence", "ab" + esc + esc + "[Dx", "x"},
        SequenceCase{"TypedBracketsStayText", "[O~", "[O~"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListedSequences, AreKnownBesideTheUsualForms) {
  // A terminal whose description gives Home a form of its own, and one
  // whose F1 is a prefix of nothing usual.
  const KeyReader::Table listed = {{esc + "[1$", pckey::home}, {esc + "Oz", pckey::end}};
  EXPECT_EQ(typeAtPrompt("ab" + esc + "[1$X", listed).line, "Xab");
  EXPECT_EQ(typeAtPrompt("ab" + esc + "[H" + esc + "OzX", listed).line, "abX");
  // Still usual: the listed ones do not hide the others.
  EXPECT_EQ(typeAtPrompt("ab" + esc + "[1~X", listed).line, "Xab");
}

}  // namespace
}  // namespace quorvex
