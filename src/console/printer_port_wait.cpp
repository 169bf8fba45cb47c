#include "console/printer_port_wait.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

#include "console/signals.h"

namespace quorvex::printer_wait {

namespace {

// Polls `fd` (or nothing, when -1) beside the signal notices for at most
// `ms`; serves the signals that came. The revents of `fd`.
short pollWithSignals(int fd, short events, int ms, Clock::time_point& deadline) {
  pollfd fds[2] = {{fd, events, 0}, {signalNoticeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, 2, ms);
  if (ready <= 0) return 0;
  if (fds[1].revents & POLLIN) {
    const auto before = Clock::now();
    serveSignals();  // may end the program, or stop it until continued
    deadline += Clock::now() - before;
    // A notice nobody takes must not turn the wait into a spin.
    pollfd notice{fds[1].fd, POLLIN, 0};
    if (::poll(&notice, 1, 0) > 0) {
      ::poll(fds, 1, ms);
    }
  }
  return fds[0].revents;
}

}  // namespace

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Rounded up, so that a wait never ends just before its deadline.
  return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

short waitFor(int fd, short events, Clock::time_point& deadline) {
  return pollWithSignals(fd, events, millisecondsLeft(deadline), deadline);
}

void nap(std::chrono::milliseconds duration, Clock::time_point& deadline) {
  const auto end = std::min(Clock::now() + duration, deadline);
  while (Clock::now() < end) {
    pollWithSignals(-1, 0, millisecondsLeft(end), deadline);
  }
}

}  // namespace quorvex::printer_wait
