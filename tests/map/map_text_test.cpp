// What titles, headers and legends say: the path, the sun's day, distances.
#include <gtest/gtest.h>

#include "map/map_text.h"

namespace quorvex::map {
namespace {

MapDescription describedCase() {
  MapDescription description;
  description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  description.stationText = "41N,71W";
  description.mapCase.year = 2027;
  description.mapCase.yearGiven = true;
  return description;
}

TEST(MapText, ThePathsMufBearingAndDistance) {
  MapDescription description = describedCase();
  EXPECT_EQ(pathMufText(description, 3), "");
  DayOfMuf figures{};
  figures[14] = 21.26f;
  description.path = pathTo(description.mapCase, "JO01", EarthPoint::fromWestLongitude(51.5f, -1));
  ASSERT_TRUE(description.path->muf);
  description.path->muf = figures;
  EXPECT_EQ(titleText(description, 14), "MUF from 41N,71W  15 MAR  SSN 100  14 UTC  to JO01 21.3 MHz");
  EXPECT_EQ(titleText(description, 14, 4),
            "20 m (14 MHz) from 41N,71W  15 MAR  SSN 100  14 UTC  to JO01 21.3 MHz");
  // Both ways round as predict says them for 41 N, 71 W to 51.5 N, 1 E:
  // 52 degrees and 3,368 miles, 232 degrees and 21,472 miles the long way.
  EXPECT_EQ(pathLabelText(description), "JO01 52\u00B0 5,420 km");
  EXPECT_EQ(pathGeometryText(description), "JO01 52\u00B0 5,420 km (long path 232\u00B0 34,556 km)");
  description.path->muf.reset();
  EXPECT_EQ(pathMufText(description, 14), "to JO01: no value");
  // Where the model has no great circle, no figures are made up.
  description.path->geometry.reset();
  EXPECT_EQ(pathGeometryText(description), "JO01: no bearing or distance (the arithmetic failed)");
  EXPECT_EQ(pathLabelText(description), "JO01");
  // At the antipode every great circle leads there: no one line.
  description.path = pathTo(description.mapCase, "41S,109E", EarthPoint::fromWestLongitude(-41, -109));
  description.path->muf = figures;
  EXPECT_TRUE(isAntipode(description.mapCase, *description.path));
  EXPECT_EQ(pathMufText(description, 14), "to 41S,109E: the antipode, every great circle");
  EXPECT_EQ(pathGeometryText(description), "41S,109E: the antipode, 19,988 km every way");
  EXPECT_EQ(pathLabelText(description), "");
}

// The labels' figures are predict's and plan's: the model's own great
// circle on the report's sphere, in whole miles, and its rule for one point.
TEST(MapText, ThePathsFiguresAndSamenessAreTheModels) {
  MapDescription fn42 = describedCase();
  fn42.mapCase.transmitter = EarthPoint::fromWestLongitude(42.5f, 71);  // FN42's centre
  fn42.stationText = "FN42";
  // 5,410 and 19,430 miles, as predict FN42 'buenos aires' says; the
  // sphere's arcs made the long path 31,269 km.
  fn42.path = pathTo(fn42.mapCase, "buenos aires", EarthPoint::fromWestLongitude(-35, 58));
  EXPECT_EQ(pathGeometryText(fn42), "buenos aires 169\u00B0 8,707 km (long path 349\u00B0 31,270 km)");
  EXPECT_EQ(pathLabelText(fn42), "buenos aires 169\u00B0 8,707 km");
  ASSERT_TRUE(fn42.path->geometry);
  EXPECT_EQ(fn42.path->geometry->shortPath.azimuthFromReceiver, 350);
  EXPECT_FALSE(fn42.path->sameLocation);

  const struct {
    const char* what;
    float stationLat, stationWestLon, toLat, toWestLon;
    bool same;
  } ends[] = {
      {"the station itself", 41, 71, 41, 71, true},
      {"one longitude round", 41, 71, 41, -289, false},  // another longitude to the model
      {"a metre north", 41, 71, 41.00001f, 71, false},
      {"the pole at another longitude", 90, 71, 90, -10, false},
      {"the pole at its own longitude", 90, 71, 90, 71, true},
  };
  for (const auto& e : ends) {
    Case mapCase = describedCase().mapCase;
    mapCase.transmitter = EarthPoint::fromWestLongitude(e.stationLat, e.stationWestLon);
    const MapPath path = pathTo(mapCase, "there", EarthPoint::fromWestLongitude(e.toLat, e.toWestLon));
    EXPECT_EQ(path.sameLocation, e.same) << e.what;
    ASSERT_TRUE(path.geometry) << e.what;
    EXPECT_EQ(path.geometry->shortPath.azimuthFromTransmitter.has_value(), !e.same) << e.what;
  }
}

TEST(MapText, TheSunsDayAndWhereItsYearCameFrom) {
  MapDescription description = describedCase();
  EXPECT_EQ(sunText(description, 14), "sun at 14:00 UTC on 2027-03-15");
  description.mapCase.yearGiven = false;
  description.mapCase.year = 2031;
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
