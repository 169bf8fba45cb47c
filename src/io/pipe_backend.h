// Pipe mode: the keyboard is standard input read line by line, and the
// screen is written to standard output as a transcript. Used whenever
// standard input or output is not a terminal, so the program can be scripted.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_keyboard.h"
#include "console/transcript.h"

namespace quorvex {

// Writes all the bytes, waiting while the descriptor is not ready. 0, or
// the errno of the write that failed (EPIPE: nobody reads any more); the
// caller decides what the failure means.
int writeAll(int fd, std::string_view bytes);

// How long the last words on a signal wait for a reader that takes
// nothing before they give up: the program must end.
inline constexpr std::chrono::milliseconds lastWordsPatience{2000};

// The same, waiting for the descriptor at most `patienceMs` at a time and
// giving up quietly after that (0).
int writeAllWithin(int fd, std::string_view bytes, int patienceMs);

// "quorvex: LINE" on standard error: the fatal report's line where the
// screen is not the only reader.
void writeFatalLineToStandardError(std::string_view line);

// A write of the transcript to standard output failed with `error`. A
// reader that went away ends the run quietly (io/closed_output.h), unless
// `duringLastWords`: a signal is ending it already. Any other failure (a
// full disk, an I/O error) is said on standard error. Either way the
// caller sends nothing more of the transcript: one with a hole in it
// would pass for a whole one.
void transcriptWriteFailed(int error, bool duringLastWords = false);

class PipeDisplay : public TranscriptDisplay {
 public:
  explicit PipeDisplay(int fd = 1) : fd_(fd) {}
  void rowLeaving(const Row& row) override;
  void finish(const Screen& screen) override;
  // The same for a run a signal ends: a reader that takes nothing for a
  // while is given up on.
  void finishOnSignal(const Screen& screen);
  // The fatal report's line goes to standard error too, for a script.
  void fatalReport(std::string_view line) override;
  // Sends the transcript written so far. A reader that has gone away ends
  // the run (io/closed_output.h).
  void flush();
  // Whether standard output failed to take the transcript (said then on
  // standard error); nothing has been sent since.
  bool transcriptLost() const { return lost_; }

 private:
  // Waits for the reader at most `patienceMs` at a time (-1: as long as
  // it takes, serving the signals noted meanwhile).
  void send(int patienceMs);

  int fd_;
  std::size_t sent_ = 0;  // of text(), while a send is under way
  bool lost_ = false;
};

// The lines that arrive on a descriptor, each cut to what an input line
// can use, so that a line of any length (even one that never ends) keeps
// the buffer small.
class LineSource {
 public:
  explicit LineSource(int fd) : fd_(fd) {}
  // The next line without its newline; nullopt at the end of the input.
  // `beforeWait` runs before every read that may block.
  std::optional<std::string> next(const std::function<void()>& beforeWait);
  // Whether a whole line has been read but not yet taken.
  bool lineBuffered() const;
  // Forgets the lines read but not yet taken.
  void discardBuffered();

 private:
  bool fill(const std::function<void()>& beforeWait);

  int fd_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool ended_ = false;
};

class PipeKeyboard : public LineKeyboard {
 public:
  // The display is flushed before every read that would block, so a
  // program talking to us through pipes has every row that has left the
  // screen before it is asked for more.
  explicit PipeKeyboard(PipeDisplay& display, int fd = 0) : display_(display), lines_(fd) {}

 protected:
  std::optional<std::string> nextRawLine() override;

 private:
  PipeDisplay& display_;
  LineSource lines_;
};

}  // namespace quorvex
