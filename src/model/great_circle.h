// The great-circle bearing from the first end of the path to the second and
// the distance between them.
#pragma once

#include "model/path_in_radians.h"

namespace quorvex {

// Reads the case's coordinates (radians). The same location gives only its
// kind; a path along one meridian its kind and distance; every other path
// the bearing and its side as well.
GreatCircle computeGreatCircle(const PathInRadians& pathCase, const ModelConstants& constants);

}  // namespace quorvex
