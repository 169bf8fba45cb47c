// The day's 24 hourly MUF values of one path, for programs that want the
// figures without the console: give the path in degrees, get hours 0..23.
#pragma once

#include <array>

#include "numeric/arith.h"

namespace quorvex {

// A path as the case entry takes it: degrees, latitude north positive,
// longitude west positive; the date as day and month (1 to 12).
struct PathInDegrees {
  Single txLat = 0;
  Single txLon = 0;
  Single rxLat = 0;
  Single rxLon = 0;
  Single day = 1;
  Single month = 1;
  Single sunspotNumber = 0;
};

using HourlyMuf = std::array<Single, 24>;

// The MUF in MHz for each UTC hour 0..23, as the report prints them before
// rounding; the coordinates are converted to radians as the report does.
HourlyMuf hourlyMuf(const PathInDegrees& path);

}  // namespace quorvex
