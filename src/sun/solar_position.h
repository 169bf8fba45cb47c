// Where the sun is at an instant and how high it stands at a point: the
// low-precision solar coordinates of Meeus's "Astronomical Algorithms"
// (chapter 25) in the form of the NOAA solar calculator. Declination to
// about 0.01 degrees and the equation of time to a few seconds between 1900
// and 2100. Pure, no I/O, no allocation.
//
// Angles are degrees; latitude north positive, longitude EAST positive.
#pragma once

#include "numeric/arith.h"
#include "sun/day_numbers.h"

namespace quorvex::sun {

struct SolarPosition {
  // The sun's apparent declination, north positive, -23.45..23.45.
  Single declinationDeg = 0;
  // Apparent less mean solar time, minutes, about -14.3..16.5: the sundial
  // is ahead of the clock when it is positive.
  Single equationOfTimeMin = 0;
  // The point where the sun stands in the zenith. Its latitude is the
  // declination; its longitude is east positive, -180 <= lon < 180.
  Single subsolarLatDeg = 0;
  Single subsolarLonDeg = 0;
};

// The sun's apparent position at the instant `minutes` from 00:00 UTC of
// `date` (any finite value; outside 0..1440 it is another day's instant).
SolarPosition solarPosition(const CalendarDate& date, Extended minutes);
inline SolarPosition solarPosition(const UtcInstant& instant) {
  return solarPosition(instant.date, instant.minutes);
}

// The sun over the whole Earth at one instant: the per-instant work done
// once, so that the elevation at a point costs three trigonometric calls
// and an arcsine (no arcsine for its sine, one call given the latitude's
// sine and cosine). For a map's terminator (elevation 0), grey line (-6..6)
// and day side, per pixel.
class SunAtInstant {
 public:
  explicit SunAtInstant(const SolarPosition& position);
  explicit SunAtInstant(const UtcInstant& instant) : SunAtInstant(solarPosition(instant)) {}
  // With the declination's sine and cosine known already (interpolated
  // between instants whose own were computed).
  SunAtInstant(const SolarPosition& position, Extended sinDeclination, Extended cosDeclination)
      : position_(position), sinDeclination_(sinDeclination), cosDeclination_(cosDeclination) {}

  const SolarPosition& position() const { return position_; }
  Extended declinationSine() const { return sinDeclination_; }
  Extended declinationCosine() const { return cosDeclination_; }

  // The elevation of the sun's geometric centre above the horizon, degrees,
  // -90..90, with no refraction; at a latitude -90..90 and a longitude east
  // (any value; it is taken modulo 360).
  Single elevationDeg(Single latDeg, Single lonEastDeg) const;

  // Its sine, -1..1: enough to compare with a threshold's sine.
  Extended elevationSine(Extended latDeg, Extended lonEastDeg) const;

  // The same from the latitude's sine and cosine, for a caller that has
  // them already (a row of a grid, an inverse projection): one cosine.
  Extended elevationSine(Extended sinLat, Extended cosLat, Extended lonEastDeg) const;

 private:
  SolarPosition position_;
  // Kept in Extended: rounded to Single, sin^2 + cos^2 misses 1 by 1e-7,
  // which near the zenith is 0.03 degrees of elevation.
  Extended sinDeclination_;
  Extended cosDeclination_;
};

// An angle's sine and cosine, worked out once for a caller that uses them
// many times: a latitude as SunAtInstant::elevationSine takes it, for one
// place at many instants.
struct AngleTrig {
  Extended sine = 0;
  Extended cosine = 1;
};
using LatitudeTrig = AngleTrig;
// Of an angle in degrees, -180..180.
AngleTrig angleTrig(Extended degrees);
inline LatitudeTrig latitudeTrig(Extended latDeg) { return angleTrig(latDeg); }

// The elevation of the sun's centre at a point at an instant, degrees (as
// SunAtInstant::elevationDeg, for a single point).
Single sunElevationDeg(Single latDeg, Single lonEastDeg, const UtcInstant& instant);

}  // namespace quorvex::sun
