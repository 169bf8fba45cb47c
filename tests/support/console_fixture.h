// A console on a scripted keyboard, a transcript display and a memory
// printer, as the tests of every layer use it.
#pragma once

#include <string>

#include "console/console.h"
#include "scripted_keyboard.h"
#include "console/transcript.h"
#include "memory_printer.h"

namespace quorvex::testing {

struct ScriptedConsole {
  ScriptedKeyboard keyboard;
  TranscriptDisplay display;
  MemoryPrinter printer;
  Console console{keyboard, display, printer};

  ScriptedConsole() { display.attach(console.screen()); }

  // Row r of the screen without its trailing blanks.
  std::string row(int r) const {
    std::string text = console.screen().rowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  int cursorRow() const { return console.screen().row(); }
  int cursorColumn() const { return console.screen().column(); }
  // The transcript of everything shown, the rows still on the screen included.
  std::string transcript() const {
    TranscriptDisplay ended = display;  // as if the run ended now
    ended.finish(console.screen());
    return ended.text();
  }
};

}  // namespace quorvex::testing
