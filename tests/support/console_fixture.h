// A console on a scripted keyboard, a transcript display and a memory
// printer, as the tests of every layer use it. The display also keeps
// every screen it was asked to show (one at each prompt, one at each
// pause) and the pauses.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "console/console.h"
#include "scripted_keyboard.h"
#include "console/transcript.h"
#include "memory_printer.h"

namespace quorvex::testing {

class RecordingDisplay : public TranscriptDisplay {
 public:
  void present(const Screen& screen) override { shown.push_back(screen); }
  void pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }

  std::vector<Screen> shown;
  std::vector<std::chrono::milliseconds> pauses;
};

// A row of a screen without its trailing blanks.
inline std::string rowOf(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Lines as a transcript has them, each ended by a line end.
inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

struct ScriptedConsole {
  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  MemoryPrinter printer;
  Console console{keyboard, display, printer};

  ScriptedConsole() { display.attach(console.screen()); }

  // Row r of the screen without its trailing blanks.
  std::string row(int r) const { return rowOf(console.screen(), r); }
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
