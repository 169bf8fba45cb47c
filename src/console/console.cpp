/*
 * Carries out the program's prints, inputs and exits on a screen value held in memory and on a
 * printer channel that counts its own columns. Printed items go through writeItem, which ends the
 * line first when they do not fit, and then writeRaw, which picks the channel. Screen text is seen
 * only once the display is given the screen, so the input and pause methods present it before they
 * wait. Runs end by exceptions: ProgramExit, InputEnded or the fatal error, which reportFatalError
 * then shows.
 */
#include "console/console.h"

#include <cstdio>

#include "console/format.h"
#include "outcome/exit_status.h"

namespace quorvex {

// ---- printer channel ------------------------------------------------------

void PrinterChannel::write(std::string_view text) {
  // The whole text goes to the device in one write, with the line ends added here included.
  std::string bytes;
  bytes.reserve(text.size() + 4);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    bytes.push_back(ch);
    if (c == '\r') {
      bytes.push_back('\n');
      column_ = 1;
    } else if (c == '\b') {
      if (column_ > 1) --column_;
    } else if (c >= ' ') {
      // Control codes other than carriage return and backspace are passed on without moving the
      // column.
      if (column_ == printerLineWidth) {
        // The line ends as soon as column 80 is filled, so the printer never has a pending wrap:
        // 80 characters from column 1 leave it at column 1 again, and a lineEnd after them sends a
        // second line end.
        bytes += "\r\n";
        column_ = 1;
      } else {
        ++column_;
      }
    }
  }
  device_.write(bytes);
}

void PrinterChannel::lineEnd() {
  device_.write("\r\n");
  column_ = 1;
}

void PrinterChannel::close() { device_.close(); }

// ---- console --------------------------------------------------------------

namespace {

// Around each handing of bytes to the printer, which may wait for it.
class Printing {
 public:
  Printing(Display& display, const Screen& screen) : display_(display) { display_.printing(screen); }
  // Runs when the device throws as well, so the display is told that printing is over on either
  // path.
  ~Printing() { display_.printed(); }
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;

 private:
  Display& display_;
};

}  // namespace

Console::Console(Keyboard& keyboard, Display& display, PrinterDevice& printer)
    : keyboard_(keyboard), display_(display), printer_(printer) {}

int Console::column(Channel channel) const {
  return channel == Channel::screen ? screen_.column() : printer_.column();
}

void Console::clearScreen() { screen_.clear(); }

void Console::hideKeyLabels() { screen_.hideKeyLabels(); }

// Fails when both colours are missing; a single missing one keeps its current value. Both ranges
// are checked before anything is set, so a refused call leaves the colours as they were.
void Console::setColor(std::optional<int> foreground, std::optional<int> background) {
  if (!foreground && !background) fatalError(message::illegalFunctionCall);
  if (foreground && (*foreground < 0 || *foreground > 31)) fatalError(message::illegalFunctionCall);
  if (background && (*background < 0 || *background > 15)) fatalError(message::illegalFunctionCall);
  screen_.setColors(static_cast<std::uint8_t>(foreground.value_or(screen_.foreground())),
                    static_cast<std::uint8_t>(background.value_or(screen_.background())));
}

void Console::locate(std::optional<int> row, std::optional<int> column) {
  const int r = row.value_or(screen_.row());
  // A pending wrap keeps the cursor on column 80.
  const int c = column.value_or(std::min(screen_.column(), screenColumns));
  // The rows below the text window can be reached only while the key labels are hidden.
  const int lastRow = screen_.keyLabelsHidden() ? screenRows : textWindowRows;
  if (r < 1 || r > lastRow || c < 1 || c > screenColumns) fatalError(message::illegalFunctionCall);
  screen_.moveTo(r, c);
}

void Console::lineEnd(Channel channel) {
  if (channel == Channel::screen) {
    screen_.lineEnd();
    return;
  }
  const Printing printing(display_, screen_);
  printer_.lineEnd();
}

// Only printer output needs the Printing guard; screen text just changes the screen value and
// waits for the next present.
void Console::writeRaw(Channel channel, std::string_view text) {
  if (channel == Channel::printer) {
    const Printing printing(display_, screen_);
    printer_.write(text);
    return;
  }
  screen_.write(text);
}

void Console::writeItem(Channel channel, std::string_view item) {
  if (item.empty()) return;
  const int used = column(channel) - 1;  // a pending wrap counts as 80 used
  const int room = printerLineWidth - used;
  // At column 71, 70 columns are used and 10 are left: an item of 10 characters stays, one of 11
  // starts a new line. At column 1 an item is written whatever its length, as a new line would
  // give it no more room.
  if (static_cast<int>(item.size()) > room && column(channel) != 1) lineEnd(channel);
  writeRaw(channel, item);
}

void Console::tabTo(Channel channel, int target) {
  // Targets past the width wrap round: 90 becomes 10, and 160 becomes 0, which the next line
  // raises to 1.
  if (target > printerLineWidth) target %= printerLineWidth;
  if (target < 1) target = 1;
  const int current = column(channel);
  int spaces = target - current;
  // The target is already passed, so it is reached on the next line: from column 30 to 10 means a
  // line end and 9 spaces.
  if (current > target) {
    lineEnd(channel);
    spaces = target - 1;
  }
  if (spaces > 0) writeRaw(channel, std::string(static_cast<std::size_t>(spaces), ' '));
}

void Console::printText(Channel channel, std::string_view text) { writeItem(channel, text); }

void Console::printLine(Channel channel, std::string_view text) {
  writeItem(channel, text);
  lineEnd(channel);
}

void Console::printNumber(Channel channel, Single value) {
  // The trailing space is part of the item, so a number of five characters needs six free columns
  // to stay on the line.
  writeItem(channel, formatNumber(value) + ' ');
}

void Console::printNumberLine(Channel channel, Single value) {
  printNumber(channel, value);
  lineEnd(channel);
}

void Console::printInteger(Channel channel, std::int16_t value) {
  writeItem(channel, formatInteger(value) + ' ');
}

void Console::nextZone(Channel channel) {
  constexpr int zone = 14;
  const int used = column(channel) - 1;
  const int spaces = zone - used % zone;
  // Moves on only if a full zone of 14 fits there. From column 56, 55 are used and 25 left, enough
  // for 1 + 14, so the next zone starts at 57. From column 57, 24 are left against 28 needed, so
  // the line ends instead.
  if (printerLineWidth - used >= spaces + zone) {
    writeRaw(channel, std::string(static_cast<std::size_t>(spaces), ' '));
  } else if (column(channel) != 1) {
    lineEnd(channel);
  }
}

void Console::printUsing(Channel channel, std::string_view templateText, Single value) {
  // Skips writeItem's check, so a formatted number may run over the end of the line.
  writeRaw(channel, formatUsing(templateText, value));
}

std::vector<FieldValue> Console::inputFields(std::string_view prompt, bool questionMark,
                                             const std::vector<FieldKind>& fields) {
  for (;;) {
    writeRaw(Channel::screen, prompt);
    if (questionMark) writeRaw(Channel::screen, "? ");
    display_.present(screen_);
    std::optional<std::string> line = keyboard_.readLine(screen_);
    if (!line) throw InputEnded{};
    // readLine leaves the line end after Enter to its caller. A refused line gets another before
    // the refusal, and then the prompt is shown again, with no limit on the tries.
    screen_.lineEnd();
    InputLineResult result = parseInputLine(*line, fields);
    if (result.accepted()) return std::move(result.values);
    screen_.lineEnd();
    for (const std::string& message : result.refusal) {
      writeRaw(Channel::screen, message);
      screen_.lineEnd();
    }
  }
}

Single Console::inputNumber(std::string_view prompt, bool questionMark) {
  // Indexing and std::get rely on an accepted line giving one value per field, in order and of the
  // kind asked for.
  return std::get<Single>(inputFields(prompt, questionMark, {FieldKind::number})[0]);
}

std::pair<Single, Single> Console::inputTwoNumbers(std::string_view prompt, bool questionMark) {
  auto values = inputFields(prompt, questionMark, {FieldKind::number, FieldKind::number});
  return {std::get<Single>(values[0]), std::get<Single>(values[1])};
}

std::string Console::inputText(std::string_view prompt, bool questionMark) {
  return std::get<std::string>(inputFields(prompt, questionMark, {FieldKind::text})[0]);
}

std::string Console::pollKey() {
  // Presenting on each poll keeps the screen up to date in a loop that prints and polls.
  display_.present(screen_);
  std::optional<std::string> key = keyboard_.pollKey();
  if (!key) throw InputEnded{};
  return *key;
}

void Console::waitForKey() { keyboard_.waitForKey(); }

void Console::beep() { display_.bell(); }

void Console::pause(std::chrono::milliseconds duration) {
  display_.present(screen_);
  display_.pause(duration);
}

void Console::endProgram() {
  closePrinter();
  throw ProgramExit{0};
}

void Console::fatalError(std::string_view message, CodeLocation where) {
  raiseFatal(message, where);
}

int Console::reportFatalError(const FatalError& error) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", error.fileTag, error.line);
  const std::string report =
      std::string(error.message) + " in " + "module " + "QUORVEX " + " at address " + location;
  screen_.lineEnd();
  // Printed in pieces, each an item of its own, so a line too long for the screen breaks between
  // pieces. Joined, they must match `report`, which the display gets whole.
  printText(error.message);
  printText(" in ");
  printText("module ");
  printText("QUORVEX ");
  printText(" at address ");
  printText(location);
  screen_.lineEnd();
  display_.fatalReport(report);
  screen_.lineEnd();
  printText("Hit any key to return to system");
  display_.present(screen_);
  display_.pause(std::chrono::milliseconds(500));
  // Comes after the pause, so that keys typed before or during it do not dismiss the report
  // unread.
  keyboard_.discardTypedKeys();
  for (;;) {
    display_.present(screen_);
    // Asks the keyboard directly because Console::pollKey would throw InputEnded; here the end of
    // input counts as the key.
    std::optional<std::string> key = keyboard_.pollKey();
    if (!key || !key->empty()) break;
    keyboard_.waitForKey();
  }
  screen_.lineEnd();
  closePrinter();
  return exitFatal;
}

void Console::finish() { display_.finish(screen_); }

// Being noexcept, it would end the process if an exception got out, so the catch takes every type,
// the device's fatal error included.
void Console::closePrinter() noexcept {
  try {
    printer_.close();
  } catch (...) {
    // Closing a printer that failed must not hide the run's own outcome.
  }
}

}  // namespace quorvex
