// Where a picture's parts go, and what its map pixels show: each pixel the
// band of the cell under it, through the projection, land hatched, the
// grey line dotted.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "map/sphere.h"
#include "map_points.h"
#include "picture/map_raster.h"
#include "picture/picture_layout.h"
#include "sun/solar_position.h"

namespace quorvex::map {
namespace {

constexpr Projection::Kind kinds[] = {Projection::Kind::azimuthal, Projection::Kind::plateCarree};

bool inside(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(PictureLayout, MapsTitleAndLegendEachInTheirPlace) {
  for (Projection::Kind kind : kinds) {
    for (bool sheet : {false, true}) {
      SCOPED_TRACE(std::string(kind == Projection::Kind::azimuthal ? "azimuthal" : "plate carree") +
                   (sheet ? " sheet" : ""));
      const PictureLayout layout = pictureLayout(kind, sheet);
      const Rect picture{0, 0, static_cast<double>(layout.width), static_cast<double>(layout.height)};
      ASSERT_EQ(layout.maps.size(), sheet ? 24u : 1u);
      EXPECT_LE(layout.width, widestSheet);
      EXPECT_TRUE(inside(picture, layout.legend));
      EXPECT_FALSE(overlap(layout.title, layout.legend));
      const double planeHeight = kind == Projection::Kind::azimuthal ? 360 : 180;
      for (std::size_t i = 0; i < layout.maps.size(); ++i) {
        const MapFrame& frame = layout.maps[i];
        EXPECT_EQ(frame.area.width, 360 * frame.scale);
        EXPECT_EQ(frame.area.height, planeHeight * frame.scale);
        EXPECT_TRUE(inside(picture, frame.area)) << i;
        EXPECT_FALSE(overlap(frame.area, layout.title)) << i;
        EXPECT_FALSE(overlap(frame.area, layout.legend)) << i;
        // Whole pixels, so that a sheet's maps are one raster moved.
        EXPECT_EQ(frame.area.x, std::floor(frame.area.x));
        EXPECT_EQ(frame.area.y, std::floor(frame.area.y));
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(frame.area, layout.maps[j].area)) << i << ", " << j;
        if (sheet) {
          // Six to a row, in the hours' order, under their hour's line.
          EXPECT_EQ(frame.area.y, layout.maps[i / sheetColumns * sheetColumns].area.y) << i;
          if (i % sheetColumns != 0) {
            EXPECT_GT(frame.area.x, layout.maps[i - 1].area.x) << i;
          }
          EXPECT_FALSE(overlap(frame.label, frame.area)) << i;
          EXPECT_LE(frame.label.y + frame.label.height, frame.area.y) << i;
        }
      }
      if (!sheet && kind == Projection::Kind::plateCarree) {
        // Room for the station's mark (7 pixels and its line) at each edge
        // and above the north pole, clear of the title.
        const MapFrame& frame = layout.maps[0];
        EXPECT_GE(frame.area.x, 10);
        EXPECT_GE(layout.width - (frame.area.x + frame.area.width), 10);
        EXPECT_GE(frame.area.y - (layout.title.y + layout.title.height), 9);
      }
    }
  }
}

MapDescription describedCase(bool withPath) {
  MapDescription description;
  description.mapCase = MapCase{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
  description.stationText = "41N,71W";
  description.year = 2027;
  description.yearGiven = true;
  if (withPath) description.path = pathTo(description.mapCase, "JO01", EarthPoint::fromWestLongitude(51.5f, -1));
  return description;
}

// The legend names every entry once, in the band's one wording, each in a
// place of its own inside the legend.
TEST(PictureLayout, TheLegendListsEveryEntryApart) {
  for (Projection::Kind kind : kinds) {
    for (bool sheet : {false, true}) {
      for (bool withPath : {false, true}) {
        const PictureLayout layout = pictureLayout(kind, sheet);
        PictureOptions options;
        options.projection = kind;
        if (!sheet) options.hour = 14;
        const Legend legend = legendOf(layout, describedCase(withPath), options);
        std::vector<std::string> texts;
        for (const LegendItem& item : legend.items) texts.push_back(item.text);
        std::vector<std::string> expected;
        for (const CellBand& cell : legendEntries) expected.push_back(legendText(cell));
        expected.push_back("station");
        if (withPath) expected.insert(expected.end(), {"destination", "short path", "long path"});
        expected.insert(expected.end(), {"terminator", "grey line", "sun overhead"});
        EXPECT_EQ(texts, expected);
        for (std::size_t i = 0; i < legendEntries.size(); ++i) {
          EXPECT_EQ(legend.items[i].mark, LegendMark::cell);
          EXPECT_EQ(legend.items[i].colour, colourOf(legendEntries[i]));
        }
        for (std::size_t i = 0; i < legend.items.size(); ++i) {
          const LegendItem& item = legend.items[i];
          EXPECT_TRUE(inside(layout.legend, item.swatch)) << item.text;
          EXPECT_GT(item.textAt.x, item.swatch.x + item.swatch.width) << item.text;
          for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(item.swatch, legend.items[j].swatch)) << item.text;
        }
        for (const LegendNote& note : legend.notes) {
          EXPECT_GT(note.at.y, layout.legend.y);
          EXPECT_LT(note.at.y, layout.legend.y + layout.legend.height) << note.text;
        }
      }
    }
  }
  PictureOptions band;
  band.hour = 14;
  band.band = 4;
  const Legend legend = legendOf(pictureLayout(Projection::Kind::azimuthal, false), describedCase(false), band);
  ASSERT_GE(legend.items.size(), 3u);
  EXPECT_EQ(legend.items[0].colour, bandOpenColour);
  EXPECT_EQ(legend.items[1].colour, bandClosedColour);
  EXPECT_EQ(legend.heading.rfind("20 m (14 MHz): open where the MUF reaches 14 MHz", 0), 0u) << legend.heading;
}

// The legend's rows, each a swatch with its words or a line of the heading
// or notes, stand apart from each other and from the maps. A line of text
// of size s reaches s above its baseline and a third of s below, and about
// half of s to the right for each character (the module's sizes: 15 for
// the heading and the entries, 13 for the notes).
TEST(PictureLayout, TheLegendsRowsOverlapNeitherEachOtherNorTheMap) {
  const auto textBox = [](PicturePoint at, const std::string& text, double size) {
    return Rect{at.x, at.y - size, 0.5 * size * static_cast<double>(text.size()), size * 4 / 3};
  };
  for (Projection::Kind kind : kinds) {
    for (bool sheet : {false, true}) {
      for (bool withPath : {false, true}) {
        SCOPED_TRACE(std::string(kind == Projection::Kind::azimuthal ? "azimuthal" : "plate carree") +
                     (sheet ? " sheet" : "") + (withPath ? " with a path" : ""));
        const PictureLayout layout = pictureLayout(kind, sheet);
        PictureOptions options;
        options.projection = kind;
        if (!sheet) options.hour = 14;
        const Legend legend = legendOf(layout, describedCase(withPath), options);
        std::vector<std::pair<std::string, Rect>> rows;
        for (const LegendNote& note : legend.notes) rows.push_back({note.text, textBox(note.at, note.text, note.heading ? 15 : 13)});
        for (const LegendItem& item : legend.items) {
          const Rect words = textBox(item.textAt, item.text, 15);
          const double top = std::min(item.swatch.y, words.y);
          const double bottom = std::max(item.swatch.y + item.swatch.height, words.y + words.height);
          rows.push_back({item.text, Rect{item.swatch.x, top, words.x + words.width - item.swatch.x, bottom - top}});
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
          for (const MapFrame& frame : layout.maps) EXPECT_FALSE(overlap(rows[i].second, frame.area)) << rows[i].first;
          for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(rows[i].second, rows[j].second)) << rows[i].first << " | " << rows[j].first;
          }
        }
      }
    }
  }
}

TEST(PictureLayout, TitlesSayTheHourThePathAndTheProjection) {
  PictureOptions options;
  options.hour = 14;
  const MapDescription plain = describedCase(false);
  EXPECT_EQ(pictureTitle(plain, options), "QUORVEX  MUF from 41N,71W  15 MAR  SSN 100  14 UTC");
  EXPECT_EQ(pictureSubtitle(plain, options), "Azimuthal equidistant, centred on 41N,71W");
  options.band = 8;
  EXPECT_EQ(pictureTitle(plain, options), "QUORVEX  10 m (28 MHz) from 41N,71W  15 MAR  SSN 100  14 UTC");
  options.band.reset();
  options.hour.reset();
  EXPECT_EQ(pictureTitle(plain, options), "QUORVEX  MUF from 41N,71W  15 MAR  SSN 100  00 to 23 UTC");
  options.projection = Projection::Kind::plateCarree;
  EXPECT_EQ(pictureSubtitle(plain, options).rfind("Plate carr", 0), 0u);
}

// ---- the pixels -------------------------------------------------------------

struct Painted {
  PictureLayout layout;
  Projection projection;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(PicturePoint p) const {
    return pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(layout.width) +
                  static_cast<std::size_t>(p.x)] & 0xFFFFFF;
  }
};

Painted paint(Projection::Kind kind, const MufMap& map, const MapCase& mapCase, const LandMask& land, int hour,
              std::optional<int> band, const sun::SunAtInstant* sun) {
  Painted painted{pictureLayout(kind, false), projectionOf(kind, mapCase), {}};
  painted.pixels.assign(static_cast<std::size_t>(painted.layout.width) * painted.layout.height, 0);
  const MapRaster raster(painted.projection, painted.layout.maps[0], map.grid, land);
  raster.paint(map, hour, band, sun, PixelBuffer{painted.pixels.data(), painted.layout.width, 0, 0});
  return painted;
}

// The point's place in the picture; the azimuthal map's antipode (its whole
// rim) taken a degree in, clear of the rim's line and the spokes.
PicturePoint placeOf(const Painted& painted, const MapCase& mapCase, GeoPoint point) {
  if (arcDegrees(stationPoint(mapCase), point) > 179.9) {
    point = pointAlong(point, 15, 1);
  }
  return painted.layout.maps[0].pointOf(painted.projection.forward(point));
}

// For a table of points (the station, its antipode, both sides of the date
// line, points in several bands), the pixel at the point's projected place
// has the colour of the band of that point's cell, in both projections and
// with one band.
TEST(MapRaster, ThePixelAtAPointHasTheColourOfItsBand) {
  const MapCase mapCase{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 2);
  const int hour = testing::mapPointsHour;
  for (Projection::Kind kind : kinds) {
    for (std::optional<int> band : {std::optional<int>(), std::optional<int>(4), std::optional<int>(8)}) {
      const Painted painted = paint(kind, map, mapCase, LandMask(), hour, band, nullptr);
      std::set<unsigned> colours;
      for (const testing::MapPoint& p : testing::mapPoints) {
        const CellBand cell = bandOf(map.mufAt((p.lat + 89) / 2, (p.lon + 179) / 2, hour));
        const unsigned expected = band ? colourOf(bandStateOf(cell, *band)) : colourOf(cell);
        const PicturePoint place = placeOf(painted, mapCase, GeoPoint::fromEastLongitude(double(p.lat), double(p.lon)));
        EXPECT_EQ(painted.at(place), expected) << p.what << (band ? " with one band" : "");
        colours.insert(expected);
      }
      EXPECT_GE(colours.size(), band ? 2u : 6u);
      // The station's own cell under the station.
      const CellBand own = bandOf(map.mufAt(65, 54, hour));
      EXPECT_EQ(painted.at(placeOf(painted, mapCase, GeoPoint::fromEastLongitude(41, -71))),
                band ? colourOf(bandStateOf(own, *band)) : colourOf(own));
    }
    // Beyond the rim nothing is painted.
    if (kind == Projection::Kind::azimuthal) {
      const Painted painted = paint(kind, map, mapCase, LandMask(), hour, std::nullopt, nullptr);
      const Rect& area = painted.layout.maps[0].area;
      EXPECT_EQ(painted.at(PicturePoint{area.x + 2, area.y + 2}), 0u);
    }
  }
}

TEST(MapRaster, LandIsHatchedAndTheGreyLineDotted) {
  const MapCase mapCase{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 2);
  // Land everywhere: the hatch's pixels ink, the others the band's colour.
  const LandMask land = *parseLandMask("2 1\n0 2\n");
  const sun::SunAtInstant sun(sun::UtcInstant{CalendarDate{2027, 3, 15}, 14 * 60});
  for (Projection::Kind kind : kinds) {
    const Painted sea = paint(kind, map, mapCase, LandMask(), 14, std::nullopt, &sun);
    const Painted ground = paint(kind, map, mapCase, land, 14, std::nullopt, &sun);
    const Rect& area = sea.layout.maps[0].area;
    int hatched = 0;
    int dotted = 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; y += 3) {
      for (int x = static_cast<int>(area.x); x < area.x + area.width; x += 5) {
        const auto point = sea.projection.inverse(sea.layout.maps[0].placeOfPixel(x, y));
        if (!point) continue;
        const GridCell c = cellUnder(map.grid, *point);
        const unsigned colour = colourOf(bandOf(map.mufAt(c.row, c.column, 14)));
        const double elevation = sun.elevationDeg(static_cast<Single>(point->latitude()), static_cast<Single>(point->eastLongitude()));
        const bool grey = std::fabs(elevation) < greyLineDegrees;
        // Away from the edge, where the float figures could fall either way.
        if (std::fabs(std::fabs(elevation) - greyLineDegrees) < 0.01) continue;
        const PicturePoint at{static_cast<double>(x), static_cast<double>(y)};
        EXPECT_EQ(sea.at(at), shownPixel(colour, false, grey, x, y)) << x << "," << y;
        EXPECT_EQ(ground.at(at), shownPixel(colour, true, grey, x, y)) << x << "," << y;
        hatched += isHatchPixel(x, y);
        dotted += grey && isGreyLinePixel(x, y);
      }
    }
    EXPECT_GT(hatched, 100);
    EXPECT_GT(dotted, 10);
  }
  EXPECT_EQ(shownPixel(0x123456, true, true, 0, 0), hatchInk);
  EXPECT_EQ(shownPixel(0x123456, true, true, 2, 0), greyLineInk);
  EXPECT_EQ(shownPixel(0x123456, false, true, 1, 0), 0x123456u);
}

}  // namespace
}  // namespace quorvex::map
