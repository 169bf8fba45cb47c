// How the Earth lies on the map's plane, the same for the picture and the
// terminal view. The plane is measured in degrees: x from its left edge to
// the right, y from its top edge down, over width() x height(). A picture
// scales it to pixels, the terminal to character cells.
//
// forward() places every point of the Earth; inverse() tells which point of
// the Earth a place of the plane shows, or that it lies outside the
// projected area (beyond the plane's edges, or beyond the rim of a map that
// is not a rectangle).
#pragma once

#include <optional>

#include "model/earth_point.h"

namespace quorvex::map {

// A point of the Earth as the map places it.
using GeoPoint = BasicEarthPoint<double>;

struct PlanePoint {
  double x = 0;  // degrees from the left edge
  double y = 0;  // degrees from the top edge
};

class Projection {
 public:
  enum class Kind {
    // Equirectangular: longitude and latitude as they are, 360 x 180, north
    // up, 180 W at the left edge.
    plateCarree,
  };

  static Projection plateCarree() { return Projection(Kind::plateCarree); }

  Kind kind() const { return kind_; }
  double width() const { return 360; }
  double height() const { return 180; }

  // The place of a point (degrees north and east). Longitudes beyond 180
  // either way wrap onto the map.
  PlanePoint forward(GeoPoint point) const;
  // The point at a place of the plane, longitude from -180 to 180; nothing
  // outside the projected area.
  std::optional<GeoPoint> inverse(PlanePoint place) const;

 private:
  explicit Projection(Kind kind) : kind_(kind) {}
  Kind kind_;
};

// A longitude (degrees east) brought into -180..180, exactly: one beyond 180
// lands in (-180, 180], one below -180 in [-180, 180).
double wrappedLongitude(double lon);

}  // namespace quorvex::map
