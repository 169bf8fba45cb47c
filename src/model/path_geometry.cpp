/*
 * Turns a great circle already computed from the transmitter into azimuths and distances for both
 * ways round. The short path's azimuth at the receiver comes from running the same calculation
 * with the ends swapped, or from a spherical formula when that run raises a FatalError. The long
 * path is then derived from the short one, so the short path has to be filled in first.
 */
#include "model/path_geometry.h"

#include <cmath>

#include "model/great_circle.h"
#include "model/path_in_radians.h"

namespace quorvex {

namespace {

long kilometresOf(int miles) { return std::lround(miles * kilometresPerMile); }

// Clockwise from north at the great circle's first end, or nothing at one point.
std::optional<int> azimuthOf(const GreatCircle& greatCircle) {
  // Only a general path has a bearing and side to read, so the other kinds are answered before
  // those fields are touched.
  switch (greatCircle.kind) {
    case PathKind::sameLocation: return std::nullopt;
    case PathKind::dueNorth: return 0;
    case PathKind::dueSouth: return 180;
    case PathKind::general: break;
  }
  return azimuthOf(greatCircle.bearingDegrees, greatCircle.side);
}

// The azimuth at the receiver toward the transmitter, from the exact
// spherical formula, where the report's arithmetic fails from that end.
int azimuthBackFromFormula(const PathInDegrees& path) {
  constexpr long double degree = 3.14159265358979323846264338327950288L / 180;
  const long double fromLat = path.receiver.latitude() * degree;
  const long double toLat = path.transmitter.latitude() * degree;
  // Target minus start in east longitude, so a transmitter to the east gives a positive angle.
  // Only its sine and cosine are used, so a difference beyond 180 degrees needs no wrapping.
  const long double lonDifference =
      (static_cast<long double>(path.transmitter.eastLongitude()) - path.receiver.eastLongitude()) *
      degree;
  const long double y = std::sin(lonDifference) * std::cos(toLat);
  const long double x = std::cos(fromLat) * std::sin(toLat) -
                        std::sin(fromLat) * std::cos(toLat) * std::cos(lonDifference);
  const long whole = std::lround(std::atan2(y, x) / degree);
  // atan2 gives -180 to 180 degrees, so -90 becomes 270 here.
  return static_cast<int>(((whole % 360) + 360) % 360);
}

std::optional<int> turnedRound(std::optional<int> azimuth) {
  if (!azimuth) return std::nullopt;
  return (*azimuth + 180) % 360;
}

}  // namespace

int azimuthOf(int bearingDegrees, BearingSide side) {
  // 56 west becomes -56 and then 304; a single remainder would keep the minus sign.
  const int clockwise = side == BearingSide::east ? bearingDegrees : -bearingDegrees;
  return ((clockwise % 360) + 360) % 360;
}

PathGeometry pathGeometry(const PathInDegrees& path, const GreatCircle& greatCircle,
                          const ModelConstants& constants) {
  PathGeometry geometry;
  WayRound& shortPath = geometry.shortPath;
  shortPath.azimuthFromTransmitter = azimuthOf(greatCircle);
  if (greatCircle.kind != PathKind::sameLocation) {
    PathInDegrees reversed = path;
    reversed.transmitter = path.receiver;
    reversed.receiver = path.transmitter;
    try {
      shortPath.azimuthFromReceiver = azimuthOf(computeGreatCircle(inRadians(reversed, constants), constants));
    } catch (const FatalError&) {
      shortPath.azimuthFromReceiver = azimuthBackFromFormula(path);
    }
  }
  shortPath.miles = greatCircle.kind == PathKind::sameLocation ? 0 : greatCircle.distanceMiles;
  shortPath.kilometres = kilometresOf(shortPath.miles);

  WayRound& longPath = geometry.longPath;
  longPath.azimuthFromTransmitter = turnedRound(shortPath.azimuthFromTransmitter);
  longPath.azimuthFromReceiver = turnedRound(shortPath.azimuthFromReceiver);
  // When both ends are one point the short path is 0 miles, which makes this the full 24840.
  longPath.miles = circumferenceMiles - shortPath.miles;
  longPath.kilometres = kilometresOf(longPath.miles);
  return geometry;
}

}  // namespace quorvex
