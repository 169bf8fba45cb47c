// The day's 24 hourly MUF values of one path, for programs that want the
// figures without the console: give the path in degrees, get hours 0..23.
#pragma once

#include <array>

#include "model/earth_point.h"

namespace quorvex {

// A path as the case entry takes it: both ends as typed, the date as day
// and month (1 to 12).
struct PathInDegrees {
  EarthPoint transmitter;
  EarthPoint receiver;
  Single day = 1;
  Single month = 1;
  Single sunspotNumber = 0;
};

using HourlyMuf = std::array<Single, 24>;

// The MUF in MHz for each UTC hour 0..23, as the report prints them before
// rounding; the coordinates are converted to radians as the report does.
HourlyMuf hourlyMuf(const PathInDegrees& path);

}  // namespace quorvex
