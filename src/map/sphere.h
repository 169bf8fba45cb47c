// Great circles on the sphere the report measures paths on (69 statute
// miles to the degree of arc): distances, bearings, the point a bearing and
// a distance reach, and circles around a point, sampled for drawing. Pure.
// The figures the map's words give of a path are the model's own
// (model/path_geometry, through map/map_text's pathTo), not these.
#pragma once

#include <vector>

#include "map/world.h"

namespace quorvex::map {

// Kilometres in a degree of great-circle arc: 69 statute miles, as the
// report's distances have it.
inline constexpr double kmPerDegree = 69 * 1.609344;

// The arc between two points, degrees, 0..180.
double arcDegrees(GeoPoint from, GeoPoint to);

// The bearing from `from` towards `to` at `from`, degrees clockwise from
// true north, 0 <= bearing < 360. Where there is no one direction (the same
// point, the antipode) it is 0. From a pole every direction is south: the
// bearing is then counted as if the pole's north were the meridian of
// `from.eastLongitude()` continued over it, so the meridian itself lies at 180.
double bearingDegrees(GeoPoint from, GeoPoint to);

// The point reached from `from` going `arc` degrees along the great circle
// that leaves it at `bearing`; longitude in -180..180.
GeoPoint pointAlong(GeoPoint from, double bearing, double arc);

// Points of that great circle from `startArc` to `endArc` degrees out, at
// most `step` degrees apart, both ends included.
std::vector<GeoPoint> greatCircleArc(GeoPoint from, double bearing, double startArc, double endArc,
                                   double step);

// The circle of all points `radius` degrees from `centre`, closed (the first
// point repeated last), at most `step` degrees of bearing apart.
std::vector<GeoPoint> circleAround(GeoPoint centre, double radius, double step);

}  // namespace quorvex::map
