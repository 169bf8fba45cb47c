/*
 * Runs the driver's start-up, heading, next-case prompt and main program against a
 * ScriptedConsole: the keyboard is loaded first, then display, cursor and printer are inspected.
 * The heading takes its rule from the state, so setStartUpConstants has to come before it.
 * Quitting arrives as a ProgramExit exception, while choosing another case is a plain return.
 */
#include "driver/driver.h"

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "console/heading.h"

namespace quorvex {
namespace {

using testing::ScriptedConsole;

TEST(StartUpConstants, HaveTheirExactBits) {
  ProgramState state;
  setStartUpConstants(state);
  EXPECT_EQ(bitsOf(state.constants.pi), 0x40490FDCu);  // not the single nearest to pi
  EXPECT_EQ(bitsOf(state.constants.degToRad), 0x3C8EFA36u);
  // Doubling or halving a single changes only its exponent, so both keep the low bits of pi:
  // 0x40490FDC plus or minus 0x00800000.
  EXPECT_EQ(bitsOf(state.constants.twoPi), 0x40C90FDCu);
  EXPECT_EQ(bitsOf(state.constants.halfPi), 0x3FC90FDCu);
  EXPECT_EQ(state.ruleLine, std::string(79, '='));
}

TEST(ScreenHeading, IsABandOf79ColumnsBlackOnLightGrey) {
  ScriptedConsole s;
  ProgramState state;
  setStartUpConstants(state);
  // Leaves the cursor behind some text, so the checks show that the heading starts at the top left
  // regardless.
  s.console.printText("old");
  printScreenHeading(s.console, state.ruleLine);
  EXPECT_EQ(s.row(1), std::string(79, '='));
  // 36 + 7 + 37 = 80: rowText keeps the trailing blanks, so the whole row is compared.
  EXPECT_EQ(s.console.screen().rowText(2), std::string(36, ' ') + "QUORVEX" + std::string(37, ' '));
  EXPECT_EQ(s.row(3), std::string(79, '='));
  for (int row = 1; row <= 3; ++row) {
    const Cell& inBand = s.console.screen().cell(row, 79);
    EXPECT_EQ(inBand.foreground, 0);
    EXPECT_EQ(inBand.background, 7);
    EXPECT_EQ(s.console.screen().cell(row, 80).background, 0);
  }
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.console.screen().foreground(), 7);
  EXPECT_EQ(s.console.screen().background(), 0);
}

TEST(NextCasePrompt, AnyOtherKeyIsAnsweredWithTryAgain) {
  ScriptedConsole s;
  // The length 2 is spelled out because the string begins with NUL and would otherwise come out
  // empty.
  s.keyboard.line("x").key(std::string("\0;", 2)).line("n");
  askNextCase(s.console);
  const std::string prompt = "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.\n";
  EXPECT_EQ(s.display.text(), "\n" + prompt + "\nTry again.\n\n\n" + prompt + "\nTry again.\n\n\n" + prompt);
  EXPECT_EQ(s.cursorRow(), 1);  // N clears the screen
}

TEST(NextCasePrompt, BAndDInEitherCaseEndTheProgram) {
  for (const char* key : {"B", "b", "D", "d"}) {
    SCOPED_TRACE(key);
    ScriptedConsole s;
    s.keyboard.line(key);
    // Puts the printer to use first, so that closed() below is asked of one that has taken output.
    s.console.printText(Channel::printer, "page");
    try {
      askNextCase(s.console);
      ADD_FAILURE() << "returned";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(s.row(1), "");  // cleared
    EXPECT_TRUE(s.printer.closed());
  }
}

TEST(RunProgram, AnEmptyCallsignIsAcceptedAndAskedOnlyOnce) {
  ScriptedConsole s;
  ProgramState state;
  s.keyboard.line("");
  runProgram(s.console, state);
  EXPECT_EQ(state.callsign, "");
  // 22 is the prompt's 21 characters and its newline.
  EXPECT_EQ(s.display.text().substr(0, 22), "ENTER YOUR CALLSIGN ?\n");
}

}  // namespace
}  // namespace quorvex
