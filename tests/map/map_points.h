// Points of the 2-degree map of 41 N, 71 W on 15 March, SSN 100, at 14 UTC
// whose drawing the tests look at: each at the centre of its grid cell,
// out on the sea clear of coasts, the graticule, the distance rings and
// bearing spokes of the azimuthal map, the terminator and the marks,
// and together in six bands (30 m to 10 m).
#pragma once

namespace quorvex::testing {

struct MapPoint {
  const char* what;
  int lat;  // degrees north
  int lon;  // degrees east
};

inline constexpr int mapPointsHour = 14;

inline constexpr MapPoint mapPoints[] = {
    {"the antipode", -41, 109},
    {"west of the date line", 1, 179},
    {"east of the date line", 1, -179},
    {"west of the date line, south", -31, 179},
    {"east of the date line, south", -31, -179},
    {"the North Pacific (30 m)", 41, -161},
    {"the central Pacific (20 m)", 5, -145},
    {"the Tasman Sea (17 m)", -45, 161},
    {"the eastern Pacific (15 m)", -15, -125},
    {"the Arctic Ocean (12 m)", 85, -1},
    {"the mid-Atlantic (10 m)", 31, -41},
    {"the Indian Ocean", -21, 71},
    {"the Southern Ocean", -61, -111},
};

}  // namespace quorvex::testing
