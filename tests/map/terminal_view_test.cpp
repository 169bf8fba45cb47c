// What the terminal map puts in each character cell, and the hour keys.
#include <gtest/gtest.h>

#include <set>

#include "map/terminal_view.h"
#include "map_points.h"

namespace quorvex::map {
namespace {

TEST(TerminalView, StationLandAndSeaFallInTheirCharacterCells) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const MapCase station{EarthPoint::fromWestLongitude(42.36f, 71.06f), 15, 3, 100};
  const MufMap map = computeMufMap(station, grid, 2);
  // Land north of the equator between 0 and 90 E, water everywhere else.
  const LandMask land = *parseLandMask("4 2\n2 1 1\n4\n");
  const MapView view = mapView(map, Projection::plateCarree(), station, land, 21, 80, 7);
  // 71.06 W, 42.36 N in cells of 4.5 by 8.57 degrees.
  int stations = 0;
  for (const MapGlyph& g : view.glyphs) stations += g.station;
  EXPECT_EQ(stations, 1);
  EXPECT_TRUE(view.at(5, 24).station);
  EXPECT_TRUE(view.at(3, 50).land);
  EXPECT_FALSE(view.at(3, 39).land);
  EXPECT_FALSE(view.at(12, 50).land);
  // Each character shows the band of the grid cell its centre lies in.
  EXPECT_EQ(view.at(5, 24).colourKind, colourKindOf(bandOf(map.mufAt(65, 54, 7))));
  EXPECT_EQ(view.at(0, 0).colourKind, colourKindOf(bandOf(map.mufAt(89, 1, 7))));
  EXPECT_EQ(view.at(20, 79).colourKind, colourKindOf(bandOf(map.mufAt(0, 178, 7))));
}

// A window of one character per grid cell: the character at each point's
// place on the plane shows the band of that point's own cell.
TEST(TerminalView, TheCharacterAtAPointShowsTheBandOfItsCell) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const MapCase station{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
  const MufMap map = computeMufMap(station, grid, 2);
  const Projection projection = Projection::plateCarree();
  const int hour = testing::mapPointsHour;
  const MapView view = mapView(map, projection, station, LandMask(), 90, 180, hour);
  const auto characterAt = [&](double lat, double lon) {
    const PlanePoint place = projection.forward(GeoPoint::fromEastLongitude(lat, lon));
    return view.at(static_cast<int>(place.y / projection.height() * view.rows),
                   static_cast<int>(place.x / projection.width() * view.columns));
  };
  std::set<int> kinds;
  for (const testing::MapPoint& point : testing::mapPoints) {
    const auto value = map.mufAt((point.lat + 89) / 2, (point.lon + 179) / 2, hour);
    const int kind = colourKindOf(bandOf(value));
    EXPECT_EQ(characterAt(point.lat, point.lon).colourKind, kind) << point.what;
    EXPECT_FALSE(characterAt(point.lat, point.lon).station) << point.what;
    kinds.insert(kind);
  }
  EXPECT_GE(kinds.size(), 6u);
  EXPECT_TRUE(characterAt(41, -71).station);
}

TEST(TerminalView, StationBeyondTheDateLineAndAtThePoles) {
  const MapCase station{EarthPoint::fromWestLongitude(90, -200), 1, 1, 0};
  const MufMap map = computeMufMap(station, *MapGrid::withCellDegrees(2), 1);
  const MapView view = mapView(map, Projection::plateCarree(), station, LandMask(), 24, 80, 0);
  EXPECT_TRUE(view.at(0, 4).station);  // 200 E is 160 W
}

TEST(TerminalView, HourKeysWrapAroundTheDay) {
  EXPECT_EQ(stepHour(0, HourKey::previous), 23);
  EXPECT_EQ(stepHour(23, HourKey::next), 0);
  EXPECT_EQ(stepHour(7, HourKey::next), 8);
  EXPECT_EQ(stepHour(7, HourKey::first), 0);
  EXPECT_EQ(stepHour(7, HourKey::last), 23);
}

TEST(TerminalView, PaletteDegradesToSixteenAndEightColours) {
  for (int kind = 0; kind < colourKinds; ++kind) {
    EXPECT_LT(paletteColour(kind, 8), 8);
    EXPECT_LT(paletteColour(kind, 16), 16);
    EXPECT_GE(paletteColour(kind, 256), 16);
  }
  // Sixteen colours and more tell every kind apart.
  for (int colours : {16, 256}) {
    for (int a = 0; a < colourKinds; ++a) {
      for (int b = a + 1; b < colourKinds; ++b) {
        EXPECT_NE(paletteColour(a, colours), paletteColour(b, colours)) << colours;
      }
    }
  }
}

}  // namespace
}  // namespace quorvex::map
