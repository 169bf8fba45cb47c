// Line-by-line mode: the dialogue at a terminal whose screen cannot be
// driven (or where the operator asks for it), as lines without any cursor
// movement. Each row goes out once it is complete, and the row being typed
// on (the prompt) goes out before every wait, so what is asked is always
// shown. The terminal echoes what the operator types, Enter included; the
// program does not repeat it. The rows are those of the pipe-mode
// transcript; a key wanted at a single-key prompt is the first character
// of a line.
//
// With standard output not a terminal (`quorvex | tee log`, `quorvex >
// log`) it gets exactly the transcript pipe mode writes for the same
// answers, the typed answers and their line ends in it, each row's prompt
// still before the wait. Through a pipe the operator is taken to see it
// back (tee): the terminal then gets nothing else but, after an answer it
// echoed, the cursor put back where the echo began, so that the log's
// copy of the answer lands on it and no answer shows twice. Into a file
// nothing shows it: the terminal then gets the rows as above.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_keyboard.h"
#include "io/pipe_backend.h"

namespace quorvex {

class LineByLineDisplay : public Display, public ScreenObserver {
 public:
  // The rows to `fd`, the terminal typed at.
  explicit LineByLineDisplay(int fd = 1);

  // A log that is not the terminal typed at.
  struct Log {
    int fd = 1;           // gets the transcript
    int terminalFd = -1;  // the terminal typed at; -1: none
    // The log's reader shows it on that terminal (a pipe, as to tee).
    bool readerShowsIt = false;
    // Bytes that move the cursor to column c (from 0) of the row above,
    // by c; empty where the terminal type cannot, and the answers then
    // show twice through tee.
    std::vector<std::string> backToColumn;
  };
  explicit LineByLineDisplay(Log log);

  // For this process: on standard output when it is a terminal; else a log
  // there and the terminal standard input is, opened for writing.
  static std::unique_ptr<LineByLineDisplay> forThisProcess(std::vector<std::string> backToColumn);

  ~LineByLineDisplay() override;
  LineByLineDisplay(const LineByLineDisplay&) = delete;
  LineByLineDisplay& operator=(const LineByLineDisplay&) = delete;

  // Follows the screen's rows; call before anything is printed.
  void attach(Screen& screen);
  bool hasLog() const { return log_.fd >= 0; }
  // Whether the log failed to take the transcript (a full disk, an I/O
  // error; said then on standard error): nothing has gone to it since,
  // and the terminal goes on showing the dialogue. A log whose reader went
  // away ends the run instead, as pipe mode's transcript does.
  bool transcriptLost() const { return logLost_; }

  void rowLeaving(const Row& row) override;
  void screenCleared() override;
  void present(const Screen& screen) override;
  // Rings the terminal's bell; into a pipe or a file nothing is sent.
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;
  void finish(const Screen& screen) override;
  // The same for a run a signal ends: a reader that takes nothing for a
  // while is given up on.
  void finishOnSignal(const Screen& screen);
  // The fatal report's line goes to standard error too.
  void fatalReport(std::string_view line) override;

  // The operator has ended a line: the terminal shows it where the screen
  // now has its print position, and has moved on to a new line. `typed`:
  // the line as typed, where the screen holds it too (an answer, not a key).
  void lineTyped(std::optional<std::string_view> typed = std::nullopt);

 private:
  // One place the rows go. Rows 1 .. shownRows of the text window are
  // there with their line ends (one typed on may be blank on the screen);
  // of the next row the first shownColumns columns (a prompt) are.
  struct Output {
    int fd = -1;
    // The terminal typed at: typed lines are there already. Else a log,
    // which gets them from the screen, and a prompt's trailing blanks only
    // with what follows them on the row (the transcript drops them).
    bool echoesTyping = true;
    int shownRows = 0;
    int shownColumns = 0;
    std::string pending;
  };

  void sendRowFrom(Output& out, const Row& row, int column);
  void leaving(Output& out, const Row& row);
  void bringUpToDate(Output& out, const Screen& screen);
  void finishOn(Output& out, const Screen& screen);
  void putCursorBackOnTheEcho(std::string_view typed);
  void send(int patienceMs = -1);

  Output view_;
  Output log_;
  int terminalFd_ = -1;
  bool ownsTerminalFd_ = false;
  bool bellRings_ = false;
  bool logLost_ = false;
  std::vector<std::string> backToColumn_;
  const Screen* screen_ = nullptr;
};

class LineByLineKeyboard : public LineKeyboard {
 public:
  explicit LineByLineKeyboard(LineByLineDisplay& display, int fd = 0) : display_(display), fd_(fd), lines_(fd) {}

  std::optional<std::string> readLine(Screen& screen) override;
  std::optional<std::string> pollKey() override;
  // Lines typed ahead are dropped, also those the terminal still holds.
  void discardTypedKeys() override;

 protected:
  std::optional<std::string> nextRawLine() override;

 private:
  // Whether the line being taken was typed before the program asked for
  // it: the terminal echoed it then, so the screen's row goes out whole.
  bool typedAhead();

  LineByLineDisplay& display_;
  int fd_;
  LineSource lines_;
  std::string lastLine_;  // as typed, for the display
};

}  // namespace quorvex
