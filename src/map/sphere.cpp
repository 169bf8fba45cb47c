/*
 * Solves triangles on a unit sphere: degrees come in, radians are used inside, degrees go out.
 * pointAlong carries the drawing side, since greatCircleArc and circleAround only choose bearings
 * and distances and call it for each sample. Its pole rule and longitude wrapping therefore hold
 * for sampled lines too. Nothing is kept between calls.
 */
#include "map/sphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/projection.h"

namespace quorvex::map {

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;
double radians(double degrees) { return degrees * radiansPerDegree; }
double degrees(double radians) { return radians / radiansPerDegree; }

}  // namespace

double arcDegrees(GeoPoint from, GeoPoint to) {
  // The haversine, steady for short arcs; clamped for the antipode.
  const double halfLat = radians(to.latitude() - from.latitude()) / 2;
  // The difference is not wrapped, as its half-sine is squared: 170 to -170 gives a half of -170
  // degrees, which squares to the same as 10.
  const double halfLon = radians(to.eastLongitude() - from.eastLongitude()) / 2;
  const double h = std::sin(halfLat) * std::sin(halfLat) +
                   std::cos(radians(from.latitude())) * std::cos(radians(to.latitude())) * std::sin(halfLon) * std::sin(halfLon);
  return degrees(2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0))));
}

double bearingDegrees(GeoPoint from, GeoPoint to) {
  const double lat1 = radians(from.latitude());
  const double lat2 = radians(to.latitude());
  const double dLon = radians(to.eastLongitude() - from.eastLongitude());
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  if (std::fabs(x) < 1e-15 && std::fabs(y) < 1e-15) return 0;
  // atan2 gives -180..180, so a turn is added before the remainder: -90 becomes 270.
  const double bearing = std::fmod(degrees(std::atan2(y, x)) + 360, 360);
  return bearing >= 360 ? 0 : bearing;
}

GeoPoint pointAlong(GeoPoint from, double bearing, double arc) {
  const double lat1 = radians(from.latitude());
  const double theta = radians(bearing);
  const double delta = radians(arc);
  if (std::fabs(from.latitude()) >= 90) {
    // At a pole the general formula divides nothing by nothing; the
    // bearing's rule (see bearingDegrees) gives the meridian directly.
    double reach = std::fmod(std::fmod(arc, 360) + 360, 360);
    // From the north pole an arc of 270 becomes a reach of 90 with the bearing turned by 180; an
    // arc of -10 becomes 350, then 10 the other way.
    if (reach > 180) {  // over the other pole and back up the opposite meridian
      reach = 360 - reach;
      bearing += 180;
    }
    const double lat2 = from.latitude() > 0 ? 90 - reach : -90 + reach;
    const double lon2 = from.latitude() > 0 ? from.eastLongitude() + 180 - bearing : from.eastLongitude() + bearing;
    return GeoPoint::fromEastLongitude(lat2, wrappedLongitude(lon2));
  }
  const double sinLat2 = std::sin(lat1) * std::cos(delta) + std::cos(lat1) * std::sin(delta) * std::cos(theta);
  // Rounding can carry the sine just past 1, where asin would give NaN.
  const double lat2 = std::asin(std::clamp(sinLat2, -1.0, 1.0));
  // atan2 keeps the quadrant, so arcs beyond 90 degrees come out on the right side.
  const double dLon = std::atan2(std::sin(theta) * std::sin(delta) * std::cos(lat1),
                                 std::cos(delta) - std::sin(lat1) * sinLat2);
  return GeoPoint::fromEastLongitude(degrees(lat2), wrappedLongitude(from.eastLongitude() + degrees(dLon)));
}

std::vector<GeoPoint> greatCircleArc(GeoPoint from, double bearing, double startArc, double endArc,
                                   double step) {
  // `step` must be above zero. From 0 to 25 by 10 takes 3 steps, hence 4 points; equal ends still
  // give two points.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(endArc - startArc) / step)));
  std::vector<GeoPoint> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    // Worked out from i each time, so rounding does not add up along the arc; the end may also lie
    // below the start.
    points.push_back(pointAlong(from, bearing, startArc + (endArc - startArc) * i / steps));
  }
  return points;
}

std::vector<GeoPoint> circleAround(GeoPoint centre, double radius, double step) {
  const int steps = std::max(3, static_cast<int>(std::ceil(360 / step)));
  std::vector<GeoPoint> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  // The remainder sends the last i back to bearing 0, so the closing point equals the first
  // exactly.
  for (int i = 0; i <= steps; ++i) points.push_back(pointAlong(centre, 360.0 * (i % steps) / steps, radius));
  return points;
}

}  // namespace quorvex::map
