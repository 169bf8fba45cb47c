/*
 * Presses PC keys into a LineEditor on a Screen and checks the line, its echo and the final print
 * position together. Each table case writes a prompt before the editor is built, because the line
 * begins where the prompt ended. Cases at column 80 and on row 24 follow the echo through wrapping
 * and scrolling while the line stays one string. The last test covers refused keys, the length
 * limit and keys after Enter.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/devices.h"
#include "console/pc_keys.h"

namespace quorvex {
namespace {

using Outcome = LineEditor::Outcome;

// On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is erased
// and the row compares equal to "".
std::string trimmedRow(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The typed keys as PC keys: each character its own key.
std::vector<std::string> typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// Lets a case read as the keys in the order they are pressed; the left side is taken by value, so
// the caller's list is unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Appends one whole key code such as pckey::left, which typed() would split into characters.
std::vector<std::string> operator+(std::vector<std::string> a, const std::string& key) {
  a.push_back(key);
  return a;
}

// Only the rows listed in a case are compared, so a row that matters for being empty has to be
// listed with "".
struct EditCase {
  const char* name;
  int row;              // the prompt's row
  std::string prompt;   // written before the line is read
  std::vector<std::string> keys;
  std::string line;
  std::vector<std::pair<int, std::string>> rows;  // rows as they stand afterwards
  int endRow;
  int endColumn;  // the print position afterwards (81: pending wrap)
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditorTest : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, EditsTheLineAndItsEcho) {
  const EditCase& c = GetParam();
  Screen screen;
  screen.moveTo(c.row, 1);
  for (char ch : c.prompt) screen.put(static_cast<std::uint8_t>(ch));
  LineEditor editor(screen);
  for (const std::string& key : c.keys) {
    // A key without effect, such as Left at the start of the line, must still not count as
    // refused. The first refused key ends the case, since the checks below would mean nothing
    // after it.
    ASSERT_NE(editor.press(key), Outcome::refused) << "key " << testing::PrintToString(key);
  }
  EXPECT_EQ(editor.line(), c.line);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(trimmedRow(screen, row), text) << "row " << row;
  EXPECT_EQ(screen.row(), c.endRow);
  EXPECT_EQ(screen.column(), c.endColumn);
}

// Leaves two free cells on an 80-column row, so AB fills it and C is the first character to wrap.
const std::string p78(78, 'p');
// After a 70-column prompt, A to J fill the row and KLMNO goes to the next.
const std::string x15 = "ABCDEFGHIJKLMNO";

// In LeftFromThePendingWrap, Left steps from 81 back onto B in column 80; X goes in there and
// pushes B to row 2, where the position then stands. In EditsAfterScrolling the prompt has moved
// up to row 23, so Home must go there too: without A and B, C to L fill that row, and MNO! on row
// 24 ends at column 5. EscapeAfterScrolling does not scroll back: Z lands in column 71 of row 23.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEditorTest,
    testing::Values(
        EditCase{"Typing", 1, "? ", typed("W1AW"), "W1AW", {{1, "? W1AW"}}, 1, 7},
        EditCase{"InsertInside", 1, "? ", typed("W1AW") + pckey::left + pckey::left + "X",
                 "W1XAW", {{1, "? W1XAW"}}, 1, 6},
        EditCase{"HomeAndEnd", 1, "? ",
                 typed("W1AW") + pckey::home + "K" + pckey::end + typed("/P"), "KW1AW/P",
                 {{1, "? KW1AW/P"}}, 1, 10},
        EditCase{"BackspaceThenDelete", 1, "? ",
                 typed("W1AW") + pckey::backspace + pckey::home + pckey::del, "1A", {{1, "? 1A"}}, 1, 3},
        EditCase{"EscapeErasesTheLine", 1, "? ", typed("W1AW") + pckey::escape + typed("DL1"), "DL1",
                 {{1, "? DL1"}}, 1, 6},
        EditCase{"CursorStopsAtTheEnds", 1, "? ",
                 typed("AB") + pckey::left + pckey::left + pckey::left + pckey::backspace + "<" +
                     pckey::right + pckey::right + pckey::right + pckey::del + ">",
                 "<AB>", {{1, "? <AB>"}}, 1, 7},
        EditCase{"OtherKeysDoNothing", 1, "? ", typed("AB") + pckey::up + pckey::function(1) + "C",
                 "ABC", {{1, "? ABC"}}, 1, 6},
        EditCase{"TabEchoesABlank", 1, "? ", typed("A\tB"), "A\tB", {{1, "? A B"}}, 1, 6},
        EditCase{"EnterLeavesThePositionAtTheEnd", 1, "? ", typed("AB") + pckey::home + pckey::enter,
                 "AB", {{1, "? AB"}}, 1, 5},
        // Past column 80 the echo goes on at the start of the next row.
        EditCase{"WrapsAtColumn80", 1, p78, typed("ABC"), "ABC", {{1, p78 + "AB"}, {2, "C"}}, 2, 2},
        EditCase{"DeleteAcrossTheWrap", 1, p78, typed("ABC") + pckey::home + pckey::del, "BC",
                 {{1, p78 + "BC"}, {2, ""}}, 1, 79},
        EditCase{"FullRowLeavesThePendingWrap", 1, p78, typed("AB") + pckey::enter, "AB",
                 {{1, p78 + "AB"}}, 1, 81},
        EditCase{"LeftFromThePendingWrap", 1, p78, typed("AB") + pckey::left + "X", "AXB",
                 {{1, p78 + "AX"}, {2, "B"}}, 2, 1},
        // On row 24 the wrap scrolls the text window; editing follows the text up.
        EditCase{"ScrollsOnRow24", 24, std::string(70, 'p'), typed(x15),
                 x15, {{23, std::string(70, 'p') + "ABCDEFGHIJ"}, {24, "KLMNO"}}, 24, 6},
        EditCase{"EditsAfterScrolling", 24, std::string(70, 'p'),
                 typed(x15) + pckey::home + pckey::del + pckey::del + pckey::end + "!", "CDEFGHIJKLMNO!",
                 {{23, std::string(70, 'p') + "CDEFGHIJKL"}, {24, "MNO!"}}, 24, 5},
        EditCase{"EscapeAfterScrolling", 24, std::string(70, 'p'), typed(x15) + pckey::escape + "Z", "Z",
                 {{23, std::string(70, 'p') + "Z"}, {24, ""}}, 23, 72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditorRefusals, ControlCharactersAndAFullLineAreRefused) {
  Screen screen;
  LineEditor editor(screen);
  EXPECT_EQ(editor.press("\x07"), Outcome::refused);
  EXPECT_EQ(editor.press("\x18"), Outcome::refused);
  EXPECT_EQ(editor.press("\x1c"), Outcome::editing);  // the graphic "∟", not a control here
  // Backspace on an empty line is no error, just an edit that changes nothing.
  EXPECT_EQ(editor.press(pckey::backspace), Outcome::editing);
  for (std::size_t i = 0; i < maxInputLine; ++i) ASSERT_EQ(editor.press("x"), Outcome::editing);
  EXPECT_EQ(editor.press("y"), Outcome::refused);
  // A tab takes up a place in the line like any other character, so a full line refuses it.
  EXPECT_EQ(editor.press("\t"), Outcome::refused);
  // Editing a full line still works, and so does typing after a deletion.
  EXPECT_EQ(editor.press(pckey::backspace), Outcome::editing);
  EXPECT_EQ(editor.press("y"), Outcome::editing);
  EXPECT_EQ(editor.line(), std::string(maxInputLine - 1, 'x') + "y");
  // 255 characters from column 1 fill three rows and 15 columns of the fourth.
  EXPECT_EQ(screen.rowText(4).substr(0, 16), std::string(14, 'x') + "y ");
  EXPECT_EQ(editor.press(pckey::enter), Outcome::done);
  // Once Enter has ended the line, a further key reports done again and adds nothing, even though
  // this line is full and would otherwise refuse it.
  EXPECT_EQ(editor.press("z"), Outcome::done);
  EXPECT_EQ(editor.line().size(), maxInputLine);
}

}  // namespace
}  // namespace quorvex
