#include "sky/geomagnetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex::sky {

namespace {

constexpr Extended pi = std::numbers::pi_v<Extended>;
constexpr Extended radiansPerDegree = pi / 180;

// Earth-centred unit vectors: x to 0 N 0 E, y to 0 N 90 E, z to the north pole.
struct Vector {
  Extended x = 0, y = 0, z = 0;
};

Extended dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Extended length(const Vector& a) { return std::sqrt(dot(a, a)); }

Vector unitOf(EarthPoint point) {
  const Extended latitude = Extended{point.latitude()} * radiansPerDegree;
  const Extended longitude = Extended{point.eastLongitude()} * radiansPerDegree;
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
          std::sin(latitude)};
}

// Towards the north geomagnetic pole: the dipole's moment points the other
// way, to the south.
Vector poleOf(const Dipole& dipole) {
  const Extended strength =
      std::sqrt(dipole.g10 * dipole.g10 + dipole.g11 * dipole.g11 + dipole.h11 * dipole.h11);
  return {-dipole.g11 / strength, -dipole.h11 / strength, -dipole.g10 / strength};
}

Single latitudeOfSine(Extended sine) {
  return store(std::asin(std::clamp(sine, Extended{-1}, Extended{1})) / radiansPerDegree);
}

}  // namespace

BasicEarthPoint<Extended> northGeomagneticPole(const Dipole& dipole) {
  const Vector pole = poleOf(dipole);
  return BasicEarthPoint<Extended>::fromEastLongitude(
      std::asin(pole.z) / radiansPerDegree, std::atan2(pole.y, pole.x) / radiansPerDegree);
}

Single geomagneticLatitude(EarthPoint point, const Dipole& dipole) {
  return latitudeOfSine(dot(poleOf(dipole), unitOf(point)));
}

Single highestGeomagneticLatitude(EarthPoint from, EarthPoint to, const Dipole& dipole) {
  const Vector pole = poleOf(dipole);
  const Vector a = unitOf(from);
  const Vector b = unitOf(to);
  const Extended atA = dot(pole, a);
  const Extended atB = dot(pole, b);
  Extended highest = std::max(std::fabs(atA), std::fabs(atB));
  const Extended cosine = dot(a, b);
  const Extended sine = length(cross(a, b));
  if (sine < 1e-12L) {
    // The same point, or two antipodes.
    return cosine > 0 ? latitudeOfSine(highest) : Single{90};
  }
  // The circle from a towards b: a cos t + u sin t, t from 0 to the arc.
  const Vector toward{b.x - cosine * a.x, b.y - cosine * a.y, b.z - cosine * a.z};
  const Vector u{toward.x / sine, toward.y / sine, toward.z / sine};
  const Extended arc = std::atan2(sine, cosine);
  // The sine of the geomagnetic latitude along it is atA cos t + atU sin t,
  // at its highest (amplitude) at t0 and its lowest at t0 + pi.
  const Extended atU = dot(pole, u);
  const Extended amplitude = std::hypot(atA, atU);
  Extended peak = std::atan2(atU, atA);
  if (peak < 0) peak += 2 * pi;
  const Extended trough = peak >= pi ? peak - pi : peak + pi;
  if (peak <= arc || trough <= arc) highest = amplitude;
  return latitudeOfSine(highest);
}

}  // namespace quorvex::sky
