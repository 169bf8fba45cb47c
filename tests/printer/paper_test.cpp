/*
 * Feeds raw printer bytes to a LinePrinter and compares the pages it builds: finished pages, the
 * page still open, and whether that page has ink. The expected lines are lists of text runs, so
 * position and emphasis are checked along with the characters. Head position, face and open page
 * persist between feeds, which the later tests use by feeding one printer in steps.
 */
#include "printer/paper.h"

#include <gtest/gtest.h>

namespace quorvex::printing {
namespace {

using Line = std::vector<TextRun>;

Page printed(std::string_view bytes, int linesPerPage = 60) {
  LinePrinter printer(linesPerPage);
  printer.feed(bytes);
  return printer.currentPage();
}

TEST(Paper, ControlBytesMoveTheHeadAndPrintNothing) {
  struct Case {
    const char* what;
    std::string_view bytes;
    std::vector<Line> lines;
  };
  // A run is its first column, counted from 1, its text and whether it is emphasized. Literals are
  // split after \x1b where a hex digit follows, since "\x1bEAB" would read as one long escape.
  const Case table[] = {
      {"line ends", "AB\r\nC\r\n", {{{1, "AB", false}}, {{1, "C", false}}}},
      {"an empty line", "A\r\n\r\nB", {{{1, "A", false}}, {}, {{1, "B", false}}}},
      {"leading and inner spaces stay", "  A  B", {{{1, "  A  B", false}}}},
      {"trailing spaces and empty lines go", "A   \r\n\r\n  ", {{{1, "A", false}}}},
      {"emphasized print", "\x1b" "EAB\x1b" "F C", {{{1, "AB", true}, {3, " C", false}}}},
      {"the letters of other sequences do not print", "\x1b@A\x1bxB", {{{1, "AB", false}}}},
      {"other control bytes print nothing", "A\x07\x0e\x7f" "B", {{{1, "AB", false}}}},
      {"a carriage return alone strikes over", "ABC\rX", {{{1, "XBC", false}}}},
      {"a space struck over leaves the character", "ABC\r \rx", {{{1, "xBC", false}}}},
      {"backspace, never before column 1", "\b\bA\bB", {{{1, "B", false}}}},
      {"a line feed also returns the carriage", "AB\nC", {{{1, "AB", false}}, {{1, "C", false}}}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printed(c.bytes).lines, c.lines);
  }
}

TEST(Paper, TextPastColumn80GoesOnOnTheNextLine) {
  const std::string full(80, '=');
  EXPECT_EQ(printed(full + "AB").lines,
            (std::vector<Line>{{{1, full, false}}, {{1, "AB", false}}}));
  // A line end right after column 80 ends that line only.
  EXPECT_EQ(printed(full + "\r\nA").lines,
            (std::vector<Line>{{{1, full, false}}, {{1, "A", false}}}));
}

TEST(Paper, FormFeedsAndFullPagesEjectPages) {
  LinePrinter printer(3);
  printer.feed("\x1b" "EONE\r\n\f\r\nTWO\x1b" "F");
  ASSERT_EQ(printer.finishedPages().size(), 1u);
  EXPECT_EQ(printer.finishedPages()[0].lines, (std::vector<Line>{{{1, "ONE", true}}}));
  // The line end after the form feed is on the new page, and the face carries over.
  EXPECT_EQ(printer.currentPage().lines, (std::vector<Line>{{}, {{1, "TWO", true}}}));
  // The open page already holds an empty line and TWO, so THREE fills its third and last line and
  // FOUR starts a new page.
  printer.feed("\r\nTHREE\r\nFOUR");
  ASSERT_EQ(printer.finishedPages().size(), 2u);
  EXPECT_EQ(printer.finishedPages()[1].lines,
            (std::vector<Line>{{}, {{1, "TWO", true}}, {{1, "THREE", false}}}));
  EXPECT_EQ(printer.currentPage().lines, (std::vector<Line>{{{1, "FOUR", false}}}));
}

TEST(Paper, APageHasInkOnlyOnceSomethingIsPrinted) {
  LinePrinter printer(60);
  EXPECT_FALSE(printer.pageHasInk());
  // Spaces, face changes and line ends leave no ink, yet the form feed still finishes a page.
  printer.feed("\x1b" "E \r\n\f\r\n   ");
  EXPECT_FALSE(printer.pageHasInk());
  EXPECT_EQ(printer.finishedPages().size(), 1u);
  printer.feed(".");
  EXPECT_TRUE(printer.pageHasInk());
}

}  // namespace
}  // namespace quorvex::printing
