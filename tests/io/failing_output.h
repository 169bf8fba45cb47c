// Descriptors for the tests of a transcript that cannot be written: one
// whose writes fail as a full disk's do until it is mended, and standard
// error caught.
#pragma once

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace quorvex::testing {

inline std::string drained(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

// /dev/full until mend(), then the write end of a pipe whose bytes
// written() gives: whatever is written after the mending shows.
class FullUntilMended {
 public:
  FullUntilMended() : fd_(::open("/dev/full", O_WRONLY | O_CLOEXEC)) {
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
  }
  ~FullUntilMended() {
    for (const int fd : {fd_, pipe_[0], pipe_[1]}) ::close(fd);
  }
  FullUntilMended(const FullUntilMended&) = delete;
  FullUntilMended& operator=(const FullUntilMended&) = delete;

  int fd() const { return fd_; }
  void mend() { ::dup2(pipe_[1], fd_); }
  std::string written() { return drained(pipe_[0]); }

 private:
  int fd_;
  int pipe_[2] = {-1, -1};
};

// What is written to standard error while this lives (a pipe's worth).
class CaughtStandardError {
 public:
  CaughtStandardError() : saved_(::dup(STDERR_FILENO)) {
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) == 0) ::dup2(pipe_[1], STDERR_FILENO);
  }
  ~CaughtStandardError() {
    ::dup2(saved_, STDERR_FILENO);
    for (const int fd : {saved_, pipe_[0], pipe_[1]}) ::close(fd);
  }
  CaughtStandardError(const CaughtStandardError&) = delete;
  CaughtStandardError& operator=(const CaughtStandardError&) = delete;

  std::string text() { return drained(pipe_[0]); }

 private:
  int saved_;
  int pipe_[2] = {-1, -1};
};

}  // namespace quorvex::testing
