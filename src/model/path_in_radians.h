// The case as the model's stages read it: the coordinates in radians.
// Only the model and its tests see it; everything else gives degrees.
#pragma once

#include "model/path_prediction.h"

namespace quorvex {

// Latitude north positive, longitude west positive, each stored as a
// single from the degrees.
struct PathInRadians {
  Single txLat = 0;
  Single txLon = 0;
  Single rxLat = 0;
  Single rxLon = 0;
  Single day = 0;
  Single month = 0;
  Single sunspotNumber = 0;
};

PathInRadians inRadians(const PathInDegrees& path, const ModelConstants& constants);

}  // namespace quorvex
