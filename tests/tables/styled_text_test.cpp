// Lines with coloured parts read the same without their colours.
#include "tables/styled_text.h"

#include <gtest/gtest.h>

namespace quorvex::tables {
namespace {

TEST(StyledText, PlainIsTheCharactersAloneAndColourClosesEveryColouredPart) {
  StyledLine line;
  // Look takes the background first, then the foreground: 21 becomes 48;5;21 and 15 becomes 97.
  // The trailing blanks span two parts, and both lose them.
  line.add(" 00  ").add(" 80 ", Look{21, 15}).add("  - ").add("   ");
  std::vector<StyledLine> lines{line, StyledLine("last")};
  EXPECT_EQ(render(lines, false), " 00   80   -\nlast\n");
  EXPECT_EQ(render(lines, true), " 00  \x1b[0;97;48;5;21m 80 \x1b[0m  -\nlast\n");
  Look bold;
  bold.bold = true;
  bold.reverse = true;
  EXPECT_EQ(render({StyledLine().add("now", bold)}, true), "\x1b[0;1;7mnow\x1b[0m\n");
  EXPECT_EQ(render({StyledLine().add("x", Look{4, 0})}, true), "\x1b[0;30;44mx\x1b[0m\n");
}

// Trimming must stop where each line began in the output, or the blank line would eat the blanks
// after "kept".
TEST(StyledText, RenderedIntoAnOutputTheBlanksDroppedAreOnlyTheLinesOwn) {
  std::string out = "kept  ";
  renderInto(out, {StyledLine("   "), StyledLine("x  ")}, false);
  EXPECT_EQ(out, "kept  \nx\n");
}

// "53°" is four bytes but three characters, so it gets two blanks. Text too long for its column
// stays whole.
TEST(StyledText, ColumnsArePaddedByCharactersNotBytes) {
  EXPECT_EQ(padLeft("53\xc2\xb0", 5), "  53\xc2\xb0");
  EXPECT_EQ(padRight("far", 4), "far ");
  EXPECT_EQ(padRight("longer", 4), "longer");
  EXPECT_EQ(characterCount("\xe2\x80\xa6x"), 2u);
  EXPECT_EQ(StyledLine("a\xc2\xb0  ").width(), 2u);
}

}  // namespace
}  // namespace quorvex::tables
