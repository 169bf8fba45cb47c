#include "driver/start.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/console.h"
#include "io/line_by_line.h"
#include "io/pipe_backend.h"
#include "io/signals.h"
#include "printer/printer_port.h"
#include "terminal/terminal.h"
#include "terminal/terminfo_entry.h"
#include "driver/driver.h"

namespace quorvex {

namespace {

// Standard output that failed to take the transcript (pipe mode, or the
// log line by line) ends the run with this status whatever the dialogue's
// own end: the transcript a script reads is not whole. The display has
// said why on standard error.
constexpr int transcriptLostStatus = 3;

int withTranscript(int status, bool transcriptLost) { return transcriptLost ? transcriptLostStatus : status; }

// Once the terminal is the shell's again: why the printer failed.
int withPrinterReason(int status, const PrinterPort& printer) {
  const std::string reason = printer.faultReason();
  if (!reason.empty()) std::fprintf(stderr, "quorvex: printer: %s\n", reason.c_str());
  return status;
}

int runOnBackend(const BackendOptions& options, const settings::Environment& environment,
                 PrinterPort& printer) {
  ProgramState state;

  // At a terminal the screen is drawn as the screen, or where it cannot be
  // (or the operator asks) the dialogue goes line by line; pipes and files
  // get pipe mode.
  const BackendChoice choice = chooseBackend(options, environment);
  std::string whyNot = choice.whyNotFullScreen;
  if (choice.backend == Backend::fullScreen) {
    Terminal::Options terminalOptions;
    terminalOptions.terminalType = std::string(environment.get("TERM").value_or(""));
    terminalOptions.keepScrollback = environment.get("QUORVEX_SCROLLBACK").value_or("") != "0";
    if (std::unique_ptr<Terminal> terminal = Terminal::open(terminalOptions, &whyNot)) {
      Console console(*terminal, *terminal, printer);
      terminal->watch(console.screen());
      return runProgram(console, state);
    }
  }
  if (choice.backend != Backend::pipe) {
    if (!whyNot.empty()) std::fputs(lineByLineNote(whyNot).c_str(), stderr);
    // Standard output a log (`quorvex | tee log`): the cursor may be put
    // back over an echoed answer, where the terminal type can move it.
    const std::string type(environment.get("TERM").value_or(""));
    std::vector<std::string> backToColumn;
    if (::isatty(STDOUT_FILENO) != 1 && !type.empty()) {
      backToColumn = backToColumnSequences(type, STDIN_FILENO, screenColumns);
    }
    const std::unique_ptr<LineByLineDisplay> display = LineByLineDisplay::forThisProcess(std::move(backToColumn));
    LineByLineKeyboard keyboard(*display);
    Console console(keyboard, *display, printer);
    display->attach(console.screen());
    // A log is kept whole, as pipe mode keeps its transcript, however the
    // run ends.
    std::optional<EndingSignals> signals;
    if (display->hasLog()) signals.emplace([&] { display->finishOnSignal(console.screen()); });
    const int status = runProgram(console, state);
    return withTranscript(status, display->transcriptLost());
  }

  PipeDisplay display;
  PipeKeyboard keyboard(display);
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  // A signal that ends the run still leaves the rows on the screen in the
  // transcript, as the end of the input would.
  const EndingSignals signals([&] { display.finishOnSignal(console.screen()); });
  const int status = runProgram(console, state);
  return withTranscript(status, display.transcriptLost());
}

}  // namespace

int startDialogue(const BackendOptions& options, const settings::Environment& environment,
                  PrinterPort printer) {
  return withPrinterReason(runOnBackend(options, environment, printer), printer);
}

}  // namespace quorvex
