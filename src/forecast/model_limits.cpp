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

// In double: the test is which side of a plane a point lies, far from
// needing the model's extended precision.
struct Vector {
  double x, y, z;
};

// Points along the path: enough that "most of" does not hang on one point.
constexpr int pathPoints = 21;

constexpr double radiansPerDegree = std::numbers::pi / 180;

Vector unitAt(double latDeg, double lonEastDeg) {
  const double lat = latDeg * radiansPerDegree;
  const double lon = lonEastDeg * radiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

Vector unitOf(const EarthPoint& point) {
  return unitAt(static_cast<double>(point.latitude()), static_cast<double>(point.eastLongitude()));
}

// The points along the short path as unit vectors; from one point to
// itself or to its antipode, whose great circle is none, the two ends.
std::vector<Vector> pointsAlong(const EarthPoint& from, const EarthPoint& to) {
  const Vector a = unitOf(from);
  const Vector b = unitOf(to);
  const double angle = std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0));
  const double sine = std::sin(angle);
  if (sine < 1e-9) return {a, b};
  std::vector<Vector> points;
  points.reserve(pathPoints);
  for (int i = 0; i < pathPoints; ++i) {
    const double t = static_cast<double>(i) / (pathPoints - 1);
    const double wa = std::sin((1 - t) * angle) / sine;
    const double wb = std::sin(t * angle) / sine;
    points.push_back({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
  }
  return points;
}

// The sun's centre is above a point's horizon when the point is on the
// subsolar point's side of the Earth. Over one day the declination and the
// equation of time barely move, so the noon's serve every hour: the
// subsolar point turns 15 degrees west an hour.
class DaySun {
 public:
  explicit DaySun(const CalendarDate& date) : noon_(sun::solarPosition(date, 12 * 60)) {}
  bool upAlongMost(const std::vector<Vector>& points, int hour) const {
    const double minutes = 60.0 * hour + 30;
    const double lon = -(minutes - 720 + static_cast<double>(noon_.equationOfTimeMin)) / 4;
    const Vector s = unitAt(noon_.subsolarLatDeg, lon);
    std::size_t up = 0;
    for (const Vector& p : points) up += p.x * s.x + p.y * s.y + p.z * s.z > 0 ? 1 : 0;
    return 2 * up > points.size();
  }

 private:
  sun::SolarPosition noon_;
};

}  // namespace

bool sunUpAlongMostOfPath(const EarthPoint& from, const EarthPoint& to, const CalendarDate& date, int hour) {
  return DaySun(date).upAlongMost(pointsAlong(from, to), hour);
}

ModelLimits modelLimits(const Case& c, const CalendarDate& date, const Forecast& forecast) {
  ModelLimits limits;
  const std::optional<PathGeometry>& geometry = forecast.geometry();
  if (!geometry || forecast.sameLocation()) return limits;
  const long kilometres = geometry->shortPath.kilometres;
  limits.nearHopChange = std::labs(kilometres - hopChangeKilometres()) <= hopChangeMarginKilometres;
  if (kilometres > absorptionPathKilometres) {
    const std::vector<Vector> points = pointsAlong(c.transmitter, c.receiver);
    const DaySun sun(date);
    for (int hour = 0; hour < hoursPerDay && !limits.lowBandsOpenInDaylight; ++hour) {
      const std::optional<int> highest = forecast.highestBand(static_cast<std::size_t>(hour));
      // Every band up to the highest is open, so 80 m is whenever any is.
      if (highest && sun.upAlongMost(points, hour)) {
        limits.lowBandsOpenInDaylight = true;
      }
    }
  }
  return limits;
}

}  // namespace quorvex
