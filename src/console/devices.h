// The small interfaces through which the console reaches the outside world.
// The console core does no I/O of its own; a backend supplies these.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace quorvex {

inline constexpr std::size_t maxInputLine = 255;

// The keyboard. Implementations: scripted (tests), pipe mode, the terminal.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Reads one line, echoing what is typed onto the screen at its print
  // position by the screen's own rules, and returns it as bytes of the PC
  // character set (at most 255, each as cp437.h's isLineCharacter allows). The
  // caller makes the line end after Enter. nullopt: the input has ended.
  virtual std::optional<std::string> readLine(Screen& screen) = 0;

  // The next typed key without waiting or echo: empty when none is waiting,
  // one character, or NUL and a scan code. nullopt: the input has ended.
  virtual std::optional<std::string> pollKey() = 0;

  // Blocks until a key is waiting (or the input has ended) without spinning.
  virtual void waitForKey() = 0;

  // Forgets keys typed so far.
  virtual void discardTypedKeys() = 0;
};

// Where the screen value is shown.
class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen up to date with the value (cells and cursor).
  virtual void present(const Screen& screen) = 0;
  virtual void bell() = 0;
  // The dialogue's short waits; a backend may make them instant.
  virtual void pause(std::chrono::milliseconds duration) = 0;
  // The run is over: the final state of the screen, before the process ends.
  virtual void finish(const Screen& screen) = 0;
  // The fatal report's message line, as shown on the screen; a display
  // that takes the screen away at the end may keep it for after.
  virtual void fatalReport(std::string_view) {}
  // The printer is about to take bytes and may keep the program waiting:
  // the screen is shown as it stands first, so that its rows are seen as
  // they are printed. `printed` follows once the printer has them, or has
  // failed.
  virtual void printing(const Screen& screen) { present(screen); }
  virtual void printed() {}
};

// The printer port: takes bytes, and reports a failure by raising the fatal
// error with the console's device message.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
};

}  // namespace quorvex
