// The keys typed at the terminal, in PC form, in the order typed, until the
// dialogue takes them; and the wait for more. The terminal's characters
// are read as keys by a KeyReader; an escape sequence begun is given the
// escape delay to end.
#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "console/key_reader.h"

namespace quorvex {

class KeyQueue {
 public:
  explicit KeyQueue(int inputFd) : inputFd_(inputFd) {}

  // Once the library has loaded the terminal's description.
  void setUp(KeyReader::Table listed, std::chrono::milliseconds escapeDelay);

  // Takes every character the library has, without waiting, and the keys
  // they make; a sequence whose delay has passed is ended. A character
  // the PC lacks, or a sequence that names no PC key, rings the bell.
  void fetch();
  bool empty() const { return keys_.empty(); }
  std::string take();
  // Forgets the keys typed so far, and a sequence begun.
  void clear();

  // Sleeps until input arrives, `alsoFd` (when not -1) becomes readable,
  // the timeout passes (-1: none) or a sequence begun is due to end. Notes
  // the end of the input; the keys typed before it are still to be fetched.
  void waitForInput(int alsoFd, int timeoutMs = -1);
  // No more keys will come than those queued.
  bool inputEnded() const { return inputEnded_; }

 private:
  using Clock = std::chrono::steady_clock;
  void queue(const std::vector<DecodedKey>& decoded);

  int inputFd_;
  KeyReader reader_;
  std::chrono::milliseconds escapeDelay_{0};
  Clock::time_point sequenceDue_{};
  std::deque<std::string> keys_;
  bool inputEnded_ = false;
};

}  // namespace quorvex
