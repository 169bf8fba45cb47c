// The prediction case and the results of the calculations on it.
#pragma once

#include <string>

#include "numeric/arith.h"

namespace quorvex {

// The one prediction case. The dialogues fill it in degrees; the screen
// report converts the four coordinates to radians in place before the
// calculations read them. Latitude north positive, longitude west positive.
struct PathCase {
  Single pathChoice = 0;
  std::string txLabel;
  std::string rxLabel;
  Single txLat = 0;
  Single txLon = 0;
  Single rxLat = 0;
  Single rxLon = 0;
  Single day = 0;
  Single month = 0;
  Single sunspotNumber = 0;
  Single solarFlux = 0;
  bool hardcopy = false;  // the printed copy as well
  bool flagOn = false;    // hours below flagFrequency marked apart
  Single flagFrequency = 0;
};

// Bearing and distance of the current case. Fields that a kind of path does
// not compute keep their earlier values; the report never prints them then.
enum class PathKind { general, sameLocation, dueSouth, dueNorth };

struct GreatCircleResult {
  PathKind pathKind = PathKind::general;
  Single bearingDegrees = 0;
  std::string bearingSide;
  Single distanceMiles = 0;
};

// The start-up constants the calculations read, each stored as a single.
struct ModelConstants {
  Single pi = 0;
  Single degToRad = 0;
  Single twoPi = 0;
  Single halfPi = 0;
};

// pi is one step above the single nearest to pi; the others derive from it.
ModelConstants startUpModelConstants();

// Converts the case's four coordinates from degrees, as the dialogues take
// them, to radians in place, each stored as a single: the calculations
// read them so.
void convertToRadians(PathCase& pathCase, const ModelConstants& constants);

}  // namespace quorvex
