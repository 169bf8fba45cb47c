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

// Each colour number in the SGR form a terminal reads for it: the eight
// basic colours (30-37, 40-47), the bright eight (90-97, 100-107), the rest
// of 256 (and of 88) in the indexed form; the boundaries 7/8 and 15/16 most.
TEST(StyledText, EachColourNumberHasItsOwnSgrCode) {
  struct Case {
    Look look;
    std::string sequence;
  };
  const Case cases[] = {
      {Look{-1, 0}, "\x1b[0;30m"},
      {Look{-1, 7}, "\x1b[0;37m"},
      {Look{-1, 8}, "\x1b[0;90m"},
      {Look{-1, 15}, "\x1b[0;97m"},
      {Look{-1, 16}, "\x1b[0;38;5;16m"},
      {Look{-1, 87}, "\x1b[0;38;5;87m"},
      {Look{-1, 255}, "\x1b[0;38;5;255m"},
      {Look{0, -1}, "\x1b[0;40m"},
      {Look{7, -1}, "\x1b[0;47m"},
      {Look{8, -1}, "\x1b[0;100m"},
      {Look{15, -1}, "\x1b[0;107m"},
      {Look{16, -1}, "\x1b[0;48;5;16m"},
      {Look{231, -1}, "\x1b[0;48;5;231m"},
      {Look{24, 231}, "\x1b[0;38;5;231;48;5;24m"},
      {Look{3, 0, true}, "\x1b[0;1;30;43m"},
      {Look{4, 15, false, true}, "\x1b[0;7;97;44m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render({StyledLine().add("x", c.look)}, true), c.sequence + "x\x1b[0m\n")
        << c.look.background << "/" << c.look.foreground;
    // Without colour (NO_COLOR, --plain) the characters alone.
    EXPECT_EQ(render({StyledLine().add("x", c.look)}, false), "x\n");
  }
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
