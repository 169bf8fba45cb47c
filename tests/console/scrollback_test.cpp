/*
 * Checks which rows a Scrollback hands back as text when some rows have left the screen and others
 * still stand on it. The table test passes numbered rows to rowLeaving, writes more on a Screen
 * and compares text(screen) with the expected transcript; a second test looks at blanks and a
 * graphic character within one row. The capacity covers both kinds of row together, and the oldest
 * give way first.
 */
#include "console/scrollback.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

Row rowOf(const std::string& text) {
  Row row{};
  // The loop sets no limit of its own, so the text must fit in a Row.
  for (std::size_t i = 0; i < text.size(); ++i) row[i].character = static_cast<std::uint8_t>(text[i]);
  return row;
}

struct KeptCase {
  const char* name;
  std::size_t capacity;
  int rowsLeft;      // "L1", "L2"... left the screen, in that order
  int rowsOnScreen;  // "S1", "S2"... still on it at the end
  // Capacity 3 with L1 to L5 gone and S1, S2 on screen: of seven rows the last three stay,
  // "L5\nS1\nS2\n".
  std::string text;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class ScrollbackKeeps : public testing::TestWithParam<KeptCase> {};

TEST_P(ScrollbackKeeps, TheLastRowsOfTheTranscript) {
  const KeptCase& c = GetParam();
  Scrollback scrollback(c.capacity);
  for (int i = 1; i <= c.rowsLeft; ++i) scrollback.rowLeaving(rowOf("L" + std::to_string(i)));
  Screen screen;
  for (int r = 1; r <= c.rowsOnScreen; ++r) {
    screen.moveTo(r, 1);
    screen.write("S" + std::to_string(r));
  }
  EXPECT_EQ(scrollback.text(screen), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollbackKeeps,
    testing::Values(KeptCase{"NothingAtAll", 3, 0, 0, ""},
                    KeptCase{"RoomForAll", 5, 2, 2, "L1\nL2\nS1\nS2\n"},
                    KeptCase{"JustFull", 4, 2, 2, "L1\nL2\nS1\nS2\n"},
                    KeptCase{"TheOldestGo", 3, 5, 0, "L3\nL4\nL5\n"},
                    KeptCase{"TheRingWrapsMoreThanOnce", 2, 7, 0, "L6\nL7\n"},
                    KeptCase{"TheScreenRowsCountToo", 3, 5, 2, "L5\nS1\nS2\n"},
                    KeptCase{"MoreOnTheScreenThanRoom", 2, 3, 4, "S3\nS4\n"},
                    KeptCase{"Off", 0, 3, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scrollback, RowsAsThePipeTranscriptHasThem) {
  Scrollback scrollback;
  Row row = rowOf("  MUF   ");
  // Index 7 is the last of the three blanks after MUF; the two before it must survive, being
  // inside the row.
  row[7].character = 0xB1;  // a shade, in UTF-8 in the text
  scrollback.rowLeaving(row);
  EXPECT_EQ(scrollback.text(Screen{}), "  MUF  \u2592\n");
}

}  // namespace
}  // namespace quorvex
