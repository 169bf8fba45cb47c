// The console: every print, input, cursor, colour, bell and exit operation
// of the program goes through here, onto the screen value or the printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/arith.h"
#include "console/devices.h"
#include "console/input_line.h"
#include "console/screen.h"

namespace quorvex {

enum class Channel { screen, printer };

// Thrown by endProgram: the run is over with this exit status.
struct ProgramExit {
  int status = 0;
};

// Thrown when the keyboard's input has ended before the dialogue could go on.
struct InputEnded {};

inline constexpr int printerLineWidth = 80;

// The printer's own column and line-end rules in front of the device.
class PrinterChannel {
 public:
  explicit PrinterChannel(PrinterDevice& device) : device_(device) {}
  int column() const { return column_; }
  // Sends the characters, counting columns; a character that fills
  // column 80 ends the line at once.
  void write(std::string_view text);
  void lineEnd();
  void close();

 private:
  PrinterDevice& device_;
  int column_ = 1;
};

class Console {
 public:
  Console(Keyboard& keyboard, Display& display, PrinterDevice& printer);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  int column(Channel channel) const;

  void clearScreen();
  void hideKeyLabels();
  void setColor(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  void locate(std::optional<int> row, std::optional<int> column);

  void tabTo(Channel channel, int column);
  void printText(Channel channel, std::string_view text);
  void printLine(Channel channel, std::string_view text);
  void printNumber(Channel channel, Single value);
  void printNumberLine(Channel channel, Single value);
  void printInteger(Channel channel, std::int16_t value);
  void nextZone(Channel channel);
  void printUsing(Channel channel, std::string_view templateText, Single value);

  // The same on the screen.
  void tabTo(int column) { tabTo(Channel::screen, column); }
  void printText(std::string_view text) { printText(Channel::screen, text); }
  void printLine(std::string_view text) { printLine(Channel::screen, text); }
  void printNumber(Single value) { printNumber(Channel::screen, value); }
  void printNumberLine(Single value) { printNumberLine(Channel::screen, value); }
  void printInteger(std::int16_t value) { printInteger(Channel::screen, value); }
  void nextZone() { nextZone(Channel::screen); }
  void printUsing(std::string_view templateText, Single value) {
    printUsing(Channel::screen, templateText, value);
  }

  // Shows the prompt (with "? " when asked), reads lines until one fits the
  // field list, and returns its values. Throws InputEnded when input ends.
  std::vector<FieldValue> inputFields(std::string_view prompt, bool questionMark,
                                      const std::vector<FieldKind>& fields);
  Single inputNumber(std::string_view prompt, bool questionMark = true);
  std::pair<Single, Single> inputTwoNumbers(std::string_view prompt, bool questionMark = true);
  std::string inputText(std::string_view prompt, bool questionMark = true);

  // The next key without waiting ("" when none). Throws InputEnded.
  std::string pollKey();
  // Sleeps until a key may be waiting; lets a polling loop yield.
  void waitForKey();

  void beep();
  // The dialogue's short pause; the display decides how long it takes.
  void pause(std::chrono::milliseconds duration);

  [[noreturn]] void endProgram();
  [[noreturn]] void fatalError(std::string_view message,
                               CodeLocation where = CodeLocation::current());

  // Writes the fatal error report for a run that ended with `error`, waits
  // for a key, closes the printer. Returns the exit status, 255.
  int reportFatalError(const FatalError& error);
  // Shows the final screen; called once when the run ends.
  void finish();
  // Closes the printer if it was opened; never fails.
  void closePrinter() noexcept;

 private:
  void writeItem(Channel channel, std::string_view item);
  void writeRaw(Channel channel, std::string_view text);
  void lineEnd(Channel channel);

  Screen screen_;
  Keyboard& keyboard_;
  Display& display_;
  PrinterChannel printer_;
};

}  // namespace quorvex
