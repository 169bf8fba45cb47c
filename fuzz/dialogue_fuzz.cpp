// The whole dialogue, in process, fed arbitrary typed lines: every run must
// end (quitting, input ending, or a fatal error), with no crash and no
// undefined behaviour, and the printer sees only whole reports' bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "scripted_keyboard.h"
#include "console/transcript.h"
#include "memory_printer.h"
#include "driver/driver.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedKeyboard keyboard;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    keyboard.line(input.substr(start, end - start));
    start = end + 1;
  }
  TranscriptDisplay display;
  MemoryPrinter printer;
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  ProgramState state;
  const int status = runProgram(console, state);
  if (status != 0 && status != 1 && status != 255) std::abort();
  if (display.text().find('\x1b') != std::string::npos) std::abort();
  return 0;
}
