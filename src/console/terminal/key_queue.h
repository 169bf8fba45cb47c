// The keys typed at the terminal, in PC form, in the order typed, until the
// dialogue takes them; and the wait for more.
#pragma once

#include <deque>
#include <string>

namespace quorvex {

class KeyQueue {
 public:
  explicit KeyQueue(int inputFd) : inputFd_(inputFd) {}

  // Takes every key the library has, without waiting; a character the PC
  // lacks rings the bell.
  void fetch();
  bool empty() const { return keys_.empty(); }
  std::string take();
  void clear() { keys_.clear(); }

  // Sleeps until input arrives, `alsoFd` (when not -1) becomes readable or
  // the timeout passes (-1: none). Notes the end of the input; the keys
  // typed before it are still to be fetched.
  void waitForInput(int alsoFd, int timeoutMs = -1);
  // No more keys will come than those queued.
  bool inputEnded() const { return inputEnded_; }

 private:
  int inputFd_;
  std::deque<std::string> keys_;
  bool inputEnded_ = false;
};

}  // namespace quorvex
