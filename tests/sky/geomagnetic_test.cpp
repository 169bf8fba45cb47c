// Geomagnetic latitude on IGRF-14's 2025 dipole: the pole where the
// coefficients put it, and the highest latitude of a short path on both
// sides of the 60 degrees that mark a path disturbed in a storm, at its
// ends and between them, north and south.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sky/geomagnetic.h"

namespace quorvex::sky {
namespace {

EarthPoint place(double latitude, double eastLongitude) {
  return EarthPoint::fromEastLongitude(static_cast<Single>(latitude), static_cast<Single>(eastLongitude));
}

TEST(Geomagnetic, ThePoleIsWhereIgrf14Puts2025s) {
  const BasicEarthPoint<Extended> pole = northGeomagneticPole();
  EXPECT_NEAR(static_cast<double>(pole.latitude()), 80.7894, 0.0005);
  EXPECT_NEAR(static_cast<double>(pole.westLongitude()), 72.7628, 0.0005);
  // "about 80.8 N, 72.8 W"
  EXPECT_NEAR(static_cast<double>(pole.latitude()), 80.8, 0.05);
  EXPECT_NEAR(static_cast<double>(pole.westLongitude()), 72.8, 0.05);
  // The pole's own latitude, and its antipode's, to the float's rounding.
  EXPECT_NEAR(geomagneticLatitude(place(80.78936, -72.76282)), 90, 0.01);
  EXPECT_NEAR(geomagneticLatitude(place(-80.78936, 107.23718)), -90, 0.01);
  // On the pole's meridian the geomagnetic latitude is the latitude and
  // the pole's 9.21 degrees of colatitude.
  EXPECT_NEAR(geomagneticLatitude(place(50, -72.76282)), 59.2106, 0.001);
  EXPECT_NEAR(geomagneticLatitude(place(0, 0)), 2.7186, 0.001);  // the pole leans towards 0 E
}

// The highest |geomagnetic latitude| of the arc, from 20,001 points of it.
double sampledHighest(double lat1, double lon1, double lat2, double lon2) {
  constexpr double toRadians = std::numbers::pi / 180;
  const auto unit = [&](double lat, double lon) {
    return std::array<double, 3>{std::cos(lat * toRadians) * std::cos(lon * toRadians),
                                 std::cos(lat * toRadians) * std::sin(lon * toRadians),
                                 std::sin(lat * toRadians)};
  };
  const auto a = unit(lat1, lon1), b = unit(lat2, lon2);
  const double arc = std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0));
  const BasicEarthPoint<Extended> pole = northGeomagneticPole();
  const auto m = unit(static_cast<double>(pole.latitude()), static_cast<double>(pole.eastLongitude()));
  double highest = 0;
  for (int i = 0; i <= 20000; ++i) {
    const double t = arc * i / 20000;
    const double wa = std::sin(arc - t) / std::sin(arc), wb = std::sin(t) / std::sin(arc);
    double sine = 0;
    for (int k = 0; k < 3; ++k) sine += (wa * a[k] + wb * b[k]) * m[k];
    highest = std::max(highest, std::fabs(std::asin(std::clamp(sine, -1.0, 1.0))) / toRadians);
  }
  return highest;
}

struct PathCase {
  const char* name;
  double lat1, lon1, lat2, lon2;
  double highest;  // degrees, to 0.01
};

class ShortPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShortPaths, ReachTheirHighestGeomagneticLatitude) {
  const PathCase& c = GetParam();
  const Single highest = highestGeomagneticLatitude(place(c.lat1, c.lon1), place(c.lat2, c.lon2));
  EXPECT_NEAR(highest, c.highest, 0.01);
  EXPECT_NEAR(highest, sampledHighest(c.lat1, c.lon1, c.lat2, c.lon2), 0.01);
  // Either way round.
  EXPECT_NEAR(highestGeomagneticLatitude(place(c.lat2, c.lon2), place(c.lat1, c.lon1)), highest, 1e-4);
  EXPECT_EQ(highest > disturbedGeomagneticLatitude, c.highest > 60) << highest;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShortPaths,
    ::testing::Values(
        // From FN31 (41.5 N, 73 W): to Moscow over the Norwegian Sea, to Lima
        // away from the pole (its highest at FN31 itself).
        PathCase{"Fn31ToMoscowPassesAbove60", 41.5, -73, 55.75, 37.62, 68.70},
        PathCase{"Fn31ToLimaStaysBelow", 41.5, -73, -12.05, -77.04, 50.71},
        // Ends at 49.7 degrees, bulging poleward between them: just below
        // and just above 60, in the north and in the south.
        PathCase{"BulgingToJustBelow60", 43, -112.76, 43, -32.76, 59.81},
        PathCase{"BulgingToJustAbove60", 43.5, -112.76, 43.5, -32.76, 60.30},
        PathCase{"SouthToJustBelow60", -43, 67.24, -43, 147.24, 59.81},
        PathCase{"SouthToJustAbove60", -44, 67.24, -44, 147.24, 60.79},
        // An end above 60 makes the path so, wherever the rest goes.
        PathCase{"FromAnEndAbove60", 65, -100, 10, -60, 72.70},
        // Across the equator to the southern auroral zone, further than a
        // quarter of the Earth: its highest at its southern end.
        PathCase{"AcrossTheEquator", 50, 0, -60, 120, 68.89}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geomagnetic, APointIsItsOwnPathAndAntipodesHaveOneOverThePole) {
  EXPECT_NEAR(highestGeomagneticLatitude(place(50, 10), place(50, 10)), 50.2757, 0.001);
  EXPECT_EQ(highestGeomagneticLatitude(place(10, 20), place(-10, -160)), 90);
}

}  // namespace
}  // namespace quorvex::sky
