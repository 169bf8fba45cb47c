// Sunrise, sunset and the transit against the reference table made with
// ephem, and each event against the program's own elevation.
#include "sun/sun_times.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "reference_table.h"
#include "sun/solar_position.h"

namespace quorvex::sun {
namespace {

const std::map<std::string, SunDayKind> kindNames = {
    {"risesAndSets", SunDayKind::risesAndSets}, {"risesOnly", SunDayKind::risesOnly},
    {"setsOnly", SunDayKind::setsOnly},         {"polarDay", SunDayKind::polarDay},
    {"polarNight", SunDayKind::polarNight},
};

// An event against the table's time: the same instant within a minute, in
// both of the event's forms, and the sun's centre at the sunrise altitude.
void expectEvent(const SunEvent& event, const std::string& expected,
                 const CalendarDate& localDate, Single lat, Single lon, bool atSunriseAltitude) {
  ASSERT_EQ(event.happens, !expected.empty());
  if (expected.empty()) return;
  const UtcInstant reference = parseUtc(expected);
  EXPECT_NEAR(minutesBetween(reference, event.utc), 0, 1.0) << "event at " << expected;
  EXPECT_NEAR(minutesBetween({localDate, 0}, reference), event.minutesFromDate, 1.0);
  EXPECT_GE(event.utc.minutes, 0);
  EXPECT_LT(event.utc.minutes, minutesPerDay);
  if (atSunriseAltitude) {
    // The solver's own accuracy: a few seconds move the sun by 0.01 degrees
    // at most, so this holds it to about a second.
    EXPECT_NEAR(sunElevationDeg(lat, lon, event.utc), sunriseAltitudeDeg, 0.005);
  }
}

TEST(SunTimes, MatchTheReferenceTableWithinAMinute) {
  const auto rows = readReferenceTable("sun_times.csv");
  ASSERT_GE(rows.size(), 250u);
  std::map<SunDayKind, int> kindsSeen;
  int beforeTheDate = 0;
  int afterTheDate = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 8u);
    const std::string& place = row[0];
    const Single lat = std::stof(row[1]);
    const Single lon = std::stof(row[2]);
    const CalendarDate date = parseDate(row[3]);
    SCOPED_TRACE(place + " " + row[3]);
    const SunTimes times = sunTimes(lat, lon, date);
    ASSERT_EQ(times.kind, kindNames.at(row[4])) << row[4];
    ++kindsSeen[times.kind];
    expectEvent(times.transit, row[5], date, lat, lon, false);
    expectEvent(times.sunrise, row[6], date, lat, lon, true);
    expectEvent(times.sunset, row[7], date, lat, lon, true);
    if (times.sunrise.happens && times.sunrise.minutesFromDate < 0) ++beforeTheDate;
    if (times.sunset.happens && times.sunset.minutesFromDate >= minutesPerDay) ++afterTheDate;
  }
  // The table reaches every kind of day and both sides of the date line.
  EXPECT_EQ(kindsSeen.size(), kindNames.size());
  EXPECT_GT(beforeTheDate, 0);
  EXPECT_GT(afterTheDate, 0);
}

// The local date is the mean solar one, so a place just east of the date
// line and one just west of it, on the same calendar date, have days a
// whole day apart.
TEST(SunTimes, LocalDateFollowsTheLongitude) {
  const CalendarDate date{2027, 3, 15};
  const SunTimes east = sunTimes(-17.0f, 179.5f, date);
  const SunTimes west = sunTimes(-17.0f, -179.5f, date);
  EXPECT_NEAR(west.sunrise.minutesFromDate - east.sunrise.minutesFromDate, minutesPerDay - 4,
              2.0);
  EXPECT_LT(east.sunrise.minutesFromDate, 0);
  EXPECT_EQ(east.sunrise.utc.date, (CalendarDate{2027, 3, 14}));
  EXPECT_GT(west.sunset.minutesFromDate, minutesPerDay);
  EXPECT_EQ(west.sunset.utc.date, (CalendarDate{2027, 3, 16}));
  for (const auto& [lon, times] : {std::pair{179.5f, east}, std::pair{-179.5f, west}}) {
    EXPECT_EQ(localMeanDate(lon, times.sunrise.utc), date);
    EXPECT_EQ(localMeanDate(lon, times.sunset.utc), date);
  }
}

// At the poles the hour angle has no meaning; the day is whole sun or none.
TEST(SunTimes, PolesHaveWholeDaysAndNights) {
  for (const Single lat : {90.0f, -90.0f}) {
    SCOPED_TRACE(lat);
    const SunTimes june = sunTimes(lat, 0, {2027, 6, 21});
    const SunTimes december = sunTimes(lat, 0, {2027, 12, 21});
    EXPECT_EQ(june.kind, lat > 0 ? SunDayKind::polarDay : SunDayKind::polarNight);
    EXPECT_EQ(december.kind, lat > 0 ? SunDayKind::polarNight : SunDayKind::polarDay);
    EXPECT_FALSE(june.sunrise.happens || june.sunset.happens);
  }
}

}  // namespace
}  // namespace quorvex::sun
