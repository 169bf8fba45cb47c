/*
 * Sends bytes to the printer through a non-blocking descriptor that the first write opens, with
 * waits bounded by a deadline. Opening and writing each set their own deadline from the timeout,
 * and a failure that is not retried goes to raiseFatal with a device message. The descriptor is -1
 * while closed, which tells write() to open it and close() to do nothing.
 */
#include "console/printer_port.h"
#include "console/messages.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>

#include "numeric/arith.h"

namespace quorvex {

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down: 0.6 ms left gives 0, which the callers take as expired.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

std::string_view printerErrorMessage(int error) {
  switch (error) {
    case ENOSPC: return message::outOfPaper;
    case EIO: return message::deviceFault;
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT: return message::deviceTimeout;
    default: return message::deviceIoError;
  }
}

PrinterPort::PrinterPort(std::string path, bool named, std::chrono::milliseconds timeout)
    : path_(std::move(path)), named_(named), timeout_(timeout) {}

PrinterPort PrinterPort::fromEnvironment() {
  const char* named = std::getenv(printerVariable);
  if (named && *named) return PrinterPort(named, true);
  return PrinterPort(defaultPrinterPath, false);
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
PrinterPort::PrinterPort(PrinterPort&& other) noexcept
    : path_(std::move(other.path_)), named_(other.named_), timeout_(other.timeout_),
      fd_(std::exchange(other.fd_, -1)) {}

PrinterPort::~PrinterPort() { close(); }

void PrinterPort::open() {
  // Never truncate: a file keeps earlier printouts; a device is not created.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const bool underDev = path_.rfind("/dev/", 0) == 0;
  // A mistyped name under /dev must fail to open, not become an ordinary file that swallows the
  // printout.
  if (named_ && !underDev) flags |= O_CREAT;
  const auto deadline = Clock::now() + timeout_;
  for (;;) {
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ >= 0) return;
    if (errno == EINTR) continue;
    // A FIFO without a reader yet: wait for one, up to the timeout.
    if (errno == ENXIO && millisecondsLeft(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    if (errno == ENXIO) raiseFatal(message::deviceTimeout);
    raiseFatal(message::deviceUnavailable);
  }
}

void PrinterPort::write(std::string_view bytes) {
  if (fd_ < 0) open();
  // One deadline for the whole call, not renewed when some bytes go out.
  const auto deadline = Clock::now() + timeout_;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      // A write may be partial: of 100 bytes with 60 taken, the next try sends the 40 from offset
      // 60.
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) raiseFatal(printerErrorMessage(errno));
    // The device takes nothing now: wait for it, but not for ever.
    const int wait = millisecondsLeft(deadline);
    if (wait == 0) raiseFatal(message::deviceTimeout);
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, wait);
    // An interrupted poll goes round again with only the time still left.
    if (ready < 0 && errno != EINTR) raiseFatal(message::deviceIoError);
    if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) raiseFatal(message::deviceIoError);
  }
}

void PrinterPort::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace quorvex
