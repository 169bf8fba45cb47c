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
#include <vector>

#include "map/world.h"

namespace quorvex::map {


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
    // Azimuthal equidistant, centred on a point: each point as far from the
    // centre as its great-circle arc and in the direction of its bearing,
    // north up at the centre. The whole Earth is a disc of radius 180
    // (degrees of arc) in a square of 360 x 360; its rim is the centre's
    // antipode.
    azimuthal,
  };

  static Projection plateCarree() { return Projection(Kind::plateCarree, GeoPoint{}); }
  static Projection azimuthal(GeoPoint centre) { return Projection(Kind::azimuthal, centre); }

  Kind kind() const { return kind_; }
  // The azimuthal map's centre.
  GeoPoint centre() const { return centre_; }
  double width() const { return 360; }
  double height() const { return kind_ == Kind::azimuthal ? 360 : 180; }
  // The disc's radius on an azimuthal map, the plane's centre at (r, r).
  static constexpr double rimRadius = 180;

  // The place of a point (degrees north and east). Longitudes beyond 180
  // either way wrap onto the map.
  PlanePoint forward(GeoPoint point) const;
  // The point at a place of the plane, longitude from -180 to 180; nothing
  // outside the projected area.
  std::optional<GeoPoint> inverse(PlanePoint place) const;

 private:
  Projection(Kind kind, GeoPoint centre) : kind_(kind), centre_(centre) {}
  Kind kind_;
  GeoPoint centre_;
};

// A longitude (degrees east) brought into -180..180, exactly: one beyond 180
// lands in (-180, 180], one below -180 in [-180, 180).
double wrappedLongitude(double lon);

// A line of the Earth (points joined by short straight steps in longitude
// and latitude, as coastlines are, or points of a great circle) as lines of
// the plane, cut where it leaves the map at one edge to come back at
// another: at the date line of a plate carree, and at the rim of an
// azimuthal map, where a line passes the antipode. On an azimuthal map each
// step is followed along its great circle, in pieces no longer than
// `planeStep` on the plane, so that lines curve as they should.
std::vector<std::vector<PlanePoint>> planeLines(const Projection& projection,
                                                const std::vector<GeoPoint>& line,
                                                double planeStep = 2);

}  // namespace quorvex::map
