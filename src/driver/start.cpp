#include "driver/start.h"

#include <cstdio>
#include <unistd.h>

#include "console/console.h"
#include "console/pipe_backend.h"
#include "console/printer_port.h"
#include "console/terminal/terminal.h"
#include "driver/driver.h"

namespace quorvex {

int startDialogue() {
  PrinterPort printer = PrinterPort::fromEnvironment();
  ProgramState state;

  // At a terminal the screen is drawn as the screen; otherwise (pipes,
  // files, a terminal we cannot drive) the dialogue runs in pipe mode.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::string whyNot;
    if (std::unique_ptr<Terminal> terminal = Terminal::open({}, &whyNot)) {
      Console console(*terminal, *terminal, printer);
      return runProgram(console, state);
    }
    std::fprintf(stderr, "quorvex: %s; going on line by line\n", whyNot.c_str());
  }

  PipeDisplay display;
  PipeKeyboard keyboard(display);
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  return runProgram(console, state);
}

}  // namespace quorvex
