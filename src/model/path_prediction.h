// A prediction is a value: the day's 24 hourly MUF figures of a path and
// its great circle, from the case in degrees as the dialogue stores it.
// Radians are the model's own affair. Every face (the screen report, the
// printed copy, predict's CSV and JSON, the batch, the map) reads this.
#pragma once

#include <array>
#include <optional>

#include "model/constants.h"
#include "model/earth_point.h"
#include "numeric/arith.h"

namespace quorvex {

// A path as the case entry takes it: both ends as typed, the date as day
// and month (1 to 12), the smoothed sunspot number.
struct PathInDegrees {
  EarthPoint transmitter;
  EarthPoint receiver;
  Single day = 1;
  Single month = 1;
  Single sunspotNumber = 0;
};

inline constexpr int hoursPerDay = 24;
// MHz for each UTC hour 0..23, as the report prints them before rounding.
using HourlyMuf = std::array<Single, hoursPerDay>;

// The kind of path the great circle found, and the side of true north the
// bearing from the transmitter lies on.
enum class PathKind { general, sameLocation, dueSouth, dueNorth };
enum class BearingSide { east, west };

struct GreatCircle {
  PathKind kind = PathKind::general;
  int bearingDegrees = 0;                // whole degrees; general paths only
  BearingSide side = BearingSide::east;  // general paths only
  int distanceMiles = 0;                 // whole miles; 0 at the same location
};

// Where the arithmetic failed: at an hour (its figure and every later one
// missing; the setting up of the path counts as hour 0), or at the great
// circle, after all 24 figures.
enum class FaultStage { hour, greatCircle };
struct PredictionFault {
  FaultStage stage = FaultStage::hour;
  int hour = 0;  // the hour that failed, at FaultStage::hour
  FatalError error;
};

struct PathPrediction {
  HourlyMuf muf{};                         // 0 from the failed hour on
  std::optional<GreatCircle> greatCircle;  // nothing when the arithmetic failed first
  std::optional<PredictionFault> fault;

  // The hours whose figures stand, from hour 0.
  int hoursComputed() const {
    return fault && fault->stage == FaultStage::hour ? fault->hour : hoursPerDay;
  }
};

// Pure: the same path and constants always give the same value, bit for bit.
PathPrediction predictPath(const PathInDegrees& path, const ModelConstants& constants);

}  // namespace quorvex
