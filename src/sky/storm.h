// A geomagnetic storm as the outputs say it: the planetary K index of the
// last 12 hours at 5 or more, and a path disturbed by it where its short
// great circle passes above 60 degrees geomagnetic latitude, towards the
// auroral zones. Pure.
#pragma once

#include <optional>
#include <string>

#include "model/earth_point.h"
#include "sky/feeds.h"

namespace quorvex::sky {

// Kp 5 (G1, a minor storm) and more, in thirds.
inline constexpr int stormKpThirds = 15;

bool isStorm(const KpReading& kp);

// A path's exposure to the last 12 hours' highest Kp.
struct PathStorm {
  KpReading kp;
  Single highestLatitude = 0;  // the highest geomagnetic latitude along the short path, 0 to 90
  bool storm = false;          // Kp 5 or more
  bool disturbed = false;      // a storm, and the path above 60 degrees geomagnetic
};

PathStorm pathStorm(const KpReading& kp, EarthPoint from, EarthPoint to);

// "6.00", as `solar show` writes a Kp.
std::string kpText(const KpReading& kp);

// The heading's lines: "Geomagnetic storm: Kp 6.00 at 2026-07-14 21:00
// UTC, the last 12 hours' highest." and, with `path`, whether the path is
// disturbed. Nothing below a storm.
std::string stormLine(const KpReading& kp);
// Its words alone: "Kp 6.00 at 2026-07-14 21:00 UTC, the last 12 hours' highest".
std::string stormWhat(const KpReading& kp);
std::string disturbedLine(const PathStorm& path);

}  // namespace quorvex::sky
