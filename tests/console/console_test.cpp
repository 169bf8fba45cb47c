/*
 * Drives the console with a scripted keyboard, a screen whose cells can be read and a printer that
 * keeps its bytes. Every test makes its own ScriptedConsole, so it starts at row 1, column 1, with
 * nothing printed. Rows and columns count from 1, and screen and printer keep separate columns
 * while sharing the rules for items and tabs. Keys and lines must be queued before the call that
 * reads them, because a read with nothing queued throws InputEnded.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console_fixture.h"

namespace quorvex {
namespace {

using testing::ScriptedConsole;

// A number brings its own blanks, one in front in place of a sign and one behind. That is why the
// texts around 15 contain none.
TEST(ScreenOutput, NumbersAndTextShareTheLine) {
  ScriptedConsole s;
  s.console.printText("DATE:");
  s.console.printNumber(15);
  s.console.printLine("MAR");
  EXPECT_EQ(s.row(1), "DATE: 15 MAR");
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenOutput, AnItemThatDoesNotFitStartsOnTheNextRow) {
  ScriptedConsole s;
  const std::string item(17, 'x');
  // From column 78 the 17 characters would end in column 94, so the whole item moves down and is
  // not split.
  s.console.tabTo(78);
  s.console.printText(item);
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), item);

  s.console.printLine("");
  s.console.tabTo(64);
  s.console.printText(item);  // ends exactly in column 80: pending wrap
  // Column 81 means that the row is full and the wrap is still to come. The next line end uses up
  // that wrap, so the cursor goes to row 4, not 5.
  EXPECT_EQ(s.cursorColumn(), 81);
  EXPECT_EQ(s.cursorRow(), 3);
  s.console.printLine("");  // one row only
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenOutput, TextBeyondColumn80WrapsAndARowOf80LeavesNoBlankRow) {
  ScriptedConsole s;
  for (int r = 0; r < 3; ++r) s.console.printLine(std::string(80, 'a' + r));
  EXPECT_EQ(s.row(1), std::string(80, 'a'));
  EXPECT_EQ(s.row(2), std::string(80, 'b'));
  EXPECT_EQ(s.row(3), std::string(80, 'c'));
  s.console.printText(std::string(100, 'z'));  // longer than a line: wraps
  EXPECT_EQ(s.row(4), std::string(80, 'z'));
  EXPECT_EQ(s.row(5), std::string(20, 'z'));
}

// Only rows 1 to 24 scroll. Thirty line ends from row 1 would lead to row 31, so the text moves up
// by 7: "row 8" is on top and the cursor waits on the empty row 24.
TEST(ScreenOutput, TheTextWindowScrollsAndRow25StaysPut) {
  ScriptedConsole s;
  s.console.locate(25, 1);
  s.console.printText("labels");
  s.console.locate(1, 1);
  for (int r = 1; r <= 30; ++r) s.console.printLine("row " + std::to_string(r));
  EXPECT_EQ(s.row(1), "row 8");
  EXPECT_EQ(s.row(23), "row 30");
  EXPECT_EQ(s.row(24), "");
  EXPECT_EQ(s.row(25), "labels");
  EXPECT_EQ(s.cursorRow(), 24);
  // The rows that left the top form the transcript, in order.
  EXPECT_EQ(s.display.text().substr(0, 12), "row 1\nrow 2\n");
}

TEST(ScreenOutput, ClearAndScrollFillWithTheCurrentBackground) {
  ScriptedConsole s;
  s.console.setColor(0, 7);
  s.console.printLine("band");
  EXPECT_EQ(s.console.screen().cell(1, 1).foreground, 0);
  EXPECT_EQ(s.console.screen().cell(1, 1).background, 7);
  // A colour left out keeps its value, so the foreground is still 0 after the screen is cleared
  // with background 1.
  s.console.setColor(std::nullopt, 1);
  s.console.clearScreen();
  EXPECT_EQ(s.console.screen().cell(10, 10).background, 1);
  EXPECT_EQ(s.console.screen().cell(10, 10).foreground, 0);
  EXPECT_EQ(s.cursorRow(), 1);
}

// The number is printed only when the start column is 1; other cases reach their column with a tab
// and ignore it. Zones start at 1, 15, 29, 43 and 57. The next would start at 71 and need columns
// up to 84, so from 57 the line ends instead.
struct ZoneCase {
  std::int16_t printed;
  int startColumn;
  int expectedRow;
  int expectedColumn;
};

TEST(PrintZones, NextZoneMovesToTheNextZoneStartOrEndsTheLine) {
  const ZoneCase cases[] = {
      {1, 1, 1, 15},    // " 1 " then the next zone
      {10, 1, 1, 15},   // " 10 "
      {0, 15, 1, 29},   // at a zone start: a full zone on (after " 0 ")
      {0, 57, 2, 1},    // the zone after 57 no longer fits
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.startColumn);
    ScriptedConsole s;
    if (c.startColumn > 1) {
      s.console.tabTo(c.startColumn);
      s.console.nextZone();
    } else {
      s.console.printInteger(c.printed);
      s.console.nextZone();
    }
    EXPECT_EQ(s.cursorRow(), c.expectedRow);
    EXPECT_EQ(s.cursorColumn(), c.expectedColumn);
  }
}

struct TabCase {
  int from;
  int target;
  int expectedRow;
  int expectedColumn;
};

TEST(TabTo, MovesRightOnTheLineOrOnTheNextLine) {
  const TabCase cases[] = {
      {43, 43, 1, 43},  // already there: nothing printed
      {50, 43, 2, 43},  // left of the position: line end, then 42 spaces
      {1, 81, 1, 1},    // 81 mod 80 is 1, on the current line at column 1
      {5, 81, 2, 1},    // ... and after a line end elsewhere
      {1, 0, 1, 1},     // below 1 counts as 1
      {1, 160, 1, 1},   // 160 mod 80 is 0, so 1
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.target));
    ScriptedConsole s;
    // The first tab only brings the cursor to its starting column on row 1; the second is the one
    // under test.
    s.console.tabTo(c.from);
    s.console.tabTo(c.target);
    EXPECT_EQ(s.cursorRow(), c.expectedRow);
    EXPECT_EQ(s.cursorColumn(), c.expectedColumn);
  }
}

// The cases lie just outside the limits: columns 1 to 80, rows 1 to 25, foregrounds up to 31,
// backgrounds up to 15. Setting neither colour is refused as well. The exception is caught by hand
// because its message is checked too.
TEST(ConsoleArguments, OutOfRangeCursorAndColoursAreFatal) {
  struct Case {
    const char* what;
    void (*call)(Console&);
  };
  const Case cases[] = {
      {"column 0", [](Console& c) { c.locate(1, 0); }},
      {"column 81", [](Console& c) { c.locate(1, 81); }},
      {"row 0", [](Console& c) { c.locate(0, 1); }},
      {"row 26", [](Console& c) { c.locate(26, 1); }},
      {"foreground 32", [](Console& c) { c.setColor(32); }},
      {"background 16", [](Console& c) { c.setColor(std::nullopt, 16); }},
      {"no colour", [](Console& c) { c.setColor(std::nullopt, std::nullopt); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole s;
    try {
      c.call(s.console);
      ADD_FAILURE() << "accepted";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.message, "Illegal function call");
    }
  }
  ScriptedConsole s;
  s.console.locate(25, 80);  // row 25 is addressable while the labels are hidden
  EXPECT_EQ(s.cursorRow(), 25);
}

// E moves the printer to column 2, so 79 signs end exactly in column 80. The printer ends the line
// at once, where the screen would wait, and printLine adds its own line end: hence two in a row.
TEST(Printer, CountsItsOwnColumnsAndEndsTheLineAfterColumn80) {
  ScriptedConsole s;
  s.console.printText(Channel::printer, "\x1b");
  s.console.printText(Channel::printer, "E");
  EXPECT_EQ(s.console.column(Channel::printer), 2);  // the escape counts no column
  s.console.printLine(Channel::printer, std::string(79, '='));
  EXPECT_EQ(s.printer.bytes(), "\x1b" "E" + std::string(79, '=') + "\r\n\r\n");
  EXPECT_EQ(s.console.column(Channel::screen), 1);  // the screen is untouched
  EXPECT_EQ(s.row(1), "");
}

TEST(Printer, ItemsAndTabsFollowTheSameRulesAsTheScreen) {
  ScriptedConsole s;
  s.console.tabTo(Channel::printer, 74);
  s.console.printNumber(Channel::printer, 55);  // " 55 " in columns 74..77
  // After " 55 " the column is 78, and these 17 characters no longer fit, so they start a new
  // line. They end in column 17, and the tab to 20 adds two blanks.
  s.console.printText(Channel::printer, "  ========    ===");
  s.console.tabTo(Channel::printer, 20);
  s.console.printLine(Channel::printer, "|");
  s.console.printLine(Channel::printer, "\f");
  const std::string expected = std::string(73, ' ') + " 55 \r\n  ========    ===  |\r\n\f\r\n";
  EXPECT_EQ(s.printer.bytes(), expected);
}

// The backspace takes the column from 3 back to 2. The carriage return sets it to 1 and is sent
// with a line feed, and y then makes it 2.
TEST(Printer, ABackspaceAndACarriageReturnMoveItsColumn) {
  ScriptedConsole s;
  s.console.printText(Channel::printer, "ab\b");
  EXPECT_EQ(s.console.column(Channel::printer), 2);
  s.console.printText(Channel::printer, "x\ry");
  EXPECT_EQ(s.console.column(Channel::printer), 2);
  EXPECT_EQ(s.printer.bytes(), "ab\bx\r\ny");
}

TEST(InputFields, ARefusedLineIsAnsweredAndAskedAgain) {
  ScriptedConsole s;
  // The first line is not two numbers. The second is, but 1E99 exceeds a single, so "Overflow"
  // comes before the request to start again. Blanks around the numbers of the third do no harm.
  s.keyboard.line("15;3").line("1E99,3").line(" 15 , 3 ");
  const auto [day, month] = s.console.inputTwoNumbers("DATE ");
  EXPECT_EQ(day, 15.0f);
  EXPECT_EQ(month, 3.0f);
  EXPECT_EQ(s.transcript(),
            "DATE ? 15;3\n"
            "\n"
            "Redo from start\n"
            "DATE ? 1E99,3\n"
            "\n"
            "Overflow\n"
            "Redo from start\n"
            "DATE ?  15 , 3\n");
  EXPECT_EQ(s.cursorRow(), 9);
}

TEST(InputFields, ThePromptWithoutTheQuestionMarkAndTheEchoOfTypedText) {
  ScriptedConsole s;
  // The tab stays in the value and shows as one blank, while the control character is dropped. The
  // literal is split because \x01c would be read as a single escape.
  s.keyboard.line("a\tb\x01" "c\r");
  EXPECT_EQ(s.console.inputText("SOURCE ", false), "a\tbc");
  EXPECT_EQ(s.row(1), "SOURCE a bc");
}

TEST(InputFields, TypedCharactersBecomeThePcCharacterSet) {
  ScriptedConsole s;
  // The first letter has a place in the PC set, 8E. The euro sign has none, and the lone byte FF
  // is not valid UTF-8, so both become question marks.
  s.keyboard.line("Ä €\xff");
  EXPECT_EQ(s.console.inputText(""), "\x8e ??");
  EXPECT_EQ(s.transcript(), "? Ä ??\n");
}

TEST(InputFields, ALongLineKeepsItsFirst255Characters) {
  ScriptedConsole s;
  s.keyboard.line(std::string(300, 'k'));
  EXPECT_EQ(s.console.inputText("").size(), 255u);
}

TEST(InputFields, TheEndOfInputIsReported) {
  ScriptedConsole s;
  EXPECT_THROW(s.console.inputNumber("N "), InputEnded);
  EXPECT_THROW(s.console.pollKey(), InputEnded);
}

TEST(PollKey, ScriptedKeysAndLinesGiveSingleKeys) {
  ScriptedConsole s;
  // The length 2 is needed because the key starts with a zero byte, at which a plain literal would
  // end. A typed line gives only its first character, so "yz" is lost, and an empty line gives
  // Enter.
  s.keyboard.key(std::string("\0H", 2)).line("xyz").line("");
  EXPECT_EQ(s.console.pollKey(), std::string("\0H", 2));
  EXPECT_EQ(s.console.pollKey(), "x");
  EXPECT_EQ(s.console.pollKey(), "\r");
}

// The cursor stands behind "partial", so the report starts on a row of its own. The address is
// written as four hexadecimal digits for each half, 0x42 as 0042. The exhausted keyboard shows
// that a key was really awaited.
TEST(FatalReport, NamesTheMessageModuleAndAddressThenWaitsForAKey) {
  ScriptedConsole s;
  s.keyboard.line("any");
  s.console.printText("partial");
  FatalError error{"Illegal function call", 0x12AB, 0x0042};
  EXPECT_EQ(s.console.reportFatalError(error), 255);
  EXPECT_EQ(s.row(1), "partial");
  EXPECT_EQ(s.row(2), "Illegal function call in module QUORVEX  at address 12AB:0042");
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row(4), "Hit any key to return to system");
  EXPECT_EQ(s.cursorRow(), 5);
  EXPECT_TRUE(s.printer.closed());
  EXPECT_TRUE(s.keyboard.exhausted());
}

TEST(EndProgram, ClosesThePrinterAndLeavesTheScreen) {
  ScriptedConsole s;
  s.console.printText(Channel::printer, "x");
  s.console.printText("kept");
  try {
    // endProgram leaves by throwing ProgramExit and does not return, so reaching the next line is
    // a failure.
    s.console.endProgram();
    FAIL();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_TRUE(s.printer.closed());
  EXPECT_EQ(s.row(1), "kept");
}

}  // namespace
}  // namespace quorvex
