// Geomagnetic latitude on the Earth's field taken as its centred dipole:
// how far a place lies from the auroral zones, where a geomagnetic storm
// closes paths first. Pure.
#pragma once

#include "model/earth_point.h"
#include "numeric/arith.h"

namespace quorvex::sky {

// The field's first three Gauss coefficients, nT: its centred dipole.
struct Dipole {
  Extended g10 = 0;
  Extended g11 = 0;
  Extended h11 = 0;
};

// IGRF-14's dipole for 2025.0.
inline constexpr Dipole igrf14Dipole2025{-29350.0L, -1410.3L, 4545.5L};

// A path is disturbed in a storm when it passes above this geomagnetic
// latitude, north or south (degrees).
inline constexpr Single disturbedGeomagneticLatitude = 60;

// Where the dipole's axis leaves the northern hemisphere: about 80.8 N,
// 72.8 W for IGRF-14's 2025.0 dipole.
BasicEarthPoint<Extended> northGeomagneticPole(const Dipole& dipole = igrf14Dipole2025);

// The point's latitude from the dipole's equator, degrees, -90 (south) to
// 90 (north).
Single geomagneticLatitude(EarthPoint point, const Dipole& dipole = igrf14Dipole2025);

// The highest geomagnetic latitude, north or south (so 0 to 90 degrees),
// along the short great circle from `from` to `to`, both ends included:
// exact, from the circle's own maximum, not from samples. Two antipodes
// have no one short path, and one of their great circles passes the
// geomagnetic pole: 90.
Single highestGeomagneticLatitude(EarthPoint from, EarthPoint to, const Dipole& dipole = igrf14Dipole2025);

}  // namespace quorvex::sky
