#include "map/projection.h"

#include <cmath>

#include "map/sphere.h"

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

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180;

}  // namespace

PlanePoint Projection::forward(GeoPoint point) const {
  if (kind_ == Kind::plateCarree) return PlanePoint{wrappedLongitude(point.eastLongitude()) + 180, 90 - point.latitude()};
  const double arc = arcDegrees(centre_, point);
  const double bearing = bearingDegrees(centre_, point) * radiansPerDegree;
  return PlanePoint{rimRadius + arc * std::sin(bearing), rimRadius - arc * std::cos(bearing)};
}

std::optional<GeoPoint> Projection::inverse(PlanePoint place) const {
  // Written so that a place that is not a number lies outside too.
  if (!(place.x >= 0 && place.x <= width() && place.y >= 0 && place.y <= height())) {
    return std::nullopt;
  }
  if (kind_ == Kind::plateCarree) return GeoPoint::fromEastLongitude(90 - place.y, -180 + place.x);
  const double east = place.x - rimRadius;
  const double north = rimRadius - place.y;
  const double arc = std::hypot(east, north);
  if (!(arc <= rimRadius)) return std::nullopt;
  const double bearing = std::atan2(east, north) / radiansPerDegree;
  return pointAlong(centre_, bearing, arc);
}

namespace {

double planeDistance(PlanePoint a, PlanePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point halfway along the great circle between two points.
GeoPoint midpoint(GeoPoint a, GeoPoint b) {
  return pointAlong(a, bearingDegrees(a, b), arcDegrees(a, b) / 2);
}

// Adds the step from a to b to `lines`, halving it along its great circle
// until each piece is short on the plane; a piece that stays long however
// short it gets on the Earth jumps across the rim, and the line is cut there.
void followStep(const Projection& projection, GeoPoint a, PlanePoint pa, GeoPoint b, PlanePoint pb,
                double planeStep, int depth, std::vector<std::vector<PlanePoint>>& lines) {
  if (planeDistance(pa, pb) <= planeStep) {
    lines.back().push_back(pb);
    return;
  }
  if (depth == 0 || arcDegrees(a, b) < 1e-6) {
    lines.emplace_back(1, pb);
    return;
  }
  const GeoPoint m = midpoint(a, b);
  const PlanePoint pm = projection.forward(m);
  followStep(projection, a, pa, m, pm, planeStep, depth - 1, lines);
  followStep(projection, m, pm, b, pb, planeStep, depth - 1, lines);
}

}  // namespace

std::vector<std::vector<PlanePoint>> planeLines(const Projection& projection,
                                                const std::vector<GeoPoint>& line, double planeStep) {
  std::vector<std::vector<PlanePoint>> lines;
  if (line.empty()) return lines;
  lines.emplace_back(1, projection.forward(line.front()));
  for (std::size_t i = 1; i < line.size(); ++i) {
    const GeoPoint a = line[i - 1];
    const GeoPoint b = line[i];
    if (projection.kind() == Projection::Kind::plateCarree) {
      const double lonA = wrappedLongitude(a.eastLongitude());
      double lonB = wrappedLongitude(b.eastLongitude());
      if (std::fabs(lonB - lonA) <= 180) {
        lines.back().push_back(projection.forward(b));
        continue;
      }
      // Across the date line: to the edge on this side, on from the other.
      lonB += lonA > 0 ? 360 : -360;
      const double edge = lonA > 0 ? 180 : -180;
      const double lat = a.latitude() + (b.latitude() - a.latitude()) * (edge - lonA) / (lonB - lonA);
      lines.back().push_back(PlanePoint{edge + 180, 90 - lat});
      lines.push_back({PlanePoint{180 - edge, 90 - lat}, projection.forward(b)});
      continue;
    }
    followStep(projection, a, projection.forward(a), b, projection.forward(b), planeStep, 40, lines);
  }
  // A cut right at a line's end leaves a piece of one point: nothing to draw.
  std::erase_if(lines, [](const std::vector<PlanePoint>& piece) { return piece.size() < 2; });
  return lines;
}

}  // namespace quorvex::map
