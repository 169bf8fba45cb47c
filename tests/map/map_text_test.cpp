// What titles, headers and legends say: the path, the sun's day, distances.
#include <gtest/gtest.h>

#include "map/map_text.h"

namespace quorvex::map {
namespace {

MapDescription describedCase() {
  MapDescription description;
  description.mapCase = MapCase{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
  description.stationText = "41N,71W";
  description.year = 2027;
  description.yearGiven = true;
  return description;
}

TEST(MapText, ThePathsMufBearingAndDistance) {
  MapDescription description = describedCase();
  EXPECT_EQ(pathMufText(description, 3), "");
  DayOfMuf figures{};
  figures[14] = 21.26f;
  description.path = MapPath{"JO01", EarthPoint::fromWestLongitude(51.5f, -1), figures};
  EXPECT_EQ(titleText(description, 14), "MUF from 41N,71W  15 MAR  SSN 100  14 UTC  to JO01 21.3 MHz");
  EXPECT_EQ(titleText(description, 14, 4),
            "20 m (14 MHz) from 41N,71W  15 MAR  SSN 100  14 UTC  to JO01 21.3 MHz");
  // 41 N, 71 W to 51.5 N, 1 E on a sphere of 69 statute miles to the
  // degree, by the haversine: 5,419.6 km, leaving at 51.9 degrees.
  EXPECT_EQ(pathLabelText(description), "JO01 52\u00B0 5,420 km");
  EXPECT_EQ(pathGeometryText(description), "JO01 52\u00B0 5,420 km (long path 232\u00B0 34,557 km)");
  description.path->muf.reset();
  EXPECT_EQ(pathMufText(description, 14), "to JO01: no value");
  // At the antipode every great circle leads there: no one line.
  description.path = MapPath{"41S,109E", EarthPoint::fromWestLongitude(-41, -109), figures};
  EXPECT_TRUE(isAntipode(description.mapCase, *description.path));
  EXPECT_EQ(pathMufText(description, 14), "to 41S,109E: the antipode, every great circle");
  EXPECT_EQ(pathGeometryText(description), "41S,109E: the antipode, 19,988 km every way");
  EXPECT_EQ(pathLabelText(description), "");
  description.path = MapPath{"41N,71W", EarthPoint::fromWestLongitude(41, 71), figures};
  EXPECT_TRUE(isSameLocation(description.mapCase, *description.path));
  EXPECT_FALSE(isAntipode(description.mapCase, *description.path));
  // Both poles are one point whatever their longitudes.
  MapDescription pole = describedCase();
  pole.mapCase.station = EarthPoint::fromWestLongitude(90, pole.mapCase.station.westLongitude());
  EXPECT_TRUE(isSameLocation(pole.mapCase, MapPath{"90N,10E", EarthPoint::fromWestLongitude(90, -10), std::nullopt}));
  EXPECT_TRUE(isAntipode(pole.mapCase, MapPath{"90S,10E", EarthPoint::fromWestLongitude(-90, -10), std::nullopt}));
}

TEST(MapText, TheSunsDayAndWhereItsYearCameFrom) {
  MapDescription description = describedCase();
  EXPECT_EQ(sunText(description, 14), "sun at 14:00 UTC on 2027-03-15");
  description.yearGiven = false;
  description.year = 2031;
  EXPECT_EQ(sunText(description, 0), "sun at 00:00 UTC on 2031-03-15 (this year: the date gave none)");
  const sun::UtcInstant at = sunInstant(description, 7);
  EXPECT_EQ(at.date, (CalendarDate{2031, 3, 15}));
  EXPECT_EQ(at.minutes, 420);
  // A fraction of a day, as the dialogue takes it, is the nearest day; a
  // day the year lacks is the month's last.
  description.mapCase.day = 15.6f;
  EXPECT_EQ(sunDate(description).day, 16);
  description.mapCase.day = 31;
  description.mapCase.month = 4;
  EXPECT_EQ(sunDate(description), (CalendarDate{2031, 4, 30}));
}

TEST(MapText, KilometresAndBearings) {
  EXPECT_EQ(kilometresText(2500), "2,500 km");
  EXPECT_EQ(kilometresText(999.6), "1,000 km");
  EXPECT_EQ(kilometresText(42), "42 km");
  EXPECT_EQ(kilometresText(19988.1), "19,988 km");
  EXPECT_EQ(bearingText(359.6), "0\u00B0");
  EXPECT_EQ(bearingText(412), "52\u00B0");
  EXPECT_EQ(bearingText(-90), "270\u00B0");
}

}  // namespace
}  // namespace quorvex::map
