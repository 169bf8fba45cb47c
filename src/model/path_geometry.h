// Both ways round the Earth between a path's ends: the short path, whose
// bearing and distance the report prints, and the long path the other way.
// On the report's own sphere (69 miles a degree), so that the short path's
// miles are the report's and the long path is the circumference less them.
#pragma once

#include <optional>

#include "model/path_prediction.h"

namespace quorvex {

// 360 degrees at 69 miles a degree.
inline constexpr int circumferenceMiles = 24840;
inline constexpr double kilometresPerMile = 1.609344;

struct WayRound {
  // Clockwise from true north, 0..359 whole degrees, at each end; nothing
  // only when both ends are one point.
  std::optional<int> azimuthFromTransmitter;
  std::optional<int> azimuthFromReceiver;
  int miles = 0;
  long kilometres = 0;  // the miles converted, to whole kilometres
};

struct PathGeometry {
  WayRound shortPath;
  WayRound longPath;
};

// A bearing as the report says it ("56 degrees east", "217 degrees west" of
// true north) clockwise from north, 0..359.
int azimuthOf(int bearingDegrees, BearingSide side);

// The geometry of `path`, whose great circle (from predictPath) is
// `greatCircle`. The azimuth from each end is the report's bearing computed
// from that end: due north 0, due south 180, and at the antipode whatever
// the report's arithmetic gives. Pure.
PathGeometry pathGeometry(const PathInDegrees& path, const GreatCircle& greatCircle,
                          const ModelConstants& constants);

}  // namespace quorvex
