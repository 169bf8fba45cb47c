#include "forecast/model_limits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bands/amateur_bands.h"
#include "model/muf_constants.h"
#include "sun/solar_position.h"

namespace quorvex {

long hopChangeKilometres() {
  const long double degrees = 180.0L / std::numbers::pi_v<long double> / mufConstant::hopsPerRadian;
  return std::lround(degrees * (static_cast<long double>(circumferenceMiles) / 360) * kilometresPerMile);
}

namespace {

struct Vector {
  long double x, y, z;
};

// Points along the path: enough that "most of" does not hang on one point.
constexpr int pathPoints = 21;

constexpr long double radiansPerDegree = std::numbers::pi_v<long double> / 180;

Vector unitAt(long double latDeg, long double lonEastDeg) {
  const long double lat = latDeg * radiansPerDegree;
  const long double lon = lonEastDeg * radiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

Vector unitOf(const EarthPoint& point) {
  return unitAt(static_cast<long double>(point.latitude()), static_cast<long double>(point.eastLongitude()));
}

// The points along the short path as unit vectors; from one point to
// itself or to its antipode, whose great circle is none, the two ends.
std::vector<Vector> pointsAlong(const EarthPoint& from, const EarthPoint& to) {
  const Vector a = unitOf(from);
  const Vector b = unitOf(to);
  const long double angle = std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0L, 1.0L));
  const long double sine = std::sin(angle);
  if (sine < 1e-9L) return {a, b};
  std::vector<Vector> points;
  for (int i = 0; i < pathPoints; ++i) {
    const long double t = static_cast<long double>(i) / (pathPoints - 1);
    const long double wa = std::sin((1 - t) * angle) / sine;
    const long double wb = std::sin(t * angle) / sine;
    points.push_back({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
  }
  return points;
}

// The sun's centre is above a point's horizon when the point is on the
// subsolar point's side of the Earth.
bool sunUpAlongMost(const std::vector<Vector>& points, const CalendarDate& date, int hour) {
  const sun::SolarPosition sun = sun::solarPosition(date, 60 * hour + 30);
  const Vector s = unitAt(sun.subsolarLatDeg, sun.subsolarLonDeg);
  std::size_t up = 0;
  for (const Vector& p : points) up += p.x * s.x + p.y * s.y + p.z * s.z > 0 ? 1 : 0;
  return 2 * up > points.size();
}

}  // namespace

bool sunUpAlongMostOfPath(const EarthPoint& from, const EarthPoint& to, const CalendarDate& date, int hour) {
  return sunUpAlongMost(pointsAlong(from, to), date, hour);
}

ModelLimits modelLimits(const Case& c, const CalendarDate& date, const Forecast& forecast) {
  ModelLimits limits;
  const std::optional<PathGeometry>& geometry = forecast.geometry();
  if (!geometry || forecast.sameLocation()) return limits;
  const long kilometres = geometry->shortPath.kilometres;
  limits.nearHopChange = std::labs(kilometres - hopChangeKilometres()) <= hopChangeMarginKilometres;
  if (kilometres > absorptionPathKilometres) {
    const std::vector<Vector> points = pointsAlong(c.transmitter, c.receiver);
    for (int hour = 0; hour < hoursPerDay && !limits.lowBandsOpenInDaylight; ++hour) {
      const std::optional<int> highest = forecast.highestBand(static_cast<std::size_t>(hour));
      // Every band up to the highest is open, so 80 m is whenever any is.
      if (highest && sunUpAlongMost(points, date, hour)) {
        limits.lowBandsOpenInDaylight = true;
      }
    }
  }
  return limits;
}

}  // namespace quorvex
