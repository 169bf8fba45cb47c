#include "io/pipe_backend.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "io/closed_output.h"

namespace quorvex {

namespace {

// The transcript is sent before every read that would block, and whenever
// this much has gathered: a long session with all its input at hand (a
// file, or a full pipe) would otherwise hold many cases' rows at once.
constexpr std::size_t sendThreshold = 32 * 1024;

// A descriptor may be non-blocking when the program shares it with a parent
// that set it so; "not now" then means wait, as a blocking one would.
void awaitReady(int fd, short events) {
  pollfd p{fd, events, 0};
  ::poll(&p, 1, -1);
}

}  // namespace

void PipeDisplay::rowLeaving(const Row& row) {
  TranscriptDisplay::rowLeaving(row);
  if (text().size() >= sendThreshold) flush();
}

void PipeDisplay::finish(const Screen& screen) {
  TranscriptDisplay::finish(screen);
  flush();
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      awaitReady(fd, POLLOUT);  // a reader that goes away wakes it with an error
      continue;
    }
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void writeFatalLineToStandardError(std::string_view line) {
  writeAll(STDERR_FILENO, "quorvex: " + std::string(line) + "\n");
}

void PipeDisplay::flush() {
  if (!writeAll(fd_, text())) endIfReaderGone(errno);
  clearText();
}

bool LineSource::fill(const std::function<void()>& beforeWait) {
  if (ended_) return false;
  beforeWait();
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      awaitReady(fd_, POLLIN);
      continue;
    }
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

std::optional<std::string> LineSource::next(const std::function<void()>& beforeWait) {
  // Only the first 255 characters of a line count; a line of any length,
  // even one that never ends, must not make the buffer grow without bound.
  constexpr std::size_t keptBytes = 4 * maxInputLine + 1;
  for (;;) {
    const std::size_t newline = buffer_.find('\n', start_);
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(start_, std::min(newline - start_, keptBytes));
      start_ = newline + 1;
      return line;
    }
    if (buffer_.size() - start_ > 2 * keptBytes) buffer_.resize(start_ + keptBytes);
    if (!fill(beforeWait)) {
      // A last line without its newline still counts.
      if (start_ < buffer_.size()) {
        std::string line = buffer_.substr(start_);
        start_ = buffer_.size();
        return line;
      }
      return std::nullopt;
    }
  }
}

bool LineSource::lineBuffered() const { return buffer_.find('\n', start_) != std::string::npos; }

void LineSource::discardBuffered() {
  buffer_.clear();
  start_ = 0;
}

std::optional<std::string> PipeKeyboard::nextRawLine() {
  return lines_.next([this] { display_.flush(); });
}

void PipeDisplay::fatalReport(std::string_view line) {
  writeFatalLineToStandardError(line);
}

}  // namespace quorvex
