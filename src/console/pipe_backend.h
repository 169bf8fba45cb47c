// Pipe mode: the keyboard is standard input read line by line, and the
// screen is written to standard output as a transcript. Used whenever
// standard input or output is not a terminal, so the program can be scripted.
#pragma once

#include <optional>
#include <string>

#include "console/line_keyboard.h"
#include "console/transcript.h"

namespace quorvex {

class PipeDisplay : public TranscriptDisplay {
 public:
  explicit PipeDisplay(int fd = 1) : fd_(fd) {}
  void rowLeaving(const Row& row) override;
  void finish(const Screen& screen) override;
  // Sends the transcript written so far.
  void flush();

 private:
  int fd_;
};

class PipeKeyboard : public LineKeyboard {
 public:
  // The display is flushed before every read that would block, so a
  // program talking to us through pipes has every row that has left the
  // screen before it is asked for more.
  explicit PipeKeyboard(PipeDisplay& display, int fd = 0) : display_(display), fd_(fd) {}

 protected:
  std::optional<std::string> nextRawLine() override;

 private:
  bool fill();

  PipeDisplay& display_;
  int fd_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool ended_ = false;
};

}  // namespace quorvex
