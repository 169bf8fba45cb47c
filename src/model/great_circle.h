// The great-circle bearing from the first end of the path to the second and
// the distance between them.
#pragma once

#include "model/path_case.h"

namespace quorvex {

// Reads the case's coordinates (radians) and fills the result. The fields a
// kind of path does not compute keep their earlier values: the same location
// sets only pathKind; a path along one meridian sets pathKind and
// distanceMiles; every other path sets all four.
void computeGreatCircle(const PathCase& pathCase, const ModelConstants& constants,
                        GreatCircleResult& result);

}  // namespace quorvex
