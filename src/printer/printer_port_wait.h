// The waits of the printer ports: bounded by a deadline, so that a printer
// that does not answer ends in "Device timeout" rather than a hang, and
// open to the signals the terminal answers, so that Ctrl-C or SIGTERM act
// at once. A stop (Ctrl-Z) moves the deadline on by the time stopped: the
// wait resumes with the time it had left. The screen's notice of a long
// wait (wait_notice.h) runs when it asks to.
#pragma once

#include <chrono>
#include <functional>

namespace quorvex::printer_wait {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline);

// A descriptor to empty whenever it has something while a wait lasts (a
// command's standard error, which must never fill and block it).
// `read` sets `*fd` to -1 once the descriptor is at its end and closed.
struct Drain {
  const int* fd = nullptr;
  std::function<void()> read;
};

// Waits until `fd` has one of `events` or the deadline passes; returns the
// events that came (0 at the deadline, or when a signal was served).
short waitFor(int fd, short events, Clock::time_point& deadline, const Drain* drain = nullptr);

// A short pause between two looks at a device that cannot be waited on.
void nap(std::chrono::milliseconds duration, Clock::time_point& deadline,
         const Drain* drain = nullptr);

}  // namespace quorvex::printer_wait
