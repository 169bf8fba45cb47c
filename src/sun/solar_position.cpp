#include "sun/solar_position.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex::sun {

namespace {

constexpr Extended pi = std::numbers::pi_v<Extended>;
constexpr Extended radPerDeg = pi / 180;

Extended radians(Extended degrees) { return degrees * radPerDeg; }
Extended degrees(Extended radians) { return radians / radPerDeg; }

// 0 <= result < 360. By floor rather than fmod, which costs as much as a
// sine in the long double format.
Extended fullTurn(Extended degrees) {
  const Extended reduced = degrees - 360 * floorExtended(degrees / 360);
  return reduced >= 360 ? reduced - 360 : reduced;
}

// -180 <= result < 180.
Extended halfTurn(Extended degrees) { return fullTurn(degrees + 180) - 180; }

// Sine and cosine of degrees in -180..180. The C library's long double
// functions cost six times as much beyond pi/4, where they reduce the
// argument with a multi-precision routine; folded into -45..45 degrees
// first, a map's pixel costs a third of what it would.
Extended halfTurnCos(Extended degrees) {
  const Extended a = std::fabs(degrees);  // 0..180
  if (a > 135) return -std::cos(radians(180 - a));
  if (a > 45) return std::sin(radians(90 - a));
  return std::cos(radians(a));
}
Extended halfTurnSin(Extended degrees) {
  Extended a = degrees;
  if (a > 90) a = 180 - a;  // sin(x) = sin(180 - x): now -90..90
  if (a < -90) a = -180 - a;
  if (a > 45) return std::cos(radians(90 - a));
  if (a < -45) return -std::cos(radians(90 + a));
  return std::sin(radians(a));
}

// The same for any angle.
Extended sinDeg(Extended degrees) { return halfTurnSin(halfTurn(degrees)); }
Extended cosDeg(Extended degrees) { return halfTurnCos(halfTurn(degrees)); }

}  // namespace

SolarPosition solarPosition(const CalendarDate& date, Extended minutes) {
  // Julian centuries from J2000.0.
  const Extended t = daysFromJ2000(date, minutes) / 36525;

  const Extended meanLongitude = fullTurn(280.46646L + t * (36000.76983L + t * 0.0003032L));
  const Extended meanAnomaly = fullTurn(357.52911L + t * (35999.05029L - t * 0.0001537L));
  const Extended eccentricity = 0.016708634L - t * (0.000042037L + t * 0.0000001267L);
  const Extended sinAnomaly = sinDeg(meanAnomaly);
  const Extended centre = sinAnomaly * (1.914602L - t * (0.004817L + t * 0.000014L)) +
                          sinDeg(2 * meanAnomaly) * (0.019993L - t * 0.000101L) +
                          sinDeg(3 * meanAnomaly) * 0.000289L;
  const Extended trueLongitude = meanLongitude + centre;
  // Nutation and aberration, to the apparent longitude.
  const Extended node = 125.04L - 1934.136L * t;
  const Extended apparentLongitude = trueLongitude - 0.00569L - 0.00478L * sinDeg(node);
  const Extended meanObliquity =
      23 + (26 + (21.448L - t * (46.815L + t * (0.00059L - t * 0.001813L))) / 60) / 60;
  const Extended obliquity = meanObliquity + 0.00256L * cosDeg(node);

  const Extended declination =
      std::asin(sinDeg(obliquity) * sinDeg(apparentLongitude));

  const Extended y = std::tan(radians(obliquity / 2)) * std::tan(radians(obliquity / 2));
  const Extended equationOfTime =
      4 * degrees(y * sinDeg(2 * meanLongitude) - 2 * eccentricity * sinAnomaly +
                  4 * eccentricity * y * sinAnomaly * cosDeg(2 * meanLongitude) -
                  0.5L * y * y * sinDeg(4 * meanLongitude) -
                  1.25L * eccentricity * eccentricity * sinDeg(2 * meanAnomaly));

  // The sun is on the meridian where the apparent solar time is noon; it
  // moves west a quarter of a degree a minute.
  const Extended subsolarLon = halfTurn(-(minutes - minutesPerDay / 2 + equationOfTime) / 4);

  SolarPosition position;
  position.declinationDeg = store(degrees(declination));
  position.equationOfTimeMin = store(equationOfTime);
  position.subsolarLatDeg = position.declinationDeg;
  position.subsolarLonDeg = store(subsolarLon);
  // Single rounding can carry -180.000001 up to 180: keep the half-open range.
  if (position.subsolarLonDeg >= 180) position.subsolarLonDeg = -180;
  return position;
}

SunAtInstant::SunAtInstant(const SolarPosition& position)
    : position_(position),
      sinDeclination_(halfTurnSin(position.declinationDeg)),
      cosDeclination_(halfTurnCos(position.declinationDeg)) {}

Extended SunAtInstant::elevationSine(Extended latDeg, Extended lonEastDeg) const {
  return elevationSine(halfTurnSin(latDeg), halfTurnCos(latDeg), lonEastDeg);
}

AngleTrig angleTrig(Extended degrees) { return {halfTurnSin(degrees), halfTurnCos(degrees)}; }

Extended SunAtInstant::elevationSine(Extended sinLat, Extended cosLat,
                                     Extended lonEastDeg) const {
  const Extended hourAngle = halfTurn(lonEastDeg - position_.subsolarLonDeg);
  const Extended sine =
      sinLat * sinDeclination_ + cosLat * cosDeclination_ * halfTurnCos(hourAngle);
  return std::clamp(sine, -1.0L, 1.0L);
}

Single SunAtInstant::elevationDeg(Single latDeg, Single lonEastDeg) const {
  return store(degrees(std::asin(elevationSine(latDeg, lonEastDeg))));
}

Single sunElevationDeg(Single latDeg, Single lonEastDeg, const UtcInstant& instant) {
  return SunAtInstant(instant).elevationDeg(latDeg, lonEastDeg);
}

}  // namespace quorvex::sun
