// A console on a scripted keyboard whose display keeps every screen it was
// asked to show: one at each prompt, one at each pause.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "console/console.h"
#include "scripted_keyboard.h"
#include "console/transcript.h"
#include "memory_printer.h"
#include "state/program_state.h"

namespace quorvex::entry_test {

class RecordingDisplay : public TranscriptDisplay {
 public:
  void present(const Screen& screen) override { shown.push_back(screen); }
  void pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }

  std::vector<Screen> shown;
  std::vector<std::chrono::milliseconds> pauses;
};

struct EntryRig {
  EntryRig() {
    display.attach(console.screen());
    setStartUpConstants(state);
    state.callsign = "W1AW";
  }

  // Every row the dialogue wrote, trailing blanks removed, one per line.
  std::string transcript() {
    console.finish();
    return display.text();
  }

  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  MemoryPrinter printer;
  Console console{keyboard, display, printer};
  ProgramState state;
};

// A row of a screen without its trailing blanks.
inline std::string rowOf(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

}  // namespace quorvex::entry_test
