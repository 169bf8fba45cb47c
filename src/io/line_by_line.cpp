#include "io/line_by_line.h"

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

// Printable ASCII only: the terminal's echo of it is one column a byte,
// and the screen holds it as typed.
bool plainAscii(std::string_view typed) {
  return std::all_of(typed.begin(), typed.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

int terminalColumns(int fd) {
  winsize size{};
  return ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : screenColumns;
}

bool echoesTyping(int fd) {
  termios modes{};
  return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ECHO) && (modes.c_lflag & ICANON);
}

}  // namespace

LineByLineDisplay::LineByLineDisplay(int fd) : terminalFd_(fd), bellRings_(::isatty(fd) == 1) { view_.fd = fd; }

LineByLineDisplay::LineByLineDisplay(Log log)
    : terminalFd_(log.terminalFd),
      bellRings_(log.terminalFd >= 0 && ::isatty(log.terminalFd) == 1),
      backToColumn_(log.readerShowsIt ? std::move(log.backToColumn) : std::vector<std::string>{}) {
  log_.fd = log.fd;
  log_.echoesTyping = false;
  if (!log.readerShowsIt) view_.fd = log.terminalFd;
}

std::unique_ptr<LineByLineDisplay> LineByLineDisplay::forThisProcess(std::vector<std::string> backToColumn) {
  if (::isatty(STDOUT_FILENO) == 1) return std::make_unique<LineByLineDisplay>(STDOUT_FILENO);
  Log log;
  log.fd = STDOUT_FILENO;
  // The terminal the operator types at, where the echo of the answers is,
  // whatever standard error has been sent to.
  const char* terminal = ::ttyname(STDIN_FILENO);
  log.terminalFd = terminal ? ::open(terminal, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  struct stat output {};
  log.readerShowsIt = ::fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode);
  log.backToColumn = std::move(backToColumn);
  auto display = std::make_unique<LineByLineDisplay>(std::move(log));
  display->ownsTerminalFd_ = display->terminalFd_ >= 0;
  return display;
}

LineByLineDisplay::~LineByLineDisplay() {
  if (ownsTerminalFd_) ::close(terminalFd_);
}

void LineByLineDisplay::attach(Screen& screen) {
  screen_ = &screen;
  screen.setObserver(this);
}

void LineByLineDisplay::sendRowFrom(Output& out, const Row& row, int column) {
  appendCells(out.pending, row, column, trimmedLength(row));
  out.pending.push_back('\n');
  out.shownColumns = 0;
}

// Scrolled off the top, or cleared: rows 1, 2, ... in turn.
void LineByLineDisplay::leaving(Output& out, const Row& row) {
  if (out.fd < 0) return;
  if (out.shownRows > 0) {
    --out.shownRows;
    return;
  }
  sendRowFrom(out, row, out.shownColumns);
}

void LineByLineDisplay::rowLeaving(const Row& row) {
  leaving(view_, row);
  leaving(log_, row);
}

void LineByLineDisplay::screenCleared() {
  for (Output* out : {&view_, &log_}) {
    out->shownRows = 0;
    out->shownColumns = 0;
  }
}

void LineByLineDisplay::bringUpToDate(Output& out, const Screen& screen) {
  if (out.fd < 0) return;
  // Complete: above the print position and written (blank rows below the
  // last written one wait, as the transcript drops them at a clear).
  const int complete = std::min(screen.row() - 1, screen.lowestWrittenRow());
  for (int r = out.shownRows + 1; r <= complete; ++r) {
    sendRowFrom(out, screen.rowCells(r), out.shownColumns);
    out.shownRows = r;
  }
  if (screen.row() == out.shownRows + 1 && screen.row() <= screen.lowestWrittenRow()) {
    int upTo = std::min(screen.column() - 1, screenColumns);
    if (!out.echoesTyping) upTo = std::min(upTo, trimmedLength(screen.rowCells(screen.row())));
    if (upTo > out.shownColumns) {
      appendCells(out.pending, screen.rowCells(screen.row()), out.shownColumns, upTo);
      out.shownColumns = upTo;
    }
  }
}

void LineByLineDisplay::present(const Screen& screen) {
  bringUpToDate(view_, screen);
  bringUpToDate(log_, screen);
  send();
}

void LineByLineDisplay::bell() {
  if (!bellRings_) return;
  if (screen_) present(*screen_);  // the rows the bell comes after
  if (view_.fd == terminalFd_) {
    view_.pending.push_back('\a');
    send();
  } else {
    writeAll(terminalFd_, "\a");
  }
}

void LineByLineDisplay::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

void LineByLineDisplay::finishOn(Output& out, const Screen& screen) {
  if (out.fd < 0) return;
  for (int r = out.shownRows + 1; r <= screen.lowestWrittenRow(); ++r) {
    sendRowFrom(out, screen.rowCells(r), out.shownColumns);
    out.shownRows = r;
  }
}

void LineByLineDisplay::finish(const Screen& screen) {
  finishOn(view_, screen);
  finishOn(log_, screen);
  send();
}

void LineByLineDisplay::finishOnSignal(const Screen& screen) {
  finishOn(view_, screen);
  finishOn(log_, screen);
  send(static_cast<int>(lastWordsPatience.count()));
}

void LineByLineDisplay::lineTyped(std::optional<std::string_view> typed) {
  if (!screen_) return;
  if (typed) putCursorBackOnTheEcho(*typed);
  if (view_.fd < 0) return;
  view_.shownRows = std::max(view_.shownRows, screen_->row());
  view_.shownColumns = 0;
}

// The log's reader has shown the prompt on the terminal, which echoed the
// answer after it and went on to the next line; the log's rest of the row
// (the answer as the screen holds it) is yet to come. Back where the echo
// began, it comes out over the echo instead of on a line of its own.
void LineByLineDisplay::putCursorBackOnTheEcho(std::string_view typed) {
  if (backToColumn_.empty() || terminalFd_ < 0 || log_.fd < 0) return;
  // The echo began where the log's reader left the cursor: after the
  // prompt without its trailing blanks, which come with the answer.
  const int column = log_.shownColumns;
  const bool onTheLogsRow = log_.shownRows + 1 == screen_->row();
  if (!onTheLogsRow || static_cast<std::size_t>(column) >= backToColumn_.size() || !plainAscii(typed) ||
      screen_->column() > terminalColumns(terminalFd_) || !echoesTyping(terminalFd_)) {
    return;
  }
  writeAll(terminalFd_, backToColumn_[static_cast<std::size_t>(column)]);
}

void LineByLineDisplay::send(int patienceMs) {
  for (Output* out : {&view_, &log_}) {
    if (out->fd < 0 || out->pending.empty()) continue;
    const int error = patienceMs < 0 ? writeAll(out->fd, out->pending)
                                     : writeAllWithin(out->fd, out->pending, patienceMs);
    out->pending.clear();
    // The terminal that fails has gone (a hang-up, whose signal ends the
    // run); the log that fails is the transcript lost.
    if (error != 0 && out == &log_) {
      log_.fd = -1;
      logLost_ = true;
      transcriptWriteFailed(error, patienceMs >= 0);
    }
  }
}

std::optional<std::string> LineByLineKeyboard::nextRawLine() {
  // The console has shown the screen before it waits.
  std::optional<std::string> line = lines_.next([] {});
  lastLine_ = line.value_or("");
  return line;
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
  if (line && !ahead) display_.lineTyped(lastLine_);
  return line;
}

std::optional<std::string> LineByLineKeyboard::pollKey() {
  const bool ahead = typedAhead();
  std::optional<std::string> key = LineKeyboard::pollKey();
  // The key's line is not on the screen: nothing of it is to come.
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
