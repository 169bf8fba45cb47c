// The grey-line hours against the elevation sampled every ten seconds.
#include "sun/sun_times.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "sun/solar_position.h"

namespace quorvex::sun {
namespace {

bool inGreyLine(Single elevation) { return std::fabs(elevation) <= greyLineAltitudeDeg; }

// The hours in which some sample of the elevation lies in the grey line.
GreyLineHours sampledGreyLineHours(Single lat, Single lon, const CalendarDate& date) {
  GreyLineHours marked{};
  for (int second = 0; second <= 86400; second += 10) {
    const Single elevation = sunElevationDeg(lat, lon, {date, static_cast<Single>(second / 60.0)});
    if (!inGreyLine(elevation)) continue;
    const int hour = second / 3600;
    if (hour < hoursPerDay) marked[hour] = true;
    // The hour's end is in the hour as well.
    if (second % 3600 == 0 && hour > 0) marked[hour - 1] = true;
  }
  return marked;
}

std::string hoursText(const GreyLineHours& hours) {
  std::string text;
  for (bool marked : hours) text += marked ? 'G' : '.';
  return text;
}

TEST(GreyLine, HoursMatchTheSampledElevation) {
  struct Case {
    const char* what;
    Single lat;
    Single lon;
    CalendarDate date;
  };
  const Case cases[] = {
      {"Boston, March", 42.36f, -71.06f, {2027, 3, 15}},
      {"London, June: a short night", 51.51f, -0.13f, {2027, 6, 21}},
      {"Quito: the band crossed within an hour", -0.18f, -78.47f, {2027, 3, 20}},
      {"Sydney, east of Greenwich", -33.87f, 151.21f, {2027, 7, 15}},
      {"Tromso, December: twilight all of the short day", 69.65f, 18.96f, {2027, 12, 15}},
      {"Tromso, June: the midnight sun above the band", 69.65f, 18.96f, {2027, 6, 21}},
      {"Apia, west of the date line", -13.83f, -171.75f, {2027, 1, 15}},
      {"a noon just inside the band's lower edge", 72.51f, -7.9f, {2027, 12, 22}},
      {"a midnight sun just inside its upper edge", 72.53f, 172.1f, {2027, 6, 21}},
      {"the South Pole at the equinox", -90.0f, 0.0f, {2027, 3, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hoursText(greyLineHours(c.lat, c.lon, c.date)),
              hoursText(sampledGreyLineHours(c.lat, c.lon, c.date)));
  }
}

// Boston's sunrise on 15 March 2027 is at 10:56 UTC: the grey line runs
// from about 10:30 to 11:25, across the hour at 11:00, and the evening's
// from about 22:20 to 23:20.
TEST(GreyLine, ABandAcrossAnHourMarksBothHours) {
  const GreyLineHours hours = greyLineHours(42.36f, -71.06f, {2027, 3, 15});
  EXPECT_EQ(hoursText(hours), std::string(10, '.') + "GG" + std::string(10, '.') + "GG");
  EXPECT_TRUE(inGreyLine(sunElevationDeg(42.36f, -71.06f, {{2027, 3, 15}, 11 * 60})));
}

// Where the sun reaches the band only at its transit, inside an hour whose
// ends are both outside it.
TEST(GreyLine, AnHourTouchedOnlyAtTheTransit) {
  const Single lat = 72.51f;
  const Single lon = -7.9f;
  const CalendarDate date{2027, 12, 22};
  const SunTimes times = sunTimes(lat, lon, date);
  const int hour = static_cast<int>(times.transit.utc.minutes / 60);
  EXPECT_LT(sunElevationDeg(lat, lon, {date, static_cast<Single>(60 * hour)}),
            -greyLineAltitudeDeg);
  EXPECT_LT(sunElevationDeg(lat, lon, {date, static_cast<Single>(60 * hour + 60)}),
            -greyLineAltitudeDeg);
  EXPECT_TRUE(inGreyLine(sunElevationDeg(lat, lon, times.transit.utc)));
  const GreyLineHours hours = greyLineHours(lat, lon, date);
  EXPECT_EQ(hoursText(hours), std::string(hour, '.') + "G" + std::string(23 - hour, '.'));
}

}  // namespace
}  // namespace quorvex::sun
