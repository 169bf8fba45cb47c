// QUORVEX: the MUF of a short-wave path for every UTC hour of a day.
#include <csignal>
#include <unistd.h>

#include "console/console.h"
#include "console/pipe_backend.h"
#include "console/printer_port.h"
#include "driver/driver.h"

int main() {
  using namespace quorvex;
  // A printer or reader that goes away must be a write error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);

  PrinterPort printer = PrinterPort::fromEnvironment();
  PipeDisplay display;
  PipeKeyboard keyboard(display);
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  ProgramState state;
  return runProgram(console, state);
}
