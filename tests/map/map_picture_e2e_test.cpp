// The pictures of `quorvex map` through the real program, read back pixel
// by pixel: each point's pixel the colour of its band in the CSV of the
// same map, through each projection; the legend's swatches; the day's
// sheet; the marks at the edges and poles; the path and its MUF; the
// refusals and the write errors.
#include <gtest/gtest.h>

#include <algorithm>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bands/band_colours.h"
#include "map/map_text.h"
#include "map/projection.h"
#include "map/sphere.h"
#include "map_points.h"
#include "map_run.h"
#include "picture/map_raster.h"
#include "picture/picture_layout.h"
#include "sun/solar_position.h"

namespace quorvex::testing {
namespace {

using map::GeoPoint;

const std::vector<std::string> theCase = {"41N,71W", "--date", "2027-03-15", "--ssn", "100"};

std::vector<std::string> mapOf(const std::vector<std::string>& options,
                               const std::vector<std::string>& station = theCase) {
  return mapWords(station, options);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;  // 0xRRGGBB
  // A pixel; one beyond the picture (or of none) no colour can equal.
  unsigned at(double x, double y) const {
    if (!(x >= 0 && y >= 0 && x < width && y < height)) return 0xFF000000u;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

Picture readPng(const std::string& bytes) {
  struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
  } reader{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes.data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  Picture picture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(row[x] & 0xFFFFFF);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The PNG the program draws with these options.
Picture drawn(const std::vector<std::string>& words) {
  // A file of this run's own: the tests may run side by side.
  static int count = 0;
  const std::string file = ::testing::TempDir() + "quorvex-map-picture-" + std::to_string(::getpid()) + "-" +
                           std::to_string(++count) + ".png";
  std::vector<std::string> all = words;
  all.insert(all.end(), {"--output", file});
  const RunResult run = runWith(all);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const Picture picture = readPng(fileText(file));
  std::remove(file.c_str());
  return picture;
}

// The figures of one hour of the same map: "lat,lon" -> figure.
std::map<std::string, std::string> csvFigures(int hour) {
  const RunResult csv = runWith(mapOf({"--format", "csv", "--hour", std::to_string(hour)}));
  EXPECT_EQ(csv.status, 0) << csv.err;
  std::map<std::string, std::string> figures;
  for (const std::string& line : linesOf(csv.out)) {
    const std::size_t utc = line.find(',', line.find(',') + 1);
    figures[line.substr(0, utc)] = line.substr(line.rfind(',') + 1);
  }
  return figures;
}

const map::GeoPoint station = GeoPoint::fromEastLongitude(41, -71);

// The place of a point on a map of the picture; the azimuthal map's
// antipode (its whole rim) taken half a degree in.
map::PicturePoint placeOf(const map::MapFrame& frame, const map::Projection& projection, map::GeoPoint point) {
  if (projection.kind() == map::Projection::Kind::azimuthal && map::arcDegrees(station, point) > 179.9) {
    point = map::pointAlong(point, 15, 1);
  }
  const map::PicturePoint p = frame.pointOf(projection.forward(point));
  return {std::floor(p.x), std::floor(p.y)};
}

struct Projected {
  const char* option;
  map::Projection::Kind kind;
  map::Projection projection;
};
const Projected projections[] = {
    {"azimuthal", map::Projection::Kind::azimuthal, map::Projection::azimuthal(station)},
    {"plate-carree", map::Projection::Kind::plateCarree, map::Projection::plateCarree()},
};

TEST(MapPicture, EachProjectionHasItsSizeAndTheStationInItsPlace) {
  for (const Projected& p : projections) {
    SCOPED_TRACE(p.option);
    // The azimuthal map is the default.
    const Picture picture = drawn(mapOf(p.kind == map::Projection::Kind::azimuthal
                                            ? std::vector<std::string>{"--hour", "14"}
                                            : std::vector<std::string>{"--hour", "14", "--projection", p.option}));
    const map::PictureLayout layout = map::pictureLayout(p.kind, false);
    EXPECT_EQ(picture.width, layout.width);
    EXPECT_EQ(picture.height, layout.height);
    ASSERT_FALSE(picture.pixels.empty());
    const map::PicturePoint mark = placeOf(layout.maps[0], p.projection, station);
    EXPECT_EQ(picture.at(mark.x, mark.y), stationColour);
    // Away from the mark the cells show band colours, never the station's.
    EXPECT_NE(picture.at(mark.x + 40, mark.y), stationColour);
  }
}

// For a table of points (the station's antipode, both sides of the date
// line, points in six bands), the pixel at the point's projected place has
// the colour of the band of the point's figure in the CSV of the same map,
// or with one band its open or closed colour; in the grey line the dots
// fall where they fall, as they do on every pixel.
TEST(MapPicture, ThePixelAtAPointHasTheColourOfItsBand) {
  const int hour = mapPointsHour;
  const std::map<std::string, std::string> figures = csvFigures(hour);
  const sun::SunAtInstant sun(sun::UtcInstant{CalendarDate{2027, 3, 15}, static_cast<Single>(hour * 60)});
  for (const Projected& p : projections) {
    for (const char* band : {"", "20m", "10m"}) {
      SCOPED_TRACE(std::string(p.option) + " " + band);
      std::vector<std::string> options{"--hour", std::to_string(hour), "--projection", p.option};
      if (*band != '\0') options.insert(options.end(), {"--band", band});
      const Picture picture = drawn(mapOf(options));
      const map::PictureLayout layout = map::pictureLayout(p.kind, false);
      ASSERT_EQ(picture.width, layout.width);
      std::set<unsigned> colours;
      for (const MapPoint& point : mapPoints) {
        const auto figure = figures.find(std::to_string(point.lat) + "," + std::to_string(point.lon));
        ASSERT_NE(figure, figures.end()) << point.what;
        const CellBand cell = bandOf(std::stof(figure->second));
        const std::optional<int> index = *band != '\0' ? parseBand(band) : std::nullopt;
        const unsigned colour = index ? colourOf(bandStateOf(std::stof(figure->second), *index)) : colourOf(cell);
        const map::GeoPoint where = GeoPoint::fromEastLongitude(static_cast<double>(point.lat), static_cast<double>(point.lon));
        const map::PicturePoint at = placeOf(layout.maps[0], p.projection, where);
        const double elevation = sun.elevationDeg(static_cast<Single>(point.lat), static_cast<Single>(point.lon));
        const bool grey = std::fabs(elevation) < map::greyLineDegrees;
        EXPECT_EQ(picture.at(at.x, at.y),
                  map::shownPixel(colour, false, grey, static_cast<int>(at.x), static_cast<int>(at.y), elevation < 0))
            << point.what << ": " << figure->second << " MHz at " << at.x << "," << at.y;
        colours.insert(colour);
      }
      EXPECT_GE(colours.size(), *band != '\0' ? 2u : 6u);
    }
  }
}

map::MapDescription describedCase() {
  map::MapDescription description;
  description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  description.stationText = "41N,71W";
  description.mapCase.year = 2027;
  description.mapCase.yearGiven = true;
  return description;
}

// Each entry the legend lists is drawn: its swatch's sea half in its
// colour, its land half hatched over it, the marks in their colours.
TEST(MapPicture, TheLegendDrawsEachEntryItLists) {
  for (const Projected& p : projections) {
    for (bool oneBand : {false, true}) {
      SCOPED_TRACE(std::string(p.option) + (oneBand ? " 20m" : ""));
      std::vector<std::string> options{"--hour", "14", "--projection", p.option};
      if (oneBand) options.insert(options.end(), {"--band", "20m"});
      const Picture picture = drawn(mapOf(options));
      map::PictureOptions picture_options;
      picture_options.projection = p.kind;
      picture_options.hour = 14;
      if (oneBand) picture_options.band = 4;
      const map::PictureLayout layout = map::pictureLayout(p.kind, false);
      const map::Legend legend = map::legendOf(layout, describedCase(), picture_options);
      int cells = 0;
      for (const map::LegendItem& item : legend.items) {
        const map::Rect& r = item.swatch;
        if (item.mark == map::LegendMark::station || item.mark == map::LegendMark::subsolar) {
          // (The sun's mark has a dot in its middle: its colour beside it.)
          EXPECT_EQ(picture.at(r.x + r.width / 2, r.y + r.height / 2 - 4),
                    item.mark == map::LegendMark::station ? stationColour : map::subsolarColour)
              << item.text;
          continue;
        }
        if (item.mark == map::LegendMark::terminator) {
          // The line as the map draws it, a dark core in a light edge,
          // between the day above and the night below.
          const double cx = r.x + r.width / 2;
          const double cy = r.y + r.height / 2;
          EXPECT_LT(picture.at(cx, cy) & 0xFF, 0x60u) << "the core";
          EXPECT_EQ(picture.at(cx, cy - 2), 0xFFFFFFu) << "the edge above";
          EXPECT_EQ(picture.at(cx, cy + 1), 0xFFFFFFu) << "the edge below";
          for (int x = static_cast<int>(r.x) + 2; x < r.x + r.width - 2; ++x) {
            for (int y : {static_cast<int>(r.y) + 2, static_cast<int>(r.y + r.height) - 3}) {
              ASSERT_EQ(picture.at(x, y), map::shownPixel(item.colour, false, false, x, y, y > cy))
                  << "terminator at " << x << "," << y;
            }
          }
          continue;
        }
        const bool grey = item.mark == map::LegendMark::greyLine;
        const bool night = item.mark == map::LegendMark::night;
        if (item.mark != map::LegendMark::cell && !grey && !night) continue;
        cells += !grey && !night;
        for (const map::Rect& half : {map::seaHalf(r), map::landHalf(r)}) {
          const bool land = half.x != r.x;
          for (int y = static_cast<int>(half.y) + 2; y < half.y + half.height - 2; ++y) {
            for (int x = static_cast<int>(half.x) + 2; x < half.x + half.width - 2; ++x) {
              ASSERT_EQ(picture.at(x, y), map::shownPixel(item.colour, land, grey, x, y, night))
                  << item.text << (land ? " on land" : " on sea") << " at " << x << "," << y;
            }
          }
        }
      }
      EXPECT_EQ(cells, oneBand ? 4 : paletteEntries);
    }
  }
}

// The terminator shows wherever it runs, over land's hatch and the night's
// dots as over plain sea: a dark core in an opaque light edge.
TEST(MapPicture, TheTerminatorShowsOverLandAndSea) {
  const sun::SunAtInstant sun(sun::UtcInstant{CalendarDate{2027, 3, 15}, 14 * 60});
  const map::GeoPoint subsolar =
      GeoPoint::fromEastLongitude(sun.position().subsolarLatDeg, sun.position().subsolarLonDeg);
  for (const Projected& p : projections) {
    SCOPED_TRACE(p.option);
    const Picture picture = drawn(mapOf({"--hour", "14", "--projection", p.option}));
    const map::PictureLayout layout = map::pictureLayout(p.kind, false);
    const map::MapFrame& frame = layout.maps[0];
    const std::vector<map::GeoPoint> line = map::circleAround(subsolar, 90, 2);
    for (std::size_t i = 0; i < line.size(); i += 3) {
      const map::GeoPoint point = line[i];
      const std::size_t bearing = i * 2;
      if (map::arcDegrees(station, point) < 3 || map::arcDegrees(station, point) > 170) continue;
      const map::PicturePoint at = frame.pointOf(p.projection.forward(point));
      if (at.x < frame.area.x + 4 || at.x > frame.area.x + frame.area.width - 4) continue;
      bool light = false;
      bool dark = false;
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          const unsigned pixel = picture.at(at.x + dx, at.y + dy);
          // (Lighter than the grey line's dots: the edge itself, antialiased.)
          if (dx * dx + dy * dy <= 9) {
            light = light || ((pixel & 0xFF) >= 0xF4 && (pixel >> 8 & 0xFF) >= 0xF4 && (pixel >> 16) >= 0xF4);
          }
          if (dx * dx + dy * dy <= 2) dark = dark || (pixel & 0xC0C0C0) == 0;
        }
      }
      EXPECT_TRUE(light) << "no light edge at " << bearing << "\u00B0 from the sun, pixel " << at.x << "," << at.y;
      EXPECT_TRUE(dark) << "no dark core at " << bearing << "\u00B0 from the sun, pixel " << at.x << "," << at.y;
    }
  }
}

// The day's 24 hours on one sheet, each small map showing its own hour:
// points of the table far enough from the small maps' rings, spokes and
// graticule at one pixel to the degree, each hour where the terminator and
// the sun's mark are clear of it.
TEST(MapPicture, TheDayOnOneSheet) {
  const MapPoint sheetPoints[] = {mapPoints[3], mapPoints[7], mapPoints[11]};  // 31 S 179 E, Tasman Sea, Indian Ocean
  std::vector<std::map<std::string, std::string>> figures;
  for (int hour = 0; hour < 24; ++hour) figures.push_back(csvFigures(hour));
  for (const Projected& p : projections) {
    SCOPED_TRACE(p.option);
    const Picture picture = drawn(mapOf({"--hours", "all", "--projection", p.option}));
    const map::PictureLayout layout = map::pictureLayout(p.kind, true);
    ASSERT_EQ(picture.width, layout.width);
    EXPECT_LE(picture.width, 4000);
    EXPECT_EQ(picture.height, layout.height);
    std::set<unsigned> seen;
    for (int hour = 0; hour < 24; ++hour) {
      const sun::SunAtInstant sun(sun::UtcInstant{CalendarDate{2027, 3, 15}, static_cast<Single>(hour * 60)});
      const map::GeoPoint subsolar = GeoPoint::fromEastLongitude(sun.position().subsolarLatDeg, sun.position().subsolarLonDeg);
      int checked = 0;
      for (const MapPoint& point : sheetPoints) {
        const map::GeoPoint where = GeoPoint::fromEastLongitude(static_cast<double>(point.lat), static_cast<double>(point.lon));
        const double elevation = sun.elevationDeg(static_cast<Single>(point.lat), static_cast<Single>(point.lon));
        if (std::fabs(elevation) < 4 || map::arcDegrees(subsolar, where) < 8) continue;
        ++checked;
        const std::string figure =
            figures[static_cast<std::size_t>(hour)].at(std::to_string(point.lat) + "," + std::to_string(point.lon));
        const unsigned colour = colourOf(bandOf(std::stof(figure)));
        const map::PicturePoint at = placeOf(layout.maps[static_cast<std::size_t>(hour)], p.projection, where);
        const bool grey = std::fabs(elevation) < map::greyLineDegrees;
        EXPECT_EQ(picture.at(at.x, at.y),
                  map::shownPixel(colour, false, grey, static_cast<int>(at.x), static_cast<int>(at.y), elevation < 0))
            << point.what << " at " << hour << " UTC: " << figure << " MHz";
        seen.insert(colour);
      }
      EXPECT_GE(checked, 1) << hour << " UTC";
    }
    EXPECT_GE(seen.size(), 3u) << "the hours differ";
  }
}

// On a plate carree a station on the date line has its mark whole at both
// edges, and one at the pole has it below the title.
TEST(MapPicture, TheStationsMarkWholeAtTheDateLineAndClearOfTheTitleAtThePole) {
  const map::PictureLayout layout = map::pictureLayout(map::Projection::Kind::plateCarree, false);
  const map::Rect& area = layout.maps[0].area;
  for (const char* from : {"0N,180E", "0N,180W"}) {
    SCOPED_TRACE(from);
    const Picture picture = drawn(mapOf({"--projection", "plate-carree"}, {from, "--date", "15,3", "--ssn", "100"}));
    const double y = area.y + 90 * layout.maps[0].scale;
    for (double x : {area.x, area.x + area.width}) {
      // The mark's white beyond the edge and inside it.
      EXPECT_EQ(picture.at(x - 4, y), stationColour) << x;
      EXPECT_EQ(picture.at(x + 3, y), stationColour) << x;
    }
  }
  for (const char* from : {"90N,71W", "90S,10E"}) {
    SCOPED_TRACE(from);
    const Picture picture = drawn(mapOf({"--projection", "plate-carree"}, {from, "--date", "15,3", "--ssn", "100"}));
    const bool north = from[2] == 'N';
    const double x = area.x + (north ? 109 : 190) * layout.maps[0].scale;
    const double y = north ? area.y : area.y + area.height;
    EXPECT_EQ(picture.at(x, y + (north ? -4 : 3)), stationColour);
    EXPECT_EQ(picture.at(x, y + (north ? 3 : -4)), stationColour);
    // Nothing of it on the title's band.
    const double titleEdge = layout.title.y + layout.title.height - 1;
    for (double dx = -10; dx <= 10; ++dx) {
      EXPECT_EQ(picture.at(x + dx, titleEdge), picture.at(2, titleEdge)) << dx;
    }
  }
}

std::string svgOf(const std::vector<std::string>& options) {
  const RunResult run = runWith(mapOf(options));
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

std::string between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return "";
  const std::size_t to = text.find(end, from + start.size());
  return text.substr(from + start.size(), to - from - start.size());
}

// The great circle to a destination: its hour's MUF in the title, the one
// predict gives for the same two ends; its short path drawn from the
// station on its bearing. At the antipode no line, and the title says why.
TEST(MapPicture, TheGreatCircleAndItsMufInTheTitle) {
  const RunResult predict =
      runWith({"predict", "41N,71W", "JO01", "--date", "15,3", "--ssn", "100", "--format", "csv"});
  ASSERT_EQ(predict.status, 0) << predict.err;
  const std::vector<std::string> rows = linesOf(predict.out);
  ASSERT_EQ(rows.size(), 25u);
  for (int hour : {3, 14}) {
    const std::string row = rows[static_cast<std::size_t>(hour) + 1];
    const std::string figure = row.substr(row.find(',') + 1, row.find(',', row.find(',') + 1) - row.find(',') - 1);
    const std::string svg = svgOf({"--format", "svg", "--hour", std::to_string(hour), "--to", "JO01"});
    EXPECT_NE(between(svg, "<title>", "</title>").find("to JO01 " + figure + " MHz"), std::string::npos)
        << hour << " UTC: " << between(svg, "<title>", "</title>");
    EXPECT_NE(svg.find(">short path</text>"), std::string::npos);
    EXPECT_NE(svg.find(">JO01 52\u00B0 5,420 km</text>"), std::string::npos) << "the path's label";
  }
  // On the azimuthal map the short path runs straight out from the station.
  const Picture picture = drawn(mapOf({"--hour", "14", "--to", "JO01"}));
  const map::PictureLayout layout = map::pictureLayout(map::Projection::Kind::azimuthal, false);
  const map::PicturePoint from = placeOf(layout.maps[0], projections[0].projection, station);
  const map::PicturePoint to = placeOf(layout.maps[0], projections[0].projection, GeoPoint::fromEastLongitude(51.5, 1));
  for (double t : {0.3, 0.5, 0.7}) {
    EXPECT_EQ(picture.at(std::round(from.x + (to.x - from.x) * t), std::round(from.y + (to.y - from.y) * t)), 0xFFFFFFu)
        << t;
  }

  const std::string antipode = svgOf({"--format", "svg", "--hour", "14", "--to", "41S,109E"});
  EXPECT_NE(between(antipode, "<title>", "</title>").find("to 41S,109E: the antipode, every great circle"),
            std::string::npos)
      << between(antipode, "<title>", "</title>");
  EXPECT_EQ(antipode.find(">short path</text>"), std::string::npos);
  EXPECT_EQ(antipode.find(">long path</text>"), std::string::npos);
}

// The width of words in the pictures' font, as cairo draws them.
double drawnWidth(const std::string& words, double size, bool bold) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, words.c_str(), &extents);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return extents.x_advance;
}

// An attribute of an SVG element's start tag; empty when it has none.
std::string attribute(const std::string& tag, const std::string& name) {
  const std::string value = between(tag, " " + name + "=\"", "\"");
  return tag.find(" " + name + "=\"") == std::string::npos ? "" : value;
}

std::string singleBlanks(std::string text) {
  for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The title and the line under it stay inside the picture for the longest
// labels, in both projections, with one band and for the day's sheet: the
// words drawn in the title bar are the title's, whole and as typed, the
// last (the path's MUF) among them.
TEST(MapPicture, TheTitleFitsThePictureWithEveryWord) {
  const std::vector<std::string> brief = {"42.36N,71.06W", "--date", "2026-03-15", "--flux", "150"};
  const std::vector<std::string> longest = {"42.3601234N,71.0601234W", "--date", "2026-03-15", "--flux", "150"};
  const struct {
    std::vector<std::string> station;
    std::vector<std::string> options;
    const char* ending;  // of the title as drawn
  } cases[] = {
      {brief, {"--hour", "14", "--to", "35.68N,139.69E"}, " 14.1 MHz"},
      {brief, {"--hour", "14", "--to", "35.68N,139.69E", "--projection", "plate-carree"}, " 14.1 MHz"},
      {brief, {"--hour", "14", "--to", "buenos aires", "--band", "20m"}, " MHz"},
      {brief, {"--hour", "14", "--to", "42.36S,108.94E"}, "every great circle"},
      {longest, {"--hour", "14", "--to", "42.123456S,71.123456E", "--band", "10m"}, " MHz"},
      {longest, {"--hour", "14", "--to", "42.123456S,71.123456E", "--band", "10m", "--projection", "plate-carree"},
       " MHz"},
      {longest, {"--hours", "all", "--to", "42.123456S,71.123456E", "--band", "10m"}, "71.123456E"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--format", "svg"});
    const RunResult run = runWith(mapOf(options, c.station));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& text = run.out;
    const std::string title = between(text, "<title>", "</title>");
    SCOPED_TRACE(title);
    const double width = std::stod(attribute(text.substr(text.find("<svg"), 400), "width"));
    std::string shown;
    int lines = 0;
    for (std::size_t at = text.find("<text "); at != std::string::npos; at = text.find("<text ", at + 1)) {
      const std::string tag = text.substr(at, text.find('>', at) - at + 1);
      const std::string words = between(text.substr(at), ">", "</text>");
      if (std::stod(attribute(tag, "y")) > map::pictureLayout(map::Projection::Kind::azimuthal, false).title.height) {
        continue;
      }
      ++lines;
      const bool bold = !attribute(tag, "font-weight").empty();
      const std::string length = attribute(tag, "textLength");
      const double drawn = length.empty() ? drawnWidth(words, std::stod(attribute(tag, "font-size")), bold)
                                          : std::stod(length);
      EXPECT_LE(std::stod(attribute(tag, "x")) + drawn, width - 8) << words;
      if (bold) shown += (shown.empty() ? "" : " ") + words;
    }
    EXPECT_GE(lines, 2);
    EXPECT_EQ(singleBlanks(shown), singleBlanks(title));
    EXPECT_EQ(shown.substr(shown.size() - std::string(c.ending).size()), c.ending);
  }
  // The font caches measuring took, given back for the leak checker.
  cairo_debug_reset_static_data();
  FcFini();
  // The picture as drawn: nothing of the title at the bar's right edge.
  for (const Projected& p : projections) {
    SCOPED_TRACE(p.option);
    const Picture picture = drawn(mapOf({"--hour", "14", "--to", "35.68N,139.69E", "--projection", p.option}, brief));
    for (int y = 0; y < 76; ++y) {
      for (int x = picture.width - 12; x < picture.width; ++x) ASSERT_EQ(picture.at(x, y), 0x161616u) << x << "," << y;
    }
  }
}

// The path's bearings and distances in the picture's words are predict's
// for the same two ends (both ways round, its whole miles), and a TO is
// the station itself only where predict says "same location".
TEST(MapPicture, ThePathsBearingsAndDistancesArePredicts) {
  for (const char* to : {"JO01", "buenos aires", "sydney", "41.00001N,71W"}) {
    SCOPED_TRACE(to);
    const RunResult predict =
        runWith({"predict", "41N,71W", to, "--date", "15,3", "--ssn", "100", "--format", "json"});
    ASSERT_EQ(predict.status, 0) << predict.err;
    const nlohmann::json json = nlohmann::json::parse(predict.out);
    const auto way = [](const nlohmann::json& path) {
      return std::to_string(path["azimuth_deg"].get<int>()) + "\u00B0 " +
             map::kilometresText(path["distance_km"].get<double>());
    };
    const std::string words = std::string(to) + " " + way(json["short_path"]) + " (long path " +
                              way(json["long_path"]) + ")";
    const std::string svg = svgOf({"--format", "svg", "--hour", "14", "--to", to});
    EXPECT_NE(between(svg, "<desc>", "</desc>").find(words), std::string::npos)
        << words << " in " << between(svg, "<desc>", "</desc>");
  }
}

// The description says what the picture marks, the two paths' lines with
// a destination.
TEST(MapPicture, TheDescriptionNamesWhatIsMarked) {
  const std::string marks =
      "the terminator, the night side (dotted), the grey line and the point where the sun stands overhead.";
  EXPECT_NE(between(svgOf({"--format", "svg", "--hour", "14"}), "<desc>", "</desc>").find("Marked: the station, " + marks),
            std::string::npos);
  EXPECT_NE(between(svgOf({"--format", "svg", "--hour", "14", "--to", "JO01"}), "<desc>", "</desc>")
                .find("Marked: the station, the short path to JO01 (solid) and the long path (dashed), " + marks),
            std::string::npos);
}

// The bearings round the disc, each a real text of the SVG: on its bearing
// from the disc's centre, just outside the rim.
TEST(MapPicture, TheBearingLabelsStandOnTheirBearingsOutsideTheRim) {
  const map::PictureLayout layout = map::pictureLayout(map::Projection::Kind::azimuthal, false);
  const map::MapFrame& frame = layout.maps[0];
  const map::PicturePoint centre =
      frame.pointOf(map::PlanePoint{map::Projection::rimRadius, map::Projection::rimRadius});
  const double rim = map::Projection::rimRadius * frame.scale;
  const std::string svg = svgOf({"--format", "svg", "--hour", "14", "--projection", "azimuthal"});
  const std::regex label("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([0-9]+)\u00B0</text>");
  std::map<int, map::PicturePoint> labels;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), label); m != std::sregex_iterator(); ++m) {
    labels[std::stoi((*m)[3])] = map::PicturePoint{std::stod((*m)[1]), std::stod((*m)[2])};
  }
  for (int bearing : {0, 90, 180, 270, 30, 330}) {
    ASSERT_EQ(labels.count(bearing), 1u) << bearing;
    const double dx = labels[bearing].x - centre.x;
    const double dy = centre.y - labels[bearing].y;  // up the picture is north
    const double distance = std::hypot(dx, dy);
    EXPECT_GT(distance, rim + 5) << bearing;
    EXPECT_LT(distance, rim + 35) << bearing;
    const double drawn = std::fmod(std::atan2(dx, dy) * 180 / M_PI + 360, 360);
    const double off = std::min(std::abs(drawn - bearing), 360 - std::abs(drawn - bearing));
    EXPECT_LT(off, 2) << bearing << "\u00B0 drawn at " << drawn;
  }
}

// The sun is drawn for the date's own year, or for this year, as it says.
TEST(MapPicture, TheSunsYearIsTheDatesOrThisYears) {
  const std::string dated = svgOf({"--format", "svg", "--hour", "6"});
  EXPECT_NE(dated.find("sun at 06:00 UTC on 2027-03-15<"), std::string::npos);
  ::setenv("QUORVEX_TODAY", "2031-06-01", 1);
  const RunResult run = runWith(mapOf({"--format", "svg", "--hour", "6"}, {"41N,71W", "--date", "15,3", "--ssn", "100"}));
  ::unsetenv("QUORVEX_TODAY");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("2031-03-15 (this year: the date gave none)"), std::string::npos);
}

// Today's picture is drawn for the hour now unless --hour names one; the
// day's sheet and another day's picture keep theirs.
TEST(MapPicture, TodaysPictureIsTheHourNows) {
  const struct {
    std::vector<std::string> options;
    const char* sun;
  } cases[] = {
      {{"--format", "svg"}, "sun at 21:00 UTC on 2031-03-15 "},
      {{"--format", "svg", "--hour", "4"}, "sun at 04:00 UTC on 2031-03-15 "},
      {{"--format", "svg", "--date", "16,3"}, "sun at 00:00 UTC on 2031-03-16 "},
  };
  ::setenv("QUORVEX_TODAY", "2031-03-15T21:40", 1);
  for (const auto& c : cases) {
    std::vector<std::string> station = {"41N,71W", "--ssn", "100"};
    if (std::find(c.options.begin(), c.options.end(), "--date") == c.options.end()) {
      station.insert(station.end(), {"--date", "15,3"});
    }
    const RunResult run = runWith(mapOf(c.options, station));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.sun), std::string::npos) << c.sun << "\n" << between(run.out, "<title>", "</title>");
  }
  ::unsetenv("QUORVEX_TODAY");
}

// Said once, in the program's words (libpng's own go unprinted), with the
// status of every output that cannot be written.
TEST(MapPicture, AWriteErrorNamesTheFile) {
  for (const char* format : {"png", "svg"}) {
    const RunResult run = runWith(mapOf({"--format", format, "--output", "/dev/full"}));
    EXPECT_EQ(run.status, 3) << format;
    EXPECT_EQ(run.err, "quorvex map: cannot write /dev/full: No space left on device\n") << format;
    // Standard output on the full device.
    std::string command = "exec '" + programUnderTest() + "'";
    for (const std::string& word : mapOf({"--format", format})) command += " '" + word + "'";
    RunOptions shell;
    shell.arguments = {"-c", command + " > /dev/full"};
    shell.environment.emplace("QUORVEX_CONFIG", "/dev/null");
    const RunResult redirected = runProgram("/bin/sh", "", shell);
    EXPECT_EQ(redirected.status, 3) << format;
    EXPECT_EQ(redirected.err, "quorvex map: cannot write standard output: No space left on device\n") << format;
  }
}

TEST(MapPicture, RefusalsOfWhatIsDrawn) {
  const std::string file = ::testing::TempDir() + "quorvex-map-refused-" + std::to_string(::getpid()) + ".png";
  const struct {
    std::vector<std::string> options;
    int status;
    const char* says;
  } cases[] = {
      {{"--to", "41N,71W", "--format", "svg"}, 1, "the station itself"},
      {{"--to", "41.0N,71.0W", "--format", "png", "--output", file}, 1, "the station itself"},
      {{"--hours", "all", "--hour", "3", "--format", "png", "--output", file}, 2, "not both"},
      {{"--hours", "all", "--format", "csv"}, 2, "--hours all"},
      {{"--hours", "all", "--format", "geojson"}, 2, "--hours all"},
      {{"--hours", "5", "--format", "svg"}, 2, "--hours"},
      {{"--band", "19m", "--format", "svg"}, 2, "80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m"},
      {{"--band", "160m", "--format", "svg"}, 2, "not a band"},
      {{"--band", "20m", "--format", "csv"}, 2, "--band"},
      {{"--to", "JO01", "--format", "geojson"}, 2, "--to"},
      {{"--projection", "mercator", "--format", "svg"}, 2, "azimuthal, plate-carree"},
      {{"--projection", "plate-carree", "--format", "csv"}, 2, "--projection"},
  };
  for (const auto& c : cases) {
    const RunResult run = runWith(mapOf(c.options));
    std::string words;
    for (const std::string& w : c.options) words += w + " ";
    EXPECT_EQ(run.status, c.status) << words << ": " << run.err;
    EXPECT_EQ(run.out, "") << words;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << words << ": " << run.err;
  }
  EXPECT_FALSE(std::ifstream(file)) << "nothing written";
  // Bands as people type them.
  for (const char* band : {"20", "20 m", "20M"}) {
    EXPECT_EQ(runWith(mapOf({"--band", band, "--format", "svg", "--grid", "2"})).status, 0) << band;
  }
}

}  // namespace
}  // namespace quorvex::testing
