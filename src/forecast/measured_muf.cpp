/*
 * Picks the closest usable ionosonde to the path's sample points and sets its measured MUF beside
 * a fresh forecast for a hop centred on it. Places become unit vectors in long double, the
 * spherical steps work on those, and the results go back to EarthPoint for the model. The check
 * has three outcomes: nothing at all, an hour without a station, or a station whose prediction and
 * ratio may each be absent; the sentence words the last two.
 */
#include "forecast/measured_muf.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "bands/amateur_bands.h"
#include "console/escaped_text.h"
#include "forecast/forecast.h"
#include "model/path_geometry.h"

namespace quorvex {

namespace {

using Vector = std::array<long double, 3>;

constexpr long double degree = std::numbers::pi_v<long double> / 180;
// Turns angles into distances and back throughout, so the search radius, the sample points and the
// hop's length share one sphere.
constexpr long double kmPerRadian = 69 * kilometresPerMile / degree;

Vector unitOf(EarthPoint p) {
  const long double lat = static_cast<long double>(p.latitude()) * degree;
  const long double lon = static_cast<long double>(p.eastLongitude()) * degree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Both angles come from ratios of components, so the vector's length does not matter and small
// rounding drift from unit length does no harm.
EarthPoint pointOf(const Vector& v) {
  const long double lat = std::atan2(v[2], std::hypot(v[0], v[1])) / degree;
  const long double lon = std::atan2(v[1], v[0]) / degree;
  return EarthPoint::fromEastLongitude(store(lat), store(lon));
}

long double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The angle between two unit vectors, exact near 0 and near pi alike.
long double angleBetween(const Vector& a, const Vector& b) {
  const Vector c = cross(a, b);
  return std::atan2(std::sqrt(dot(c, c)), dot(a, b));
}

long double kilometresBetween(EarthPoint a, EarthPoint b) { return angleBetween(unitOf(a), unitOf(b)) * kmPerRadian; }

// The point `km` along the great circle from `a` towards `b`.
Vector along(const Vector& a, const Vector& b, long double km) {
  const long double whole = angleBetween(a, b);
  const long double t = km / kmPerRadian;
  // Divides by the sine of the whole angle, so the ends may be neither one point nor antipodes;
  // measuredMufOf turns both away first. Halfway along a 90 degree path each weight is about
  // 0.707.
  const long double wa = std::sin(whole - t) / std::sin(whole);
  const long double wb = std::sin(t) / std::sin(whole);
  return {wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2]};
}

// The unit tangent at `p` of the great circle from `p` towards `q`.
Vector headingTowards(const Vector& p, const Vector& q) {
  const long double d = dot(p, q);
  // Taking away the part of q that lies along p leaves the direction of travel. Nothing is left
  // when q is p or its antipode, and the division below would then fail.
  Vector t{q[0] - d * p[0], q[1] - d * p[1], q[2] - d * p[2]};
  const long double length = std::sqrt(dot(t, t));
  for (long double& x : t) x /= length;
  return t;
}

// The point `km` from `p` in the direction of the unit tangent `t`.
Vector travel(const Vector& p, const Vector& t, long double km) {
  const long double angle = km / kmPerRadian;
  return {std::cos(angle) * p[0] + std::sin(angle) * t[0], std::cos(angle) * p[1] + std::sin(angle) * t[1],
          std::cos(angle) * p[2] + std::sin(angle) * t[2]};
}

// The unit tangents north and east at `p` (at a pole, those of longitude 0).
std::pair<Vector, Vector> northAndEast(const Vector& p) {
  const long double lon = std::atan2(p[1], p[0]);
  const Vector east{-std::sin(lon), std::cos(lon), 0};
  // The order of the product matters: at latitude 0, longitude 0, p is (1, 0, 0) and east (0, 1,
  // 0), which gives north as (0, 0, 1).
  return {cross(p, east), east};
}

// The azimuth (radians from north, east positive) of the tangent `t` at `p`.
long double azimuthOf(const Vector& p, const Vector& t) {
  const auto [north, east] = northAndEast(p);
  return std::atan2(dot(t, east), dot(t, north));
}

bool qualifies(const sky::IonosondeReading& station, sky::Instant now) {
  if (!station.muf3000) return false;
  if (station.confidence != sky::unknownConfidence && station.confidence < lowestUsableConfidence) return false;
  // A reading exactly 60 minutes old still counts, and so does one stamped later than now, whose
  // age is negative.
  return now - station.time <= oldestMeasurement;
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::vector<EarthPoint> ionosondePoints(EarthPoint from, EarthPoint to) {
  const Vector a = unitOf(from);
  const Vector b = unitOf(to);
  const long double km = angleBetween(a, b) * kmPerRadian;
  // A path of 10,000 km gives points 1,500 and 8,500 km from the start; one of exactly 4,000 km
  // still gives its midpoint.
  if (km > longPathKm) return {pointOf(along(a, b, endPointKm)), pointOf(along(a, b, km - endPointKm))};
  return {pointOf(along(a, b, km / 2))};
}

std::optional<MeasuredMufCheck> measuredMufOf(const Case& c, const ModelConstants& constants) {
  if (!c.ionosondes) return std::nullopt;
  const sky::Instant now = c.ionosondes->now;
  // The time since UTC midnight, rounded down: 14:59 gives hour 14.
  const int hour = static_cast<int>(std::chrono::floor<std::chrono::hours>(now - std::chrono::floor<std::chrono::days>(now)).count());
  const Vector a = unitOf(c.transmitter);
  const Vector b = unitOf(c.receiver);
  // One point, or its antipode: no one short path to look along.
  if (std::sqrt(dot(cross(a, b), cross(a, b))) < 1e-9L) return std::nullopt;
  const std::vector<EarthPoint> points = ionosondePoints(c.transmitter, c.receiver);
  MeasuredMufCheck check;
  check.hour = hour;
  const sky::IonosondeReading* nearest = nullptr;
  EarthPoint nearestPoint;
  long double nearestKm = 0;
  for (const sky::IonosondeReading& station : c.ionosondes->stations) {
    if (!qualifies(station, c.ionosondes->now)) continue;
    const EarthPoint at = EarthPoint::fromEastLongitude(store(station.latitude), store(station.eastLongitude));
    for (const EarthPoint& point : points) {
      const long double km = kilometresBetween(point, at);
      // The reach itself is included. On a tie the station or point met first stays, so the order
      // of the list decides.
      if (km > ionosondeReachKm || (nearest && km >= nearestKm)) continue;
      nearest = &station;
      nearestPoint = point;
      nearestKm = km;
    }
  }
  // The hour is set but no station, which the sentence reports, unlike the empty result for a case
  // that cannot be checked.
  if (!nearest) return check;
  MeasuredMuf found;
  found.name = nearest->name;
  found.code = nearest->code;
  found.distanceKm = static_cast<double>(nearestKm);
  found.time = nearest->time;
  const auto age = std::chrono::floor<std::chrono::minutes>(c.ionosondes->now - nearest->time);
  // Rounding down makes a reading stamped 30 seconds ahead -1 minute old, so negative ages are
  // shown as 0.
  found.age = age.count() < 0 ? std::chrono::minutes{0} : age;
  found.measured = *nearest->muf3000;
  // The 3,000 km hop centred on the station, along the path's bearing at
  // its point nearest the station (towards the receiver).
  const EarthPoint stationPoint =
      EarthPoint::fromEastLongitude(store(nearest->latitude), store(nearest->eastLongitude));
  const Vector station = unitOf(stationPoint);
  // The bearing is measured at the path's own point and then laid out from the station's north and
  // east, so the hop keeps the compass bearing and not a parallel direction in space.
  const long double azimuth = azimuthOf(unitOf(nearestPoint), headingTowards(unitOf(nearestPoint), b));
  const auto [north, east] = northAndEast(station);
  const Vector heading{std::cos(azimuth) * north[0] + std::sin(azimuth) * east[0],
                       std::cos(azimuth) * north[1] + std::sin(azimuth) * east[1],
                       std::cos(azimuth) * north[2] + std::sin(azimuth) * east[2]};
  // A negative distance travels backwards along the heading, which puts the ends 1,500 km either
  // side of the station, with the transmitter's end first.
  found.hopFrom = pointOf(travel(station, heading, -hopKm / 2));
  found.hopTo = pointOf(travel(station, heading, hopKm / 2));
  // A copy with only the ends changed, so every other input of the case reaches the model as it
  // was.
  Case hop = c;
  hop.transmitter = found.hopFrom;
  hop.receiver = found.hopTo;
  const Forecast forecast = forecastOf(hop, constants);
  const auto h = static_cast<std::size_t>(hour);
  // A fault at an hour spoils that hour and those after it: with hour 14 wanted, a fault at 15
  // leaves the figure usable and one at 14 does not. A fault at any other stage leaves none.
  const bool failed = forecast.prediction.fault &&
                      (forecast.prediction.fault->stage != FaultStage::hour || forecast.prediction.fault->hour <= hour);
  if (!failed) {
    found.predicted = forecast.prediction.muf[h];
    // A prediction of zero is kept and shown, but has no ratio, since the division would have no
    // meaning.
    if (*found.predicted > 0) found.ratio = found.measured / static_cast<double>(*found.predicted);
  }
  check.nearest = found;
  return check;
}

std::string measuredMufSentence(const MeasuredMufCheck& check) {
  // The distance is written out here, so it must change together with ionosondeReachKm.
  if (!check.nearest) return "no ionosonde within 2,000 km";
  const MeasuredMuf& m = *check.nearest;
  std::string text = escapedForMessage(m.name, 40, "\xe2\x80\xa6") + ", " + std::to_string(std::lround(m.distanceKm)) +
                     " km, " + std::to_string(m.age.count()) + " min ago: MUF(3000) " + fixed(m.measured, 1) +
                     " MHz measured, ";
  if (!m.predicted) return text + "none predicted";
  text += mufFigure(*m.predicted) + " MHz predicted";
  if (m.ratio) text += ", \xc3\x97" + fixed(*m.ratio, 2);
  return text;
}

}  // namespace quorvex
