#include "map/projection.h"

#include <cmath>

namespace quorvex::map {

double wrappedLongitude(double lon) {
  if (lon >= -180 && lon <= 180) return lon;
  // fmod is exact, and so is each step of 360 after it: the result is the
  // one that taking off (or adding) 360 until it fits would give.
  double rest = std::fmod(lon, 360);
  if (lon > 180) {
    if (rest > 180) rest -= 360;
  } else if (rest < -180) {
    rest += 360;
  }
  return rest;
}

PlanePoint Projection::forward(GeoPoint point) const {
  return PlanePoint{wrappedLongitude(point.eastLongitude()) + 180, 90 - point.latitude()};
}

std::optional<GeoPoint> Projection::inverse(PlanePoint place) const {
  // Written so that a place that is not a number lies outside too.
  if (!(place.x >= 0 && place.x <= width() && place.y >= 0 && place.y <= height())) {
    return std::nullopt;
  }
  return GeoPoint::fromEastLongitude(90 - place.y, -180 + place.x);
}

}  // namespace quorvex::map
