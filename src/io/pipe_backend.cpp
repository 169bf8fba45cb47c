#include "io/pipe_backend.h"

#include "io/closed_output.h"
#include "io/signals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace quorvex {

namespace {

// The transcript is sent before every read that would block, and whenever
// this much has gathered: a long session with all its input at hand (a
// file, or a full pipe) would otherwise hold many cases' rows at once.
constexpr std::size_t sendThreshold = 32 * 1024;

// A descriptor may be non-blocking when the program shares it with a parent
// that set it so; "not now" then means wait, as a blocking one would. With
// `serving`, the signals noted meanwhile are served (which may end the
// program). At most `ms` (-1: no limit); false when the time is up.
bool awaitReady(int fd, short events, int ms = -1, bool serving = false) {
  for (;;) {
    pollfd p[2] = {{fd, events, 0}, {serving ? signalNoticeFd() : -1, POLLIN, 0}};
    const int ready = ::poll(p, 2, ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    if (ready < 0 || !(p[1].revents & POLLIN)) return true;  // the next call says what came
    serveSignals();
    // A notice nobody takes must not turn the wait into a spin.
    pollfd notice{p[1].fd, POLLIN, 0};
    if (::poll(&notice, 1, 0) > 0) return ::poll(p, 1, ms) != 0;
  }
}

// Where signals are caught, a read or write that would block waits here
// first, so that they are served while it does.
void awaitReadyServingSignals(int fd, short events) {
  if (signalNoticeFd() >= 0) awaitReady(fd, events, -1, true);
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

void PipeDisplay::finishOnSignal(const Screen& screen) {
  TranscriptDisplay::finish(screen);
  send(static_cast<int>(lastWordsPatience.count()));
}

int writeAll(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      awaitReady(fd, POLLOUT);  // a reader that goes away wakes it with an error
      continue;
    }
    if (n < 0) return errno;
    if (n == 0) return EIO;  // a device that takes nothing more
    sent += static_cast<std::size_t>(n);
  }
  return 0;
}

int writeAllWithin(int fd, std::string_view bytes, int patienceMs) {
  std::size_t sent = 0;
  while (sent < bytes.size() && awaitReady(fd, POLLOUT, patienceMs)) {
    // A pipe with room takes this much without blocking.
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, PIPE_BUF);
    const ssize_t n = ::write(fd, bytes.data() + sent, chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    sent += static_cast<std::size_t>(n);
  }
  return 0;
}

void writeFatalLineToStandardError(std::string_view line) {
  writeAll(STDERR_FILENO, "quorvex: " + std::string(line) + "\n");
}

void transcriptWriteFailed(int error, bool duringLastWords) {
  if (error == EPIPE) {
    if (!duringLastWords) endForClosedOutput();
    return;
  }
  writeFatalLineToStandardError(std::string("standard output: ") + std::strerror(error));
}

void PipeDisplay::flush() { send(-1); }

void PipeDisplay::send(int patienceMs) {
  if (lost_) {
    // What follows the loss is dropped as it comes.
  } else if (patienceMs >= 0) {
    if (const int error = writeAllWithin(fd_, std::string_view(text()).substr(sent_), patienceMs)) {
      lost_ = true;
      transcriptWriteFailed(error, true);
    }
  } else {
    // A signal served while this waits sends the rest itself (its last
    // words) and ends the program: what has gone is counted as it goes.
    const std::string& bytes = text();
    while (sent_ < bytes.size()) {
      awaitReadyServingSignals(fd_, POLLOUT);
      const ssize_t n = ::write(fd_, bytes.data() + sent_, bytes.size() - sent_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        awaitReady(fd_, POLLOUT, -1, true);
        continue;
      }
      if (n <= 0) {
        const int error = n < 0 ? errno : EIO;
        lost_ = true;
        // A reader that has gone away ends the run, as it ends `cat`.
        transcriptWriteFailed(error);
        break;
      }
      sent_ += static_cast<std::size_t>(n);
    }
  }
  sent_ = 0;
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
    awaitReadyServingSignals(fd_, POLLIN);
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      awaitReady(fd_, POLLIN, -1, true);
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
