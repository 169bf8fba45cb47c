// The waits of the printer ports: bounded by a deadline, so that a printer
// that does not answer ends in "Device timeout" rather than a hang.
#pragma once

#include <chrono>

namespace quorvex::printer_wait {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline);

// Waits until `fd` has one of `events` or the deadline passes; returns the
// events that came (0 at the deadline, or when the wait was cut short).
short waitFor(int fd, short events, Clock::time_point deadline);

// A short pause between two looks at a device that cannot be waited on.
void nap(std::chrono::milliseconds duration, Clock::time_point deadline);

}  // namespace quorvex::printer_wait
