#include "console/printer_port_wait.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace quorvex::printer_wait {

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Rounded up, so that a wait never ends just before its deadline.
  return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

short waitFor(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  const int ready = ::poll(&p, 1, millisecondsLeft(deadline));
  return ready > 0 ? p.revents : 0;
}

void nap(std::chrono::milliseconds duration, Clock::time_point deadline) {
  const int ms = std::min(static_cast<int>(duration.count()), millisecondsLeft(deadline));
  ::poll(nullptr, 0, ms);
}

}  // namespace quorvex::printer_wait
