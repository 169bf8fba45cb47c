#include "model/great_circle.h"

#include <algorithm>
#include <cmath>

#include "model/muf_constants.h"

namespace quorvex {

namespace {

using mufConstant::milesPerHalfDegree;
using mufConstant::tinyOffset;

constexpr Extended ext(Single value) { return value; }

// Whole miles for half the central angle in radians.
int milesForHalfAngle(Extended halfAngle, const ModelConstants& constants) {
  return nearest(divide(halfAngle, constants.degToRad) * milesPerHalfDegree);
}

}  // namespace

GreatCircle computeGreatCircle(const PathInRadians& pathCase, const ModelConstants& constants) {
  GreatCircle result;
  const Single txLat = pathCase.txLat;
  const Single rxLat = pathCase.rxLat;
  const Single txLon = pathCase.txLon;
  const Single rxLon = pathCase.rxLon;

  if (txLon == rxLon) {
    if (txLat == rxLat) {
      result.kind = PathKind::sameLocation;
      return result;
    }
    result.kind = txLat > rxLat ? PathKind::dueSouth : PathKind::dueNorth;
    // 69 miles per degree of latitude difference.
    result.distanceMiles =
        nearest(divide(fabsl(ext(txLat) - rxLat), 2 * ext(constants.degToRad)) *
                milesPerHalfDegree);
    return result;
  }

  // Napier's analogies on the triangle of the north pole and the two ends:
  // half the sum and half the difference of the angles at the ends. The tiny
  // offset keeps the divisors away from zero for latitudes of opposite sign.
  result.kind = PathKind::general;
  const Single halfLonCotangent = store(divide(1, tanChecked((ext(txLon) - rxLon) / 2)));
  const Single halfLatDifference = store((ext(rxLat) - txLat) / 2);
  const Single halfLatSum = store((ext(rxLat) + txLat + tinyOffset) / 2);
  Single halfAngleSum = store(atanChecked(
      divide(cosChecked(halfLatDifference), sinChecked(halfLatSum)) * halfLonCotangent));
  const Single halfAngleDifference = store(atanChecked(
      divide(sinChecked(halfLatDifference), cosChecked(halfLatSum)) * halfLonCotangent));
  // South of the equator on balance, the half sum lies in the other quadrant.
  if (ext(txLat) + rxLat < 0) halfAngleSum = store(ext(halfAngleSum) - constants.pi);

  const Single signedBearing =
      nearest(divide(ext(halfAngleSum) - halfAngleDifference, constants.degToRad));
  if (signedBearing >= 0) {
    result.side = BearingSide::east;
    result.bearingDegrees = signedBearing;
  } else {
    result.side = BearingSide::west;
    result.bearingDegrees = -signedBearing;
  }

  if (txLat == rxLat) {
    // On one parallel the analogy's half side reduces to 0/0 (both its
    // numerator and the half difference vanish); the haversine gives the
    // half central angle directly.
    const Extended halfChordSine =
        fabsl(cosChecked(txLat) * sinChecked((ext(txLon) - rxLon) / 2));
    result.distanceMiles = milesForHalfAngle(asinl(std::min(halfChordSine, 1.0L)), constants);
    return result;
  }
  const Extended halfSide =
      atanChecked(divide(tanChecked(halfLatDifference) * sinChecked(halfAngleSum),
                         sinChecked(ext(halfAngleDifference) + tinyOffset)));
  result.distanceMiles = milesForHalfAngle(fabsl(halfSide), constants);
  return result;
}

}  // namespace quorvex
