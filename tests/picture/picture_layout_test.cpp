// Where a picture's parts go, and what its map pixels show: each pixel the
// band of the cell under it, through the projection, land hatched, the
// grey line dotted.
#include <gtest/gtest.h>

#include <algorithm>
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
  description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  description.stationText = "41N,71W";
  description.mapCase.year = 2027;
  description.mapCase.yearGiven = true;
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
        expected.insert(expected.end(), {"terminator", "night side", "grey line", "sun overhead"});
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
  ASSERT_GE(legend.items.size(), 4u);
  EXPECT_EQ(legend.items[0].colour, bandOpenColour);
  EXPECT_EQ(legend.items[0].text, "open on most days");
  EXPECT_EQ(legend.items[1].colour, bandSomeDaysColour);
  EXPECT_EQ(legend.items[1].text, "open on some days");
  EXPECT_EQ(legend.items[2].colour, bandClosedColour);
  EXPECT_EQ(legend.heading.rfind("20 m (14 MHz): open where the MUF reaches 14 MHz, on most days where 0.85 of it does", 0), 0u)
      << legend.heading;
  // The highest-band map says what its colours stand for, and both name the hop change's ring.
  const Legend highest = legendOf(pictureLayout(Projection::Kind::azimuthal, false), describedCase(false), PictureOptions{});
  EXPECT_NE(highest.heading.find("the MUF reaches, open there on some days at least"), std::string::npos) << highest.heading;
  for (const Legend* l : {&legend, &highest}) {
    EXPECT_NE(std::find(l->facts.begin(), l->facts.end(), "the figures jump at 4,002 km from the station (one hop to two)"),
              l->facts.end());
  }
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

// The rings' distances are written on a bearing clear of the path both
// ways round, so neither the line nor the destination's mark lands on one.
TEST(PictureLayout, RingLabelsStandClearOfThePath) {
  MapDescription description = describedCase(false);
  EXPECT_EQ(ringLabelBearing(description), 15);
  const GeoPoint station = stationPoint(description.mapCase);
  const auto apart = [](double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
  };
  for (int bearing = 0; bearing < 360; bearing += 5) {
    SCOPED_TRACE(bearing);
    const GeoPoint to = pointAlong(station, bearing, 70);
    description.path = pathTo(description.mapCase, "x",
                              EarthPoint::fromEastLongitude(static_cast<float>(to.latitude()),
                                                            static_cast<float>(to.eastLongitude())));
    const double path = bearingDegrees(station, destinationPoint(*description.path));
    const double label = ringLabelBearing(description);
    EXPECT_EQ(std::fmod(label - 15, spokeDegrees), 0);
    EXPECT_GE(std::min(apart(label, path), apart(label, path + 180)), 45) << label;
  }
  // Over the pole to 45.82N,87.2E: the diamond fell inside "10,000 km".
  description = describedCase(false);
  description.mapCase.transmitter = EarthPoint::fromWestLongitude(42, 71);
  description.path = pathTo(description.mapCase, "45.82N,87.2E", EarthPoint::fromEastLongitude(45.82f, 87.2f));
  const PictureLayout layout = pictureLayout(Projection::Kind::azimuthal, false);
  const MapFrame& frame = layout.maps[0];
  const Projection projection = projectionOf(Projection::Kind::azimuthal, description.mapCase);
  const PicturePoint diamond = frame.pointOf(projection.forward(destinationPoint(*description.path)));
  const PicturePoint centre = frame.pointOf(PlanePoint{Projection::rimRadius, Projection::rimRadius});
  const double label = ringLabelBearing(description) * 3.14159265358979323846 / 180;
  for (double km = ringKilometres; km / kmPerDegree < Projection::rimRadius - 2; km += ringKilometres) {
    // The label's box (12-pixel text, centred on the bearing) and the mark's reach.
    const double r = km / kmPerDegree * frame.scale;
    const double x = centre.x + r * std::sin(label);
    const double y = centre.y - r * std::cos(label);
    const double halfWidth = 4.0 * static_cast<double>(kilometresText(km).size()) + 8;
    EXPECT_TRUE(std::fabs(diamond.x - x) > halfWidth || std::fabs(diamond.y - y) > 16)
        << kilometresText(km) << " at " << x << "," << y << ", the diamond at " << diamond.x << "," << diamond.y;
  }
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

Painted paint(Projection::Kind kind, const MufMap& map, const Case& mapCase, const LandMask& land, int hour,
              std::optional<int> band, const sun::SunAtInstant* sun) {
  Painted painted{pictureLayout(kind, false), projectionOf(kind, mapCase), {}};
  painted.pixels.assign(static_cast<std::size_t>(painted.layout.width) * painted.layout.height, 0);
  const MapRaster raster(painted.projection, painted.layout.maps[0], map.grid, land);
  raster.paint(map, hour, band, sun, PixelBuffer{painted.pixels.data(), painted.layout.width, 0, 0});
  return painted;
}

// The point's place in the picture; the azimuthal map's antipode (its whole
// rim) taken a degree in, clear of the rim's line and the spokes.
PicturePoint placeOf(const Painted& painted, const Case& mapCase, GeoPoint point) {
  if (arcDegrees(stationPoint(mapCase), point) > 179.9) {
    point = pointAlong(point, 15, 1);
  }
  return painted.layout.maps[0].pointOf(painted.projection.forward(point));
}

// For a table of points (the station, its antipode, both sides of the date
// line, points in several bands), the pixel at the point's projected place
// has the colour of the band of that point's cell, in both projections and
// with one band.
// A font of fixed widths: bold 0.7 of the size a character, plain 0.55.
double fixedWidth(const std::string& text, double size, bool bold, void*) {
  return static_cast<double>(text.size()) * size * (bold ? 0.7 : 0.55);
}

// The title keeps to the picture's width by shrinking, then by breaking
// between its parts, every word kept as it was given; the subtitle shrinks.
TEST(PictureLayout, TheTitleFitsThePictureWithEveryWord) {
  const std::string parts = "QUORVEX  MUF from 42.36N,71.06W  15 MAR  flux 150 (SSN 97.3)  14 UTC";
  const struct {
    std::string title;
    double width;
    std::size_t titleLines;
    double titleSize;  // 0: any that fits
  } cases[] = {
      {parts, 1300, 1, 24},
      {parts + "  to JO01 21.3 MHz", 1300, 1, 0},
      {parts + "  to 35.68N,139.69E 14.1 MHz", 1230, 2, 0},
      {parts + "  to " + std::string(120, 'x') + " 9.9 MHz", 1230, 2, 0},
      {"one " + std::string(300, 'y'), 1230, 2, 0},
  };
  const std::string subtitle = "Azimuthal equidistant, centred on 42.36N,71.06W    " + std::string(180, 'z');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::vector<TitleLine> lines = titleLines(c.title, subtitle, c.width, fixedWidth, nullptr);
    ASSERT_EQ(lines.size(), c.titleLines + 1);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TitleLine& line = lines[i];
      EXPECT_LE(titleMargin + fixedWidth(line.text, line.size, line.bold, nullptr), c.width - titleMargin) << line.text;
      EXPECT_GT(line.baseline, 0);
      EXPECT_LE(line.baseline + line.size / 4, 76) << "inside the title bar";
      if (i > 0) {
        EXPECT_GE(line.baseline - line.size, lines[i - 1].baseline) << "below the line before";
      }
      if (i + 1 < lines.size()) joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(lines.back().text, subtitle);
    if (c.titleSize > 0) {
      EXPECT_EQ(lines[0].size, c.titleSize);
      EXPECT_FALSE(lines[0].fitted);
    } else {
      EXPECT_TRUE(lines[0].fitted);
      EXPECT_GE(lines[0].size, c.titleLines == 1 ? 18 : 1);
    }
    // Broken at blanks only, every character of the title kept in order.
    std::string squeezed = c.title;
    for (std::size_t at; (at = squeezed.find("  ")) != std::string::npos;) squeezed.erase(at, 1);
    std::string joinedSqueezed = joined;
    for (std::size_t at; (at = joinedSqueezed.find("  ")) != std::string::npos;) joinedSqueezed.erase(at, 1);
    EXPECT_EQ(joinedSqueezed, squeezed);
  }
}

// The night's dots keep the palette apart for every eye as the day does:
// each entry's night sea, and night land (hatch and dots, the two never on
// one pixel), against every other's, seen from where the dots blur. The
// sun's mark stands apart from all of them.
TEST(MapRaster, TheNightKeepsThePalettesSpacingAndTheSunStandsApart) {
  std::vector<unsigned> colours;
  for (const CellBand& cell : legendEntries) colours.push_back(colourOf(cell));
  std::vector<unsigned> bandStates = {colourOf(BandState::mostDays), colourOf(BandState::someDays),
                                      colourOf(BandState::closed), colourOf(BandState::noValue)};
  const auto nightSea = [](unsigned colour) { return blend(linearOf(colour), linearOf(nightInk), nightInkFraction); };
  const auto nightLand = [](unsigned colour) {
    return blend(linearOf(colour), linearOf(nightInk), nightInkFraction + hatchInkFraction);
  };
  for (const std::vector<unsigned>* set : {&colours, &bandStates}) {
    for (Vision v : everyVision) {
      for (std::size_t i = 0; i < set->size(); ++i) {
        for (std::size_t j = 0; j < set->size(); ++j) {
          if (i == j) continue;
          const unsigned a = (*set)[i];
          const unsigned b = (*set)[j];
          SCOPED_TRACE(::testing::Message() << visionName(v) << std::hex << " #" << a << " and #" << b);
          EXPECT_GE(deltaE76(nightSea(a), nightSea(b), v), 10) << "sea";
          EXPECT_GE(deltaE76(nightLand(a), nightLand(b), v), 10) << "land";
          EXPECT_GE(deltaE76(nightSea(a), nightLand(b), v), 10) << "sea and land";
        }
      }
    }
  }
  std::vector<unsigned> all = colours;
  all.insert(all.end(), bandStates.begin(), bandStates.end());
  for (unsigned colour : all) {
    for (Vision v : everyVision) {
      const LinearRgb sun = linearOf(subsolarColour);
      for (const LinearRgb& seen : {linearOf(colour), landAverage(colour), nightSea(colour), nightLand(colour)}) {
        EXPECT_GE(deltaE76(sun, seen, v), 20) << visionName(v) << std::hex << " #" << colour;
      }
    }
  }
}

// The pixels shared among threads are the pixels of one thread, for a
// single map and for a sheet's maps moved by whole pixels.
TEST(MapRaster, TheSamePixelsOnOneThreadAndOnMany) {
  const Case mapCase{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 2);
  const LandMask land = *parseLandMask("2 1\n0 2\n");
  const sun::SunAtInstant sun(sun::UtcInstant{CalendarDate{2027, 3, 15}, 14 * 60});
  for (Projection::Kind kind : kinds) {
    for (bool sheet : {false, true}) {
      const PictureLayout layout = pictureLayout(kind, sheet);
      const Projection projection = projectionOf(kind, mapCase);
      const MapFrame& last = layout.maps.back();
      const int dx = static_cast<int>(last.area.x - layout.maps[0].area.x);
      const int dy = static_cast<int>(last.area.y - layout.maps[0].area.y);
      std::vector<std::vector<std::uint32_t>> painted;
      for (unsigned threads : {1u, 3u, 8u}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width) * layout.height, 0);
        const MapRaster raster(projection, layout.maps[0], map.grid, land, threads);
        raster.paint(map, 14, std::nullopt, &sun, PixelBuffer{pixels.data(), layout.width, 0, 0}, dx, dy, threads);
        painted.push_back(std::move(pixels));
      }
      EXPECT_NE(std::count(painted[0].begin(), painted[0].end(), 0u), static_cast<long>(painted[0].size()));
      EXPECT_EQ(painted[1], painted[0]) << "3 threads";
      EXPECT_EQ(painted[2], painted[0]) << "8 threads";
    }
  }
}

TEST(MapRaster, ThePixelAtAPointHasTheColourOfItsBand) {
  const Case mapCase{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 2);
  const int hour = testing::mapPointsHour;
  for (Projection::Kind kind : kinds) {
    for (std::optional<int> band : {std::optional<int>(), std::optional<int>(4), std::optional<int>(8)}) {
      const Painted painted = paint(kind, map, mapCase, LandMask(), hour, band, nullptr);
      std::set<unsigned> colours;
      for (const testing::MapPoint& p : testing::mapPoints) {
        const std::optional<Single> figure = map.mufAt((p.lat + 89) / 2, (p.lon + 179) / 2, hour);
        const CellBand cell = bandOf(figure);
        const unsigned expected = band ? colourOf(bandStateOf(figure, *band)) : colourOf(cell);
        const PicturePoint place = placeOf(painted, mapCase, GeoPoint::fromEastLongitude(double(p.lat), double(p.lon)));
        EXPECT_EQ(painted.at(place), expected) << p.what << (band ? " with one band" : "");
        colours.insert(expected);
      }
      EXPECT_GE(colours.size(), band ? 2u : 6u);
      // The station's own cell under the station.
      const std::optional<Single> ownFigure = map.mufAt(65, 54, hour);
      const CellBand own = bandOf(ownFigure);
      EXPECT_EQ(painted.at(placeOf(painted, mapCase, GeoPoint::fromEastLongitude(41, -71))),
                band ? colourOf(bandStateOf(ownFigure, *band)) : colourOf(own));
    }
    // Beyond the rim nothing is painted.
    if (kind == Projection::Kind::azimuthal) {
      const Painted painted = paint(kind, map, mapCase, LandMask(), hour, std::nullopt, nullptr);
      const Rect& area = painted.layout.maps[0].area;
      EXPECT_EQ(painted.at(PicturePoint{area.x + 2, area.y + 2}), 0u);
    }
  }
}

TEST(MapRaster, LandIsHatchedTheGreyLineAndTheNightDotted) {
  const Case mapCase{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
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
    int stippled = 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; y += 3) {
      for (int x = static_cast<int>(area.x); x < area.x + area.width; x += 5) {
        const auto point = sea.projection.inverse(sea.layout.maps[0].placeOfPixel(x, y));
        if (!point) continue;
        const GridCell c = cellUnder(map.grid, *point);
        const unsigned colour = colourOf(bandOf(map.mufAt(c.row, c.column, 14)));
        const double elevation = sun.elevationDeg(static_cast<Single>(point->latitude()), static_cast<Single>(point->eastLongitude()));
        const bool grey = std::fabs(elevation) < greyLineDegrees;
        const bool night = elevation < 0;
        // Away from the edges, where the float figures could fall either way.
        if (std::fabs(std::fabs(elevation) - greyLineDegrees) < 0.01 || std::fabs(elevation) < 0.01) continue;
        const PicturePoint at{static_cast<double>(x), static_cast<double>(y)};
        EXPECT_EQ(sea.at(at), shownPixel(colour, false, grey, x, y, night)) << x << "," << y;
        EXPECT_EQ(ground.at(at), shownPixel(colour, true, grey, x, y, night)) << x << "," << y;
        hatched += isHatchPixel(x, y);
        dotted += grey && isGreyLinePixel(x, y);
        stippled += night && isNightPixel(x, y);
      }
    }
    EXPECT_GT(hatched, 100);
    EXPECT_GT(dotted, 10);
    EXPECT_GT(stippled, 10);
  }
  EXPECT_EQ(shownPixel(0x123456, false, false, 1, 1, true), nightInk);
  EXPECT_EQ(shownPixel(0x123456, false, true, 1, 1, false), 0x123456u);
  EXPECT_EQ(shownPixel(0x123456, false, false, 1, 1, false), 0x123456u);
  EXPECT_EQ(shownPixel(0x123456, true, true, 0, 0), hatchInk);
  EXPECT_EQ(shownPixel(0x123456, true, true, 2, 0), greyLineInk);
  EXPECT_EQ(shownPixel(0x123456, false, true, 1, 0), 0x123456u);
}

}  // namespace
}  // namespace quorvex::map
