#include "io/line_by_line.h"

#include <algorithm>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "console/cp437.h"

namespace quorvex {

namespace {

int trimmedLength(const Row& row) {
  int length = screenColumns;
  while (length > 0 && row[static_cast<std::size_t>(length - 1)].character == ' ') --length;
  return length;
}

void appendCells(std::string& out, const Row& row, int from, int to) {
  for (int c = from; c < to; ++c) appendUtf8(out, cp437ToUnicode(row[static_cast<std::size_t>(c)].character));
}

}  // namespace

LineByLineDisplay::LineByLineDisplay(int fd) : fd_(fd), outputIsTerminal_(::isatty(fd) == 1) {}

void LineByLineDisplay::attach(Screen& screen) {
  screen_ = &screen;
  screen.setObserver(this);
}

void LineByLineDisplay::sendRowFrom(const Row& row, int column) {
  appendCells(pending_, row, column, trimmedLength(row));
  pending_.push_back('\n');
  shownColumns_ = 0;
}

// Scrolled off the top, or cleared: rows 1, 2, ... in turn.
void LineByLineDisplay::rowLeaving(const Row& row) {
  if (shownRows_ > 0) {
    --shownRows_;
    return;
  }
  sendRowFrom(row, shownColumns_);
}

void LineByLineDisplay::screenCleared() {
  shownRows_ = 0;
  shownColumns_ = 0;
}

void LineByLineDisplay::present(const Screen& screen) {
  // Complete: above the print position and written (blank rows below the
  // last written one wait, as the transcript drops them at a clear).
  const int complete = std::min(screen.row() - 1, screen.lowestWrittenRow());
  for (int r = shownRows_ + 1; r <= complete; ++r) {
    sendRowFrom(screen.rowCells(r), shownColumns_);
    shownRows_ = r;
  }
  if (screen.row() == shownRows_ + 1 && screen.row() <= screen.lowestWrittenRow()) {
    const int upTo = std::min(screen.column() - 1, screenColumns);
    if (upTo > shownColumns_) {
      appendCells(pending_, screen.rowCells(screen.row()), shownColumns_, upTo);
      shownColumns_ = upTo;
    }
  }
  send();
}

void LineByLineDisplay::bell() {
  if (!outputIsTerminal_) return;
  if (screen_) present(*screen_);  // the rows the bell comes after
  pending_.push_back('\a');
  send();
}

void LineByLineDisplay::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

void LineByLineDisplay::finish(const Screen& screen) {
  for (int r = shownRows_ + 1; r <= screen.lowestWrittenRow(); ++r) {
    sendRowFrom(screen.rowCells(r), shownColumns_);
    shownRows_ = r;
  }
  send();
}

void LineByLineDisplay::lineTyped() {
  if (!screen_) return;
  shownRows_ = std::max(shownRows_, screen_->row());
  shownColumns_ = 0;
}

void LineByLineDisplay::send() {
  writeAll(fd_, pending_);
  pending_.clear();
}

std::optional<std::string> LineByLineKeyboard::nextRawLine() {
  // The console has shown the screen before it waits.
  return lines_.next([] {});
}

bool LineByLineKeyboard::typedAhead() {
  if (lines_.lineBuffered()) return true;
  // A terminal reports input only once a whole line has been entered.
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

std::optional<std::string> LineByLineKeyboard::readLine(Screen& screen) {
  const bool ahead = typedAhead();
  std::optional<std::string> line = LineKeyboard::readLine(screen);
  if (line && !ahead) display_.lineTyped();
  return line;
}

std::optional<std::string> LineByLineKeyboard::pollKey() {
  const bool ahead = typedAhead();
  std::optional<std::string> key = LineKeyboard::pollKey();
  if (key && !ahead) display_.lineTyped();
  return key;
}

void LineByLineKeyboard::discardTypedKeys() {
  lines_.discardBuffered();
  ::tcflush(fd_, TCIFLUSH);
}

void LineByLineDisplay::fatalReport(std::string_view line) {
  writeFatalLineToStandardError(line);
}

}  // namespace quorvex
