/*
 * Checks diffFrame, which compares the frame drawn last with the current screen and gives each row
 * one span, from its first changed column to its last. Each case alters a copy of the same drawn
 * screen and lists the rows that should differ. Rows and columns count from 1, while frames and
 * diffs are indexed from 0.
 */
#include "console/row_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace quorvex {
namespace {

Frame frameOf(const Screen& screen) {
  Frame frame{};
  for (int r = 1; r <= screenRows; ++r) frame[static_cast<std::size_t>(r - 1)] = screen.rowCells(r);
  return frame;
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
  screen.moveTo(row, column);
  screen.write(text);
}

// The frame drawn last: a few rows of text, as a dialogue leaves them.
Screen drawnScreen() {
  // The expected spans below depend on these lengths: the callsign text covers columns 1 to 26,
  // the date 10 to 21 and the rule 1 to 80. Filling row 24 to column 80 does not scroll, as the
  // wrap waits for the next character.
  Screen screen;
  writeAt(screen, 1, 1, "ENTER YOUR CALLSIGN ? W1AW");
  writeAt(screen, 3, 10, "DATE: 15 MAR");
  writeAt(screen, 24, 1, std::string(80, '='));
  return screen;
}

struct DiffCase {
  const char* name;
  std::function<void(Screen&)> change;  // applied to a copy of the drawn screen
  std::map<int, ChangedSpan> expected;  // by row; every other row unchanged
};

void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

class FrameDiffTest : public testing::TestWithParam<DiffCase> {};

TEST_P(FrameDiffTest, NamesTheChangedCellsOfEachRow) {
  const DiffCase& c = GetParam();
  const Screen drawn = drawnScreen();
  Screen now = drawn;
  // The change works on the copy, so drawn still holds the old picture when the two are compared.
  c.change(now);
  const FrameDiff diff = diffFrame(frameOf(drawn), now);
  for (int r = 1; r <= screenRows; ++r) {
    const auto expected = c.expected.find(r);
    // A row missing from the map must give the default span, so a stray change elsewhere fails the
    // case too.
    const ChangedSpan want = expected == c.expected.end() ? ChangedSpan{} : expected->second;
    EXPECT_EQ(diff[static_cast<std::size_t>(r - 1)], want)
        << "row " << r << ": got " << diff[static_cast<std::size_t>(r - 1)].first << ".."
        << diff[static_cast<std::size_t>(r - 1)].last;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDiffTest,
    testing::Values(
        DiffCase{"NothingChanged", [](Screen&) {}, {}},
        DiffCase{"OnlyTheCursorMoved", [](Screen& s) { s.moveTo(12, 40); }, {}},
        DiffCase{"TheSameCharacterWrittenAgain", [](Screen& s) { writeAt(s, 1, 1, "ENTER"); }, {}},
        DiffCase{"OneTypedCharacter", [](Screen& s) { writeAt(s, 1, 27, "X"); }, {{1, {27, 27}}}},
        DiffCase{"OnlyTheColourOfACell",
                 [](Screen& s) {
                   // The D is already there, so only its colour can make the cell differ.
                   s.setColors(10, 0);
                   writeAt(s, 3, 10, "D");
                 },
                 {{3, {10, 10}}}},
        DiffCase{"ABlankInAnotherBackground",
                 [](Screen& s) {
                   s.setColors(7, 1);
                   writeAt(s, 5, 80, " ");
                 },
                 {{5, {80, 80}}}},
        DiffCase{"TwoChangesFarApartAreOneSpan",
                 [](Screen& s) {
                   // The date between the two letters is unchanged but falls inside the span,
                   // since a row has just one.
                   writeAt(s, 3, 2, "x");
                   writeAt(s, 3, 79, "y");
                 },
                 {{3, {2, 79}}}},
        DiffCase{"TheRowsEdges",
                 [](Screen& s) {
                   writeAt(s, 24, 1, "-");
                   // Writing in the last cell must leave the wrap pending; a scroll here would
                   // change the other rows with text as well.
                   writeAt(s, 24, 80, "-");
                 },
                 {{24, {1, 80}}}},
        DiffCase{"TheKeyLabelRow", [](Screen& s) { writeAt(s, 25, 1, "1LIST"); }, {{25, {1, 5}}}},
        DiffCase{"AScrollMovesEveryRowWithText",
                 [](Screen& s) {
                   s.moveTo(24, 1);
                   // A line end on row 24 scrolls the text up by one. Row 3 is listed because its
                   // date is gone, row 2 because the date is now there, both as columns 10 to 21.
                   s.lineEnd();
                 },
                 // Each row is compared with what was drawn on the same
                 // row: the date moves up from row 3 to row 2, the rule
                 // from row 24 to 23.
                 {{1, {1, 26}}, {2, {10, 21}}, {3, {10, 21}}, {23, {1, 80}}, {24, {1, 80}}}},
        DiffCase{"AClear",
                 [](Screen& s) { s.clear(); },
                 {{1, {1, 26}}, {3, {10, 21}}, {24, {1, 80}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
