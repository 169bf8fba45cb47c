/*
 * Runs the dialogue: one start-up, then case after case, each filling the shared ProgramState,
 * predicting, reporting and asking what next. The case loop has no exit of its own; it ends only
 * by an exception, which runProgram turns into an exit status. The state is not reset here between
 * cases.
 */
#include "driver/driver.h"

#include <cstdio>

#include "entry/case_details.h"
#include "entry/path_entry.h"
#include "report/screen_report.h"

namespace quorvex {

namespace {

// One key, without echo or Enter. When the input has ended there will be
// no answer: take it as the operator quitting.
std::string readAnswerKey(Console& console) {
  try {
    std::string key;
    while ((key = console.pollKey()).empty()) console.waitForKey();
    return key;
  } catch (const InputEnded&) {
    // Takes the quit branch in askNextCase, so input ending at this prompt does not reach the
    // handler that returns 1.
    return std::string(1, 'D');
  }
}

void runCaseLoop(Console& console, ProgramState& state) {
  for (;;) {
    choosePath(console, state);
    enterLocations(console, state);
    enterDate(console, state);
    enterSolarActivity(console, state);
    enterOutputOptions(console, state);
    printScreenReport(console, state.pathCase, predictPath(pathInDegreesOf(state.pathCase), state.constants));
    askNextCase(console);
  }
}

}  // namespace

void askNextCase(Console& console) {
  for (;;) {
    console.printLine("");
    console.printLine("Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.");
    const std::string key = readAnswerKey(console);
    if (key == "N" || key == "n") {
      console.clearScreen();
      return;
    }
    if (key == "B" || key == "b" || key == "D" || key == "d") {
      console.clearScreen();
      // Must not return, or control would fall through to "Try again."
      console.endProgram();
    }
    console.printLine("");
    console.printLine("Try again.");
    console.printLine("");
  }
}

int runProgram(Console& console, ProgramState& state) {
  try {
    // Nested so that a ProgramExit or InputEnded thrown while reporting a fatal error still
    // reaches the outer handlers; sibling handlers would not catch it.
    try {
      console.clearScreen();
      console.hideKeyLabels();
      setStartUpConstants(state);
      state.callsign = console.inputText("ENTER YOUR CALLSIGN ");
      runCaseLoop(console, state);
    } catch (const FatalError& error) {
      const int status = console.reportFatalError(error);
      console.finish();
      return status;
    }
  } catch (const ProgramExit& exit) {
    console.finish();
    return exit.status;
  } catch (const InputEnded&) {
    console.closePrinter();
    console.finish();
    std::fputs("quorvex: input ended before the case was complete\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace quorvex
