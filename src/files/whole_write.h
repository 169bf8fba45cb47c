// Bytes written whole to a descriptor: write() after write() until every
// byte is out, and, where the writes end in bounded time (a regular file),
// the signals that end the program held meanwhile, so that one of them ends
// it before the bytes or after them, never inside them. A pipe or terminal
// may wait on its reader for ever, and a signal must still reach the
// program then: its writes are never held.
#pragma once

#include <csignal>
#include <string_view>

namespace quorvex::files {

// The signals that end the program by default (or through a handler) wait
// while this lives: interrupt, terminate, hang-up, quit, the broken pipe
// and the file size limit. Only the calling thread's mask changes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Writes every byte, again after an interrupted or partial write; 0, or
// the errno of the write that failed (the bytes before it are written).
int writeAll(int fd, std::string_view bytes);

// writeAll with the ending signals held throughout: for a regular file.
int writeWhole(int fd, std::string_view bytes);

}  // namespace quorvex::files
