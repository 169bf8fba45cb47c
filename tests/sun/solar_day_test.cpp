// A SolarDay's positions are solarPosition's at the whole hours and within a
// millionth between them, so that the sunrise, sunset and grey line read
// from it are those of the exact functions.
#include "sun/solar_day.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sun/sun_times.h"

namespace quorvex::sun {
namespace {

// Days at or near both solstices and both equinoxes, and a leap day.
const CalendarDate dates[] = {{2027, 3, 15}, {2027, 6, 21}, {2026, 12, 22}, {2028, 2, 29}, {2027, 9, 23}};

TEST(SolarDay, ExactAtTheHoursAndCloseBetween) {
  for (const CalendarDate& date : dates) {
    const SolarDay day(date);
    // The step is exact in binary, so the sum does not drift and meets whole hours exactly: 240
    // steps are 1740 minutes, which gives -1440, 300 and 2040 on each date.
    for (Extended minutes = -1440; minutes <= 2880; minutes += 7.25L) {
      SCOPED_TRACE(::testing::Message() << date.year << "-" << date.month << "-" << date.day << " " << double(minutes));
      const SolarPosition exact = solarPosition(date, minutes);
      const SolarPosition read = day.at(minutes);
      if (std::fmod(minutes, 60) == 0) {
        EXPECT_EQ(read.declinationDeg, exact.declinationDeg);
        EXPECT_EQ(read.equationOfTimeMin, exact.equationOfTimeMin);
        EXPECT_EQ(read.subsolarLonDeg, exact.subsolarLonDeg);
      }
      EXPECT_NEAR(read.declinationDeg, exact.declinationDeg, 1e-5);
      EXPECT_NEAR(read.equationOfTimeMin, exact.equationOfTimeMin, 1e-5);
      const double lon = std::fabs(read.subsolarLonDeg - exact.subsolarLonDeg);
      // Taken round the circle: 179.99999 and -179.99999 differ by 359.99998, but are only 0.00002
      // degrees apart.
      EXPECT_LT(std::min(lon, 360 - lon), 1e-4);
    }
  }
}

TEST(SolarDay, SunriseSunsetAndTheGreyLineAreTheExactOnes) {
  int places = 0;
  for (const CalendarDate& date : dates) {
    const SolarDay day(date);
    for (Single lat = -85; lat <= 85; lat += 8.5f) {
      for (Single lon = -179; lon <= 180; lon += 23) {
        SCOPED_TRACE(::testing::Message() << date.month << "/" << date.day << " at " << lat << "," << lon);
        const SunTimes exact = sunTimes(lat, lon, date);
        const SunTimes read = sunTimes(lat, lon, day);
        // The kind, and below whether each event happens, must agree before any times are
        // compared: an event that does not happen has no time to check.
        ASSERT_EQ(read.kind, exact.kind);
        for (const auto& [a, b] : {std::pair{read.sunrise, exact.sunrise}, std::pair{read.sunset, exact.sunset},
                                   std::pair{read.transit, exact.transit}}) {
          ASSERT_EQ(a.happens, b.happens);
          if (a.happens) {
            EXPECT_NEAR(a.minutesFromDate, b.minutesFromDate, 1.0 / 60);  // a second
          }
        }
        EXPECT_EQ(greyLineHours(lat, lon, day), greyLineHours(lat, lon, date));
        ++places;
      }
    }
  }
  // Guards against loops that quietly cover too little: 5 dates, 21 latitudes and 16 longitudes
  // make 1680 places.
  EXPECT_GT(places, 1000);
}

}  // namespace
}  // namespace quorvex::sun
