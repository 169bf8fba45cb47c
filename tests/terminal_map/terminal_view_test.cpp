// What the terminal map puts in each character cell, and the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "map/sphere.h"
#include "map_points.h"
#include "terminal_map/terminal_view.h"

namespace quorvex::map {
namespace {

TEST(TerminalView, StationLandAndSeaFallInTheirCharacterCells) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const Case station{.transmitter = EarthPoint::fromWestLongitude(42.36f, 71.06f), .day = 15, .month = 3, .sunspotNumber = 100};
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

// The character at each point's place on the plane shows the band of that
// point's own cell, in both projections: a window of one character per
// grid cell on the plate carree, and one of characters small against the
// cells on the azimuthal map (where cells are not squares of the plane).
TEST(TerminalView, TheCharacterAtAPointShowsTheBandOfItsCell) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const Case station{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const MufMap map = computeMufMap(station, grid, 2);
  const int hour = testing::mapPointsHour;
  const struct {
    Projection projection;
    int rows;
    int columns;
  } views[] = {
      {Projection::plateCarree(), 90, 180},
      {Projection::azimuthal(stationPoint(station)), 720, 1440},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.projection.kind() == Projection::Kind::azimuthal ? "azimuthal" : "plate carree");
    const MapView view = mapView(map, v.projection, station, LandMask(), v.rows, v.columns, hour);
    const ViewFrame frame = viewFrame(v.projection, v.rows, v.columns);
    const auto characterAt = [&](GeoPoint point) {
      const auto [row, column] = characterOf(frame, v.projection.forward(point));
      return view.at(row, column);
    };
    std::set<int> kinds;
    for (const testing::MapPoint& p : testing::mapPoints) {
      GeoPoint point = GeoPoint::fromEastLongitude(static_cast<double>(p.lat), static_cast<double>(p.lon));
      // The antipode is the azimuthal map's whole rim: a degree in from it.
      if (arcDegrees(stationPoint(station), point) > 179.9) {
        point = pointAlong(point, 15, 1);
      }
      const auto value = map.mufAt((p.lat + 89) / 2, (p.lon + 179) / 2, hour);
      const int kind = colourKindOf(bandOf(value));
      const MapGlyph glyph = characterAt(point);
      EXPECT_EQ(glyph.colourKind, kind) << p.what;
      EXPECT_FALSE(glyph.station) << p.what;
      EXPECT_FALSE(glyph.outside) << p.what;
      // And it looks like that band, on every terminal, with every band and one.
      for (int colours : {0, 8, 16, 256}) {
        EXPECT_EQ(lookOf(glyph, std::nullopt, colours), terminalLook(bandOf(value), false, colours)) << p.what;
        EXPECT_EQ(lookOf(glyph, 4, colours), terminalLook(bandStateOf(value, 4), false, colours)) << p.what;
      }
      kinds.insert(kind);
    }
    EXPECT_GE(kinds.size(), 6u);
    EXPECT_TRUE(characterAt(GeoPoint::fromEastLongitude(41, -71)).station);
  }
}

TEST(TerminalView, TheAzimuthalDiscStaysRoundAndCentred) {
  const Case station{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const MufMap map = computeMufMap(station, *MapGrid::withCellDegrees(2), 2);
  const Projection projection = Projection::azimuthal(stationPoint(station));
  const int rows = 20;
  const int columns = 80;
  const MapView view = mapView(map, projection, station, LandMask(), rows, columns, 0);
  // Twice as many columns as rows across the disc (characters twice as tall
  // as wide), all of it in the window, the station in its middle.
  int widest = 0;
  int tallest = 0;
  for (int r = 0; r < rows; ++r) {
    int inside = 0;
    for (int c = 0; c < columns; ++c) inside += !view.at(r, c).outside;
    widest = std::max(widest, inside);
  }
  for (int c = 0; c < columns; ++c) {
    int inside = 0;
    for (int r = 0; r < rows; ++r) inside += !view.at(r, c).outside;
    tallest = std::max(tallest, inside);
  }
  EXPECT_EQ(tallest, rows);
  EXPECT_EQ(widest, 2 * rows);
  EXPECT_TRUE(view.at(rows / 2, columns / 2).station || view.at(rows / 2 - 1, columns / 2).station);
  EXPECT_TRUE(view.at(0, 0).outside);
  EXPECT_TRUE(view.at(rows / 2, 0).outside);
  EXPECT_EQ(lookOf(view.at(0, 0), std::nullopt, 256), TerminalLook{});
}

TEST(TerminalView, StationAndDestinationMarks) {
  const Case station{.transmitter = EarthPoint::fromWestLongitude(90, -200), .day = 1, .month = 1, .sunspotNumber = 0};
  const MufMap map = computeMufMap(station, *MapGrid::withCellDegrees(2), 1);
  const MapView view = mapView(map, Projection::plateCarree(), station, LandMask(), 24, 80, 0, GeoPoint::fromEastLongitude(0, 0));
  EXPECT_TRUE(view.at(0, 4).station);  // 200 E is 160 W
  EXPECT_TRUE(view.at(12, 40).destination);
  EXPECT_EQ(lookOf(view.at(0, 4), std::nullopt, 256), (TerminalLook{-1, -1, '@', true}));
  EXPECT_EQ(lookOf(view.at(12, 40), 3, 0), (TerminalLook{-1, -1, '*', true}));
}

// A polar winter at no sunspots, much of it below the bands: on eight
// colours none of it in black, the terminal's own background.
TEST(TerminalView, EightColoursDrawNoCellInTheBackgroundsBlack) {
  const Case station{.transmitter = EarthPoint::fromWestLongitude(70, -20), .day = 21, .month = 12, .sunspotNumber = 0};
  const MufMap map = computeMufMap(station, *MapGrid::withCellDegrees(2), 2);
  int below = 0;
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const MapView view = mapView(map, Projection::plateCarree(), station, LandMask(), 21, 80, hour);
    for (const MapGlyph& glyph : view.glyphs) {
      below += glyph.colourKind == 0;
      EXPECT_NE(lookOf(glyph, std::nullopt, 8).background, 0) << hour << " UTC";
    }
  }
  EXPECT_GT(below, 0) << "the case shows cells below the bands";
}

TEST(TerminalView, HourAndBandKeysWrapAround) {
  EXPECT_EQ(stepHour(0, HourKey::previous), 23);
  EXPECT_EQ(stepHour(23, HourKey::next), 0);
  EXPECT_EQ(stepHour(7, HourKey::next), 8);
  EXPECT_EQ(stepHour(7, HourKey::first), 0);
  EXPECT_EQ(stepHour(7, HourKey::last), 23);
  // b: every band, 80 m ... 6 m, every band; B the other way.
  std::optional<int> band;
  for (int i = 0; i < bandCount; ++i) {
    band = stepBand(band, true);
    EXPECT_EQ(band, i);
  }
  EXPECT_EQ(stepBand(band, true), std::nullopt);
  EXPECT_EQ(stepBand(std::nullopt, false), bandCount - 1);
  EXPECT_EQ(stepBand(0, false), std::nullopt);
  EXPECT_EQ(stepBand(5, false), 4);
}

MapDescription describedCase() {
  MapDescription description;
  description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  description.stationText = "41N,71W";
  return description;
}

TEST(TerminalView, TheHeaderAlwaysShowsWhereHelpIs) {
  const MapDescription description = describedCase();
  const std::string title = "QUORVEX  MUF from 41N,71W  15 MAR  SSN 100  07 UTC";
  const std::string full = "Left/Right: hour  b/B: band  ?: help  q: quit";
  for (int columns : {40, 60, 80, 100, 120, 200}) {
    const std::string header = headerText(description, 7, std::nullopt, columns);
    EXPECT_EQ(header.size(), static_cast<std::size_t>(columns)) << columns;
    // At the right end, where the eye looks for keys.
    EXPECT_NE(header.find("?: help", header.size() - 16), std::string::npos) << columns << ": " << header;
    if (columns >= 80) {
      EXPECT_EQ(header.rfind(title, 0), 0u) << header;
    }
  }
  EXPECT_NE(headerText(description, 7, std::nullopt, 120).find(full), std::string::npos);
  EXPECT_EQ(headerText(description, 7, 4, 120).rfind("QUORVEX  20 m (14 MHz) from 41N,71W", 0), 0u);
  // A long station and destination: the header gives way elsewhere and
  // keeps the path's MUF whole, and where help is, on every width from 80.
  MapDescription far = describedCase();
  far.stationText = "42.36N,71.06W";
  far.path = MapPath{"35.68N,139.69E", EarthPoint::fromEastLongitude(35.68f, 139.69f), DayOfMuf{}, std::nullopt, false};
  (*far.path->muf)[14] = 14.1f;
  for (int columns : {80, 90, 100}) {
    const std::string header = headerText(far, 14, 4, columns);
    EXPECT_EQ(header.size(), static_cast<std::size_t>(columns)) << header;
    EXPECT_NE(header.find("to 35.68N,139.69E 14.1 MHz"), std::string::npos) << header;
    EXPECT_NE(header.find("?: help"), std::string::npos) << header;
    EXPECT_NE(header.find("14 UTC"), std::string::npos) << header;
  }
  EXPECT_LE(helpText(80).size(), 80u);
  EXPECT_NE(helpText(80).find("b/B"), std::string::npos);
}

// The header aims at the destination both ways round, in predict's figures.
TEST(TerminalView, TheAimGivesTheDestinationsBearingAndDistanceBothWays) {
  MapDescription description = describedCase();
  EXPECT_EQ(aimText(description, 80), "");
  EXPECT_EQ(headerRowsFor(false), 1);
  description.path = pathTo(description.mapCase, "JO01", EarthPoint::fromWestLongitude(51.5f, -1));
  EXPECT_EQ(headerRowsFor(true), 2);
  EXPECT_EQ(aimText(description, 80), "Aim: " + pathGeometryText(description));
  EXPECT_EQ(aimText(description, 80).rfind("Aim: JO01 52\u00B0 5,420 km (long path 232\u00B0 ", 0), 0u)
      << aimText(description, 80);
  // Cut to the window by characters, the degree sign whole.
  EXPECT_EQ(aimText(description, 11), "Aim: JO01 5");
  EXPECT_EQ(aimText(description, 12), "Aim: JO01 52");
  EXPECT_EQ(aimText(description, 13), "Aim: JO01 52\u00B0");
}

// Today's storm on the rows under the header, in the picture legend's
// words, wrapped between words by characters (the degree sign one), never
// wider than the window; nothing at all without a storm.
TEST(TerminalView, AStormTodayIsSaidUnderTheHeader) {
  const MapDescription calm = describedCase();
  MapDescription storm = describedCase();
  storm.stormNotes = {"geomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC, the last 12 hours' highest",
                      "paths above 60\u00B0 geomagnetic latitude are disturbed", "the path to JO01 is disturbed"};
  const std::string first = "Geomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC, the last 12 hours' highest;";
  const std::string second = "paths above 60\u00B0 geomagnetic latitude are disturbed;";
  const std::string third = "the path to JO01 is disturbed";
  const struct {
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {80, {first, second + " the path to JO01 is", "disturbed"}},
      {100, {first + " paths above 60\u00B0", "geomagnetic latitude are disturbed; " + third}},
      {120, {first + " paths above 60\u00B0 geomagnetic latitude are", "disturbed; " + third}},
      {161, {first + " " + second + " " + third}},
      {200, {first + " " + second + " " + third}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stormRows(storm, c.columns), c.rows) << c.columns;
    EXPECT_EQ(stormRows(calm, c.columns), std::vector<std::string>{}) << c.columns;
    // The header's own row stays as it was.
    EXPECT_EQ(headerText(storm, 7, std::nullopt, c.columns), headerText(calm, 7, std::nullopt, c.columns));
  }
  // A destination wider than the window: cut at its edge, on three rows at most.
  storm.stormNotes.back() = "the path to " + std::string(300, 'x') + " is disturbed";
  const std::vector<std::string> cut = stormRows(storm, 80);
  ASSERT_EQ(cut.size(), static_cast<std::size_t>(stormRowsAtMost));
  EXPECT_EQ(cut[2], std::string(80, 'x'));
}

// The cursor's keys, none of them the hour's or the band's, and the edges.
TEST(TerminalView, TheCursorMovesByItsOwnKeysWithinTheMap) {
  const struct {
    const char* key;
    MapCharacter from;
    std::optional<MapCharacter> to;
  } cases[] = {
      {"h", {5, 5}, MapCharacter{5, 4}},   {"l", {5, 5}, MapCharacter{5, 6}},
      {"k", {5, 5}, MapCharacter{4, 5}},   {"j", {5, 5}, MapCharacter{6, 5}},
      {"H", {5, 20}, MapCharacter{5, 12}}, {"L", {5, 20}, MapCharacter{5, 28}},
      {"K", {9, 5}, MapCharacter{1, 5}},   {"J", {9, 5}, MapCharacter{17, 5}},
      {"h", {5, 0}, MapCharacter{5, 0}},   {"J", {18, 79}, MapCharacter{19, 79}},
      {"L", {0, 75}, MapCharacter{0, 79}}, {"K", {3, 3}, MapCharacter{0, 3}},
      {"b", {5, 5}, std::nullopt},         {"B", {5, 5}, std::nullopt},
      {"q", {5, 5}, std::nullopt},         {"-", {5, 5}, std::nullopt},
      {"+", {5, 5}, std::nullopt},         {"?", {5, 5}, std::nullopt},
      {"c", {5, 5}, std::nullopt},         {"\x1b[C", {5, 5}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(movedCursor(c.from, c.key, 20, 80), c.to) << c.key;
  }
}

// What the cursor reads: the place at its character's centre, its bearing
// and distance from the station, the figure of its cell, the band's state.
TEST(TerminalView, TheCursorReadsThePlaceAndTheFigureUnderIt) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const Case station{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const MufMap map = computeMufMap(station, grid, 2);
  const Projection plate = Projection::plateCarree();
  // 20 rows by 80 columns: characters of 9 by 4.5 degrees.
  EXPECT_EQ(stationCharacter(plate, station, 20, 80), (MapCharacter{5, 24}));
  const struct {
    MapCharacter at;
    double lat, lon;
    const char* where;
  } places[] = {
      {{5, 24}, 40.5, -69.75, "40.5N,69.8W"},
      {{4, 40}, 49.5, 2.25, "49.5N,2.2E"},
      {{17, 60}, -67.5, 92.25, "67.5S,92.2E"},
  };
  for (const auto& p : places) {
    const GeoPoint point = GeoPoint::fromEastLongitude(p.lat, p.lon);
    const GridCell cell = cellUnder(grid, point);
    const auto muf = map.mufAt(cell.row, cell.column, 14);
    ASSERT_TRUE(muf);
    const std::string seen = std::string("Cursor ") + p.where + "  " +
                             bearingText(bearingDegrees(stationPoint(station), point)) + " " +
                             kilometresText(arcDegrees(stationPoint(station), point) * kmPerDegree) + "  MUF " +
                             mufFigure(*muf) + " MHz";
    EXPECT_EQ(cursorText(map, plate, station, 20, 80, p.at, 14, std::nullopt), seen);
    const BandState state = bandStateOf(*muf, 4);
    EXPECT_EQ(cursorText(map, plate, station, 20, 80, p.at, 14, 4),
              seen + (state == BandState::mostDays   ? " (20 m open most days)"
                      : state == BandState::someDays ? " (20 m open some days)"
                                                     : " (20 m closed)"));
    EXPECT_LE(cursorText(map, plate, station, 20, 80, p.at, 14, 4).size(), 80u);
  }
  // A corner of the window, beyond the azimuthal disc.
  const Projection round = Projection::azimuthal(stationPoint(station));
  EXPECT_EQ(cursorText(map, round, station, 20, 80, {0, 0}, 14, std::nullopt), "Cursor: beyond the map");
  EXPECT_EQ(stationCharacter(round, station, 20, 80), (MapCharacter{10, 40}));
}

// Every entry of the terminal's legend in its rows, whole and apart, with
// the one wording of the bands and the looks of the map's own cells.
TEST(TerminalView, TheLegendListsEveryEntryInTheBandsWording) {
  for (int columns : {80, 120, 200}) {
    for (bool destination : {false, true}) {
      const auto entries = terminalLegend(std::nullopt, destination, 256, columns);
      ASSERT_EQ(entries.size(), legendEntries.size() + 1 + destination);
      for (std::size_t i = 0; i < legendEntries.size(); ++i) {
        EXPECT_EQ(entries[i].text, legendText(legendEntries[i]));
        EXPECT_EQ(entries[i].sea, terminalLook(legendEntries[i], false, 256));
        EXPECT_EQ(entries[i].land, terminalLook(legendEntries[i], true, 256));
      }
      EXPECT_EQ(entries[5].text, "20 m (14 MHz)");
      EXPECT_EQ(entries[legendEntries.size()].text, "station");
      for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_LE(entries[i].column + 3 + static_cast<int>(entries[i].text.size()), columns) << entries[i].text;
        if (i > 0 && entries[i].row == entries[i - 1].row) {
          EXPECT_GT(entries[i].column, entries[i - 1].column + 3 + static_cast<int>(entries[i - 1].text.size()));
        }
      }
      EXPECT_EQ(legendRowsFor(destination, columns), entries.back().row + 1);
    }
  }
  EXPECT_LE(legendRowsFor(true, 80), 4);
  const auto band = terminalLegend(4, false, 8, 80);
  ASSERT_EQ(band.size(), 5u);
  EXPECT_EQ(band[0].text, "20 m (14 MHz) open on most days");
  EXPECT_EQ(band[0].sea, terminalLook(BandState::mostDays, false, 8));
  EXPECT_EQ(band[1].text, "open on some days");
  EXPECT_EQ(band[1].sea, terminalLook(BandState::someDays, false, 8));
  EXPECT_EQ(band[2].text, "closed");
}

}  // namespace
}  // namespace quorvex::map
