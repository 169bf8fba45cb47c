// The full-screen terminal: the 25x80 screen value drawn in colour at the
// terminal's top-left corner, and the keyboard read key by key. Used when
// standard input and output are both terminals.
//
// Drawing sends only what changed since the last frame. Typed keys wait in
// a queue in the order typed. While the terminal is smaller than 80x24
// (80x25 once the key-label row holds something) a notice asking for that
// size stands in place of the screen and typed keys wait until it is big
// enough again. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT
// restore the terminal and then end the process by that signal (Ctrl-C:
// exit status 130); Ctrl-Z restores it before the process stops and redraws
// on resume. Signals are acted on the next time the program draws or waits,
// which it does within moments.
//
// The terminal library stays inside this folder's sources: nothing of it
// leaks into this header.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "console/devices.h"

namespace quorvex {

class Terminal final : public Display, public Keyboard {
 public:
  struct Options {
    int inputFd = 0;
    int outputFd = 1;
    std::string terminalType;   // TERM, as the environment has it; empty: none
    // The session's transcript on the normal screen once the terminal is
    // given back (QUORVEX_SCROLLBACK=0 turns it off).
    bool keepScrollback = true;
    // The process's own terminal: catch the signals above and follow
    // resizes. Off for a terminal that only a benchmark or test draws into.
    bool handleSignals = true;
  };

  // Takes over the terminal. nullptr, with the reason in `whyNot`, when the
  // terminal type is unknown or cannot address the cursor.
  static std::unique_ptr<Terminal> open(const Options& options, std::string* whyNot = nullptr);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Display.
  void present(const Screen& screen) override;
  void bell() override;
  // The pause asked for, at most two seconds, asleep: keys typed meanwhile
  // stay queued, and resizes and signals are served.
  void pause(std::chrono::milliseconds duration) override;
  // Draws the last screen, then gives the terminal back as it was found,
  // every mode it switched on switched off; a fatal report's message line
  // then goes to standard error, where it outlives the screen.
  void finish(const Screen& screen) override;
  void fatalReport(std::string_view line) override;
  // The screen is drawn before the printer takes bytes; while it holds the
  // program longer than a second, "Printing..." stands on the terminal's
  // 25th row (where it has one), outside the screen value, until it is done.
  void printing(const Screen& screen) override;
  void printed() override;

  // Keeps the screen's rows as they leave it (the last 10,000), to write
  // them and the rows still on it to the normal screen after the terminal
  // is restored, however the run ends, so that the session stays in the
  // terminal's scrollback. Off with QUORVEX_SCROLLBACK=0. Call before
  // anything is printed.
  void watch(Screen& screen);

  // Keyboard. See line_editor.h for the editing keys.
  std::optional<std::string> readLine(Screen& screen) override;
  std::optional<std::string> pollKey() override;
  void waitForKey() override;
  void discardTypedKeys() override;

  struct State;

 private:
  explicit Terminal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The longest pause the terminal takes.
inline constexpr std::chrono::milliseconds longestPause{2000};

}  // namespace quorvex
