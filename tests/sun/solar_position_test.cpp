// The sun's position against the reference table made with ephem, and the
// elevation's geometry.
#include "sun/solar_position.h"

#include <cmath>

#include <gtest/gtest.h>

#include "reference_table.h"

namespace quorvex::sun {
namespace {

TEST(SolarPosition, SubsolarPointMatchesTheReferenceTable) {
  const auto rows = readReferenceTable("subsolar_points.csv");
  ASSERT_GE(rows.size(), 9u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0]);
    const SolarPosition sun = solarPosition(parseUtc(row[0]));
    EXPECT_NEAR(sun.declinationDeg, std::stod(row[1]), 0.005);
    EXPECT_EQ(sun.subsolarLatDeg, sun.declinationDeg);
    // A degree of longitude is four minutes of time: this is 5 s.
    EXPECT_NEAR(sun.subsolarLonDeg, std::stod(row[2]), 0.02);
  }
}

// The subsolar longitude is where the apparent solar time is noon: at 12:00
// UTC it is the equation of time's minutes at a quarter degree each, west
// when the sundial is ahead.
TEST(SolarPosition, SubsolarLongitudeFollowsTheEquationOfTime) {
  struct Case {
    UtcInstant instant;
    double declination;
    double equationOfTime;  // minutes, from the almanac's tables, to about 0.1
  };
  const Case cases[] = {
      {{{2027, 6, 21}, 720}, 23.44, -1.7},  // June solstice
      {{{2027, 2, 11}, 720}, -14.0, -14.2}, // the year's most negative equation of time
      {{{2027, 11, 3}, 720}, -15.1, 16.4},  // and its most positive
  };
  for (const Case& c : cases) {
    const SolarPosition sun = solarPosition(c.instant);
    EXPECT_NEAR(sun.declinationDeg, c.declination, 0.1);
    EXPECT_NEAR(sun.equationOfTimeMin, c.equationOfTime, 0.15);
    EXPECT_NEAR(sun.subsolarLonDeg, -sun.equationOfTimeMin / 4, 1e-4);
  }
  // Six hours later the sun is a quarter of the way round, to the west.
  const SolarPosition evening = solarPosition({{2027, 6, 21}, 1080});
  EXPECT_NEAR(evening.subsolarLonDeg, -90 - evening.equationOfTimeMin / 4, 1e-3);
  // Minutes past the day are the next day's.
  const SolarPosition nextDay = solarPosition({{2027, 6, 20}, 1440 + 720});
  EXPECT_EQ(nextDay.subsolarLonDeg, solarPosition(cases[0].instant).subsolarLonDeg);
}

TEST(SolarPosition, ElevationIsTheAngleFromTheSubsolarPoint) {
  const UtcInstant instant{{2027, 3, 15}, 14 * 60 + 20};
  const SunAtInstant sun(instant);
  const Single lat = sun.position().subsolarLatDeg;
  const Single lon = sun.position().subsolarLonDeg;
  EXPECT_NEAR(sun.elevationDeg(lat, lon), 90, 1e-3);
  EXPECT_NEAR(sun.elevationDeg(-lat, lon + 180), -90, 1e-3);
  // A quarter of a great circle away in any direction: on the terminator.
  EXPECT_NEAR(sun.elevationDeg(0, lon + 90), 0, 1e-3);
  EXPECT_NEAR(sun.elevationDeg(0, lon - 90), 0, 1e-3);
  EXPECT_NEAR(sun.elevationDeg(lat - 90, lon), 0, 1e-3);
  EXPECT_NEAR(sun.elevationDeg(lat + 30, lon), 60, 1e-3);
  // Longitudes are taken round the circle.
  EXPECT_EQ(sun.elevationDeg(40, -100), sun.elevationDeg(40, 260));
  EXPECT_EQ(sun.elevationDeg(40, -100), sunElevationDeg(40, -100, instant));
  EXPECT_NEAR(std::asin(sun.elevationSine(40, -100)) * 180 / 3.14159265358979L,
              sun.elevationDeg(40, -100), 1e-5);
  const Extended lat40 = 40 * 3.14159265358979323846L / 180;
  EXPECT_NEAR(sun.elevationSine(std::sin(lat40), std::cos(lat40), -100),
              sun.elevationSine(40, -100), 1e-15);
}

}  // namespace
}  // namespace quorvex::sun
