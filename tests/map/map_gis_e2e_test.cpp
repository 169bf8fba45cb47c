// `quorvex map`'s files for GIS through the real program: the GeoTIFF as
// gdalinfo and GDAL read it, against the model and the CSV; the GeoJSON of
// band areas against the CSV's bands; and the write errors of every data
// format.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bands/band_colours.h"
#include "map/band_areas.h"
#include "map/muf_map.h"
#include "map_points.h"
#include "map_run.h"

namespace quorvex::testing {
namespace {

using nlohmann::json;

// The same case stands twice: as command words for the program and, below, as the struct for
// direct calls to the model. Change both together, or the read-back test compares two different
// maps.
const std::vector<std::string> theCase = {"41N,71W", "--date", "15,3", "--ssn", "100"};
const Case theMapCase{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};

// Another program (a tool that reads the files back), with its arguments.
RunResult runCommand(std::vector<std::string> words) {
  // The first word is the program and the rest are its arguments, so the list must hold at least
  // one word.
  RunOptions options;
  options.arguments.assign(words.begin() + 1, words.end());
  return runProgram(words.front(), "", options);
}

std::vector<std::string> mapOf(const std::vector<std::string>& options) {
  return mapWords(theCase, options);
}

// "lat,lon,utc" -> the CSV's figure, of the map with `options`.
std::map<std::string, std::string> csvFigures(std::vector<std::string> options) {
  // The format goes last and the figures are read from standard output, so callers must not pass
  // --output. The status is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  options.insert(options.end(), {"--format", "csv"});
  const RunResult run = runWith(mapOf(options));
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> figures;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    // getline splits at the line feed alone. A carriage return left on the line would become part
    // of the figure and break the comparisons of text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last comma parts the key from the figure: "41,-71,14,21.3" becomes "41,-71,14" and
    // "21.3". No line is skipped, so a heading would be one more entry, which no numeric key
    // finds.
    const std::size_t comma = line.rfind(',');
    figures[line.substr(0, comma)] = line.substr(comma + 1);
  }
  return figures;
}

// Lookups compare text, so the numbers must be spelt as in the CSV. The stream's default form
// drops trailing zeros: 41.0 gives "41" and -89.75 stays "-89.75".
std::string keyOf(double lat, double lon, int hour) {
  std::ostringstream key;
  key << lat << ',' << lon << ',' << hour;
  return key.str();
}

// A name of this process's own: the folder may be shared with other runs
// of the same tests at the same time.
std::string tempFile(const std::string& name) {
  return ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
}

TEST(MapGeoTiff, GdalinfoSeesABandPerHourOnTheCellsEdgesInEpsg4326) {
  const struct {
    std::vector<std::string> options;
    int width, height;
    double degrees;
    // Empty stands for all 24 hours, filled in below before the bands are compared.
    std::vector<int> hours;
  } cases[] = {
      {{"--grid", "1", "--output", tempFile("quorvex-map-day.tif")}, 360, 180, 1, {}},
      {{"--hour", "7", "--format", "geotiff", "--output", tempFile("quorvex-map-hour")},
       180, 90, 2, {7}},
      {{"--hour", "23", "--grid", "0.5", "--output", tempFile("quorvex-map-hour.TIFF")},
       720, 360, 0.5, {23}},
      // Standard output (a file here, not a terminal) takes it too.
      {{"--hour", "0", "--format", "geotiff"}, 180, 90, 2, {0}},
  };
  for (const auto& c : cases) {
    // This looks at the last word but one, so a case that writes a file must keep --output and its
    // name at the end of its options.
    const bool toFile = c.options[c.options.size() - 2] == "--output";
    const std::string file = toFile ? c.options.back() : tempFile("quorvex-map-stdout.tif");
    SCOPED_TRACE(file);
    const RunResult run = runWith(mapOf(c.options));
    ASSERT_EQ(run.status, 0) << run.err;
    if (toFile) {
      EXPECT_EQ(run.out, "");
    } else {
      // The length is given because the fourth byte is a NUL, at which a plain literal would end
      // after three characters. "II" marks little-endian order, and '*' with the NUL is the number
      // 42 in that order.
      EXPECT_EQ(run.out.substr(0, 4), std::string("II*\0", 4)) << "a little-endian TIFF";
      // The unnamed stream closes at the end of this statement, so all the bytes are in the file
      // before gdalinfo opens it.
      std::ofstream(file, std::ios::binary) << run.out;
    }
    const RunResult info = runCommand({GDALINFO_PROGRAM, "-json", file});
    ASSERT_EQ(info.status, 0) << info.err;
    const json raster = json::parse(info.out);
    EXPECT_EQ(raster["driverShortName"], "GTiff");
    EXPECT_EQ(raster["size"], json::array({c.width, c.height}));
    // The order is west edge, cell width, rotation, north edge, rotation, cell height. The origin
    // is the corner of the first cell, not its centre, and the height is negative because lines
    // run south: 180 columns of 2 degrees from -180 end at 180.
    EXPECT_EQ(raster["geoTransform"], json::array({-180.0, c.degrees, 0.0, 90.0, 0.0, -c.degrees}));
    const std::string wkt = raster["coordinateSystem"]["wkt"];
    EXPECT_NE(wkt.find("ID[\"EPSG\",4326]"), std::string::npos) << wkt;
    EXPECT_EQ(raster["metadata"][""]["AREA_OR_POINT"], "Area");
    std::vector<int> hours = c.hours;
    if (hours.empty()) {
      for (int h = 0; h < 24; ++h) hours.push_back(h);
    }
    const json& bands = raster["bands"];
    // This must stop the test on a mismatch, since the loop below indexes the bands by the
    // expected count.
    ASSERT_EQ(bands.size(), hours.size());
    for (std::size_t b = 0; b < hours.size(); ++b) {
      char description[16];
      std::snprintf(description, sizeof description, "%02d UTC", hours[b]);
      EXPECT_EQ(bands[b]["type"], "Float32");
      EXPECT_EQ(bands[b]["description"], description);
      EXPECT_EQ(bands[b]["noDataValue"], -9999);
      EXPECT_EQ(bands[b]["unit"], "MHz");
    }
    std::remove(file.c_str());
  }
}

TEST(MapGeoTiff, TheSameBytesOnOneThreadAndOnAll) {
  const RunResult one = runWith(mapOf({"--format", "geotiff", "--threads", "1"}));
  const RunResult all = runWith(mapOf({"--format", "geotiff"}));
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(all.status, 0) << all.err;
  // Two empty or cut-off outputs would also be equal, so a least size is asked for first.
  EXPECT_GT(one.out.size(), 100000u);
  // Compared inside EXPECT_TRUE so that a failure does not print two binary files, as EXPECT_EQ
  // would.
  EXPECT_TRUE(one.out == all.out);
}

// Random cells and hours of the 1-degree day, and the ones that matter:
// the station's own cell, its antipode's, both sides of the date line and
// the poles' rows.
TEST(MapGeoTiff, CellsReadBackAsTheModelsValuesAndRoundToTheCsvFigures) {
  const std::string file = tempFile("quorvex-map-readback.tif");
  const RunResult run = runWith(mapOf({"--grid", "1", "--output", file}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, std::string> figures = csvFigures({"--grid", "1"});
  // The cell size must be the one given to --grid in both runs above, because this grid's rows and
  // columns pick the pixels and spell the CSV keys.
  const map::MapGrid grid = *map::MapGrid::withCellDegrees(1);

  // GDAL knows no format until its drivers are registered, so this comes before the first Open.
  GDALAllRegister();
  GDALDataset* dataset = GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
  ASSERT_NE(dataset, nullptr);
  ASSERT_EQ(dataset->GetRasterCount(), 24);
  std::vector<std::vector<float>> bands(24, std::vector<float>(grid.cells()));
  for (int h = 0; h < 24; ++h) {
    // GDAL counts bands from 1, so hour h is band h + 1. The window and the buffer are both 360 by
    // 180, so nothing is resampled, and the zero spacings pack the values line after line.
    ASSERT_EQ(dataset->GetRasterBand(h + 1)->RasterIO(GF_Read, 0, 0, 360, 180,
                                                       bands[static_cast<std::size_t>(h)].data(),
                                                       360, 180, GDT_Float32, 0, 0),
              CE_None);
  }
  GDALClose(dataset);
  std::remove(file.c_str());

  struct Cell {
    // Rows count from the south and columns from the west, both from 0.
    int row, column, hour;
  };
  // Row 130, column 108 spans 40 to 41 N and 72 to 71 W, with the station at its north-east
  // corner; row 49, column 288 has the antipode, 41 S 109 E, at its south-east corner. Columns 0
  // and 359 meet at the date line, and rows 0 and 179 touch the poles.
  std::vector<Cell> cells = {{130, 108, 14}, {49, 288, 3}, {90, 0, 0}, {90, 359, 23},
                             {0, 0, 12},     {179, 359, 1}, {179, 180, 6}};
  // The fixed seed and the plain remainders give the same cells on every run and with every
  // standard library, so a failure can be repeated.
  std::mt19937 random(20);
  for (int i = 0; i < 400; ++i) {
    cells.push_back({static_cast<int>(random() % 180), static_cast<int>(random() % 360),
                     static_cast<int>(random() % 24)});
  }
  for (const Cell& cell : cells) {
    SCOPED_TRACE(::testing::Message() << "row " << cell.row << " column " << cell.column
                                      << " hour " << cell.hour);
    // Lines run from the north.
    const std::size_t pixel = static_cast<std::size_t>(179 - cell.row) * 360 +
                              static_cast<std::size_t>(cell.column);
    const float value = bands[static_cast<std::size_t>(cell.hour)][pixel];
    // The model is run again here in the test's own process, so the value from the file is held
    // against a fresh calculation and not against another output of the program.
    const auto day = map::dayOfMufTo(theMapCase, map::destinationOf(grid, cell.row, cell.column));
    ASSERT_TRUE(day);
    EXPECT_EQ(value, (*day)[static_cast<std::size_t>(cell.hour)]) << "the model's single exactly";
    const auto figure =
        figures.find(keyOf(grid.latitudeOf(cell.row), grid.longitudeOf(cell.column), cell.hour));
    ASSERT_NE(figure, figures.end());
    EXPECT_EQ(mufFigure(value), figure->second);
  }
}

// The second image holds each cell's class as the pictures class it: by
// the figure to one decimal, not by the unrounded value beside it (which
// classes some cells a band lower at the band's edge).
TEST(MapGeoTiff, TheClassImageClassesTheFigureAsPrinted) {
  const std::string file = tempFile("quorvex-map-classes.tif");
  const RunResult run = runWith(mapOf({"--grid", "1", "--output", file}));
  ASSERT_EQ(run.status, 0) << run.err;
  GDALAllRegister();
  GDALDataset* figures = GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
  // The prefix opens the TIFF's second directory as a dataset of its own; directories count from
  // 1, and a plain open gives the first.
  GDALDataset* classes =
      GDALDataset::Open(("GTIFF_DIR:2:" + file).c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
  ASSERT_NE(figures, nullptr);
  ASSERT_NE(classes, nullptr);
  const std::string rule = figures->GetMetadataItem("BAND_RULE");
  EXPECT_NE(rule.find("one decimal"), std::string::npos) << rule;
  // A literal number and name pin the numbering. The expected classes below come from
  // classNumberOf, so a renumbering there would otherwise go unnoticed.
  EXPECT_EQ(std::string(classes->GetMetadataItem("CLASS_6")), "20 m (14 MHz)");
  ASSERT_EQ(classes->GetRasterCount(), 24);
  std::vector<float> values(360 * 180);
  std::vector<std::uint8_t> numbers(360 * 180);
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    GDALRasterBand* band = classes->GetRasterBand(h + 1);
    EXPECT_EQ(band->GetRasterDataType(), GDT_Byte);
    ASSERT_EQ(figures->GetRasterBand(h + 1)->RasterIO(GF_Read, 0, 0, 360, 180, values.data(), 360, 180,
                                                      GDT_Float32, 0, 0),
              CE_None);
    ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, 360, 180, numbers.data(), 360, 180, GDT_Byte, 0, 0), CE_None);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The value goes through its printed text before it is classed: 13.96 prints as 14.0 and so
      // counts as 20 m, though 13.96 itself falls short of 14. A cell without a value is sorted
      // out first, as class 0, so -9999 is never classed as a frequency.
      const int expected =
          values[i] == -9999 ? 0 : map::classNumberOf(bandOf(std::stof(mufFigure(values[i]))));
      // ASSERT ends the test at the first wrong pixel; there are 64,800 in each hour.
      ASSERT_EQ(numbers[i], expected) << "pixel " << i << ": " << values[i] << " MHz";
    }
  }
  GDALClose(classes);
  GDALClose(figures);
  std::remove(file.c_str());
}

// Twice the signed area of a ring: positive when it runs counter-clockwise.
double twiceSignedArea(const json& ring) {
  // The shoelace sum over neighbouring positions. The ring repeats its first position at the end,
  // so the loop stops one short and still takes in the closing edge. The unit square (0,0), (1,0),
  // (1,1), (0,1), (0,0) gives 2.
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    twice += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
             ring[i + 1][0].get<double>() * ring[i][1].get<double>();
  }
  return twice;
}

// Whether a ring holds a point (that is on none of its edges).
bool ringHolds(const json& ring, double lon, double lat) {
  // Counts the edges that a line running east from the point crosses; an odd count means inside.
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const double xi = ring[i][0], yi = ring[i][1], xj = ring[j][0], yj = ring[j][1];
    // An edge counts only when its ends lie on different sides of the latitude, so a corner shared
    // by two edges is not counted twice, and level edges drop out before the division by yj - yi.
    // The repeated closing position makes an edge of no length, which drops out too.
    if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool multiPolygonHolds(const json& polygons, double lon, double lat) {
  for (const json& polygon : polygons) {
    // The first ring is the exterior and the others are holes. A point in a hole may still lie in
    // another polygon, an island there, so the search goes on after a miss.
    if (!ringHolds(polygon[0], lon, lat)) continue;
    bool inHole = false;
    for (std::size_t r = 1; r < polygon.size(); ++r) inHole = inHole || ringHolds(polygon[r], lon, lat);
    if (!inHole) return true;
  }
  return false;
}

// The features of a band-area GeoJSON by the rules of RFC 7946, and each
// one's area against its count of cells; the hours' features cover the
// world once. The features without the station's Point.
std::vector<json> checkedBandAreas(const std::string& text, double degrees,
                                   const std::vector<int>& hours) {
  const json collection = json::parse(text);
  EXPECT_EQ(collection["type"], "FeatureCollection");
  std::vector<json> areas;
  // Totals for each hour, gathered over all its features and compared with the whole world after
  // the loop.
  std::map<int, double> areaOfHour;
  std::map<int, std::size_t> cellsOfHour;
  std::map<int, std::set<std::string>> classesOfHour;
  int points = 0;
  for (const json& feature : collection["features"]) {
    EXPECT_EQ(feature["type"], "Feature");
    if (feature["geometry"]["type"] == "Point") {
      ++points;
      // GeoJSON puts longitude before latitude, so the station at 41 N 71 W reads -71, 41.
      EXPECT_EQ(feature["geometry"]["coordinates"], json::array({-71, 41}));
      continue;
    }
    EXPECT_EQ(feature["geometry"]["type"], "MultiPolygon");
    const json& p = feature["properties"];
    const int hour = p["utc"];
    const std::string kind = p["class"];
    // The band is null for the classes outside the bands, so its JSON text is used in the key, as
    // in "below_bandsnull". A second feature of the same class and hour makes the insert fail.
    EXPECT_TRUE(classesOfHour[hour].insert(kind + p["band"].dump()).second) << "one feature a band";
    if (kind == "band") {
      const Band* band = nullptr;
      for (const Band& b : amateurBands) {
        if (b.name == p["band"].get<std::string>()) band = &b;
      }
      EXPECT_NE(band, nullptr) << p["band"];
      // EXPECT lets the function run on, so an unknown band must not be dereferenced here.
      if (band) {
        // The limit is kept in whole tenths of a MHz. Dividing by 10.0 gives the double nearest to
        // the decimal, which is also what parsing that decimal gives, so the two can be compared
        // exactly.
        EXPECT_EQ(p["lowest_mhz"].get<double>(), band->lowestTenths / 10.0);
      }
    } else {
      EXPECT_TRUE(kind == "below_bands" || kind == "no_value") << kind;
      EXPECT_TRUE(p["band"].is_null());
      EXPECT_TRUE(p["lowest_mhz"].is_null());
    }
    double area = 0;
    for (const json& polygon : feature["geometry"]["coordinates"]) {
      for (std::size_t r = 0; r < polygon.size(); ++r) {
        const json& ring = polygon[r];
        // The smallest closed ring is a triangle with its first position repeated.
        EXPECT_GE(ring.size(), 4u);
        EXPECT_EQ(ring.front(), ring.back()) << "a closed ring";
        for (const json& position : ring) {
          const double lon = position[0], lat = position[1];
          EXPECT_TRUE(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90) << position;
        }
        const double twice = twiceSignedArea(ring);
        if (r == 0) {
          EXPECT_GT(twice, 0) << "an exterior counter-clockwise";
        } else {
          EXPECT_LT(twice, 0) << "a hole clockwise";
        }
        // Holes run clockwise and have a negative area, so plain adding takes them off the
        // exterior.
        area += twice / 2;
      }
    }
    const std::size_t cells = p["cells"];
    // Areas are in square degrees of the flat map, not on the sphere: ten cells of 2 degrees make
    // 40. Corners at multiples of 2 or 0.5 keep the sums exact in binary, so no tolerance is
    // needed.
    EXPECT_EQ(area, static_cast<double>(cells) * degrees * degrees) << p;
    areaOfHour[hour] += area;
    cellsOfHour[hour] += cells;
    areas.push_back(feature);
  }
  EXPECT_EQ(points, 1);
  // This comes before the lookups below, because operator[] would add an hour that is missing.
  EXPECT_EQ(areaOfHour.size(), hours.size());
  for (const int hour : hours) {
    EXPECT_EQ(areaOfHour[hour], 360.0 * 180) << hour << " UTC";
    // Worked from left to right: 360 / 2 * 180 / 2 is 16,200 cells, and with half a degree it is
    // 259,200.
    EXPECT_EQ(cellsOfHour[hour], static_cast<std::size_t>(360 / degrees * 180 / degrees));
  }
  return areas;
}

TEST(MapGeoJson, TheDayAsBandAreasByTheRulesOfGeoJson) {
  const RunResult run = runWith(mapOf({"--format", "geojson"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<int> hours;
  for (int h = 0; h < 24; ++h) hours.push_back(h);
  // The 2 is the program's default cell size, as no --grid is given above.
  const std::vector<json> areas = checkedBandAreas(run.out, 2, hours);
  // The hours in order.
  for (std::size_t i = 1; i < areas.size(); ++i) {
    // Neighbours may share an hour, one feature for each class, so equal hours are allowed.
    EXPECT_LE(areas[i - 1]["properties"]["utc"], areas[i]["properties"]["utc"]);
  }
}

// Each point lies in the area of the band its CSV figure reaches, and in
// no other; half a degree for one hour stays small.
TEST(MapGeoJson, APointLiesInTheAreaOfItsCsvBand) {
  const std::string hour = std::to_string(mapPointsHour);
  for (const char* degrees : {"2", "0.5"}) {
    SCOPED_TRACE(degrees);
    // The format comes from the file's ending alone. tempFile gives the same name each time within
    // one process, so the later calls reach this very file.
    const RunResult run =
        runWith(mapOf({"--grid", degrees, "--hour", hour, "--output", tempFile("m.geojson")}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(tempFile("m.geojson"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(tempFile("m.geojson").c_str());
    // That is 5,242,880 bytes, about 20 for each of the 259,200 half-degree cells: far too few for
    // a polygon per cell, so cells must have been merged.
    EXPECT_LT(text.size(), 5u << 20);
    const double cell = std::stod(degrees);
    const std::vector<json> areas = checkedBandAreas(text, cell, {mapPointsHour});
    const std::map<std::string, std::string> figures = csvFigures({"--grid", degrees, "--hour", hour});
    const map::MapGrid grid = *map::MapGrid::withCellDegrees(cell);
    std::vector<std::pair<double, double>> points;  // lat, lon
    // The table's whole degrees are cell centres of the 2-degree grid only. With half-degree cells
    // the centres end in .25 or .75, so these points would have no CSV row and would lie on cell
    // edges, where ringHolds gives no sure answer.
    if (cell == 2) {
      for (const MapPoint& point : mapPoints) points.emplace_back(point.lat, point.lon);
    }
    std::mt19937 random(7);
    // These points are cell centres as well, so each has a CSV row and none falls on an edge.
    for (int i = 0; i < 200; ++i) {
      points.emplace_back(grid.latitudeOf(static_cast<int>(random() % grid.rows())),
                          grid.longitudeOf(static_cast<int>(random() % grid.columns())));
    }
    for (const auto& [lat, lon] : points) {
      const auto figure = figures.find(keyOf(lat, lon, mapPointsHour));
      ASSERT_NE(figure, figures.end()) << lat << "," << lon;
      const CellBand band = bandOf(std::stof(figure->second));
      std::vector<std::string> holders;
      for (const json& area : areas) {
        if (multiPolygonHolds(area["geometry"]["coordinates"], lon, lat)) {
          holders.push_back(area["properties"]["class"] == "band"
                                ? area["properties"]["band"].get<std::string>()
                                : area["properties"]["class"].get<std::string>());
        }
      }
      // None would be a gap between the areas and two an overlap. It must stop the test, since
      // holders[0] is read next.
      ASSERT_EQ(holders.size(), 1u) << lat << "," << lon;
      const std::string expected =
          band.kind == CellKind::band
              ? std::string(amateurBands[static_cast<std::size_t>(band.band)].name)
              : band.kind == CellKind::belowBands ? "below_bands" : "no_value";
      EXPECT_EQ(holders[0], expected) << lat << "," << lon << ": " << figure->second << " MHz";
    }
  }
}

// The station's day and month are whole numbers, which a GIS types as
// integers, and the band rule is said beside them.
TEST(MapGeoJson, TheStationsDayAndMonthAreIntegers) {
  const std::vector<std::string> forms[] = {{"--format", "geojson", "--hour", "14"},
                                             {"--format", "geojson", "--hour", "14", "--cells"}};
  for (const std::vector<std::string>& options : forms) {
    const RunResult run = runWith(mapOf(options));
    ASSERT_EQ(run.status, 0) << run.err;
    // The station's Point must be the last feature. Its properties are copied, because the parsed
    // document is gone at the end of this statement.
    const json station = json::parse(run.out)["features"].back()["properties"];
    // The type needs its own check: the JSON library finds 15 and 15.0 equal, so the comparisons
    // with 15 and 3 would pass for a decimal too.
    EXPECT_TRUE(station["day"].is_number_integer()) << station;
    EXPECT_TRUE(station["month"].is_number_integer()) << station;
    EXPECT_EQ(station["day"], 15);
    EXPECT_EQ(station["month"], 3);
    EXPECT_NE(station["band_rule"].get<std::string>().find("one decimal"), std::string::npos);
  }
}

// The polygon of every cell, as before the band areas: the same bytes.
TEST(MapGeoJson, CellsKeepTheirFormerForm) {
  const RunResult run = runWith(mapOf({"--hour", "14", "--format", "geojson", "--cells"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream in(run.out);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "{\"type\":\"FeatureCollection\",\"features\":[");
  // The south-west cell of the 2-degree grid: its ring starts at the south-west corner and runs
  // counter-clockwise, and lat and lon give the centre. The hour is part of the property's name.
  // The figure comes from the model, so a change in the model's result shows here as well.
  EXPECT_EQ(second,
            "{\"geometry\":{\"coordinates\":[[[-180.0,-90.0],[-178.0,-90.0],[-178.0,-88.0],"
            "[-180.0,-88.0],[-180.0,-90.0]]],\"type\":\"Polygon\"},\"properties\":{\"lat\":-89.0,"
            "\"lon\":-179.0,\"muf_mhz_14\":34.3},\"type\":\"Feature\"},");
  // With a shorter output, size() - 5 would wrap round and substr would throw.
  ASSERT_GE(run.out.size(), 5u);
  // The last feature has no comma after it, and the closing brackets stand on a line of their own.
  EXPECT_EQ(run.out.substr(run.out.size() - 5), "}\n]}\n");
}

// A file that cannot be written is named, with the system's reason; status
// 3, as for every output that cannot be written.
TEST(MapOutput, WriteErrorsNameTheFileAndTheReason) {
  // /dev/full can be opened but refuses every write, while the missing folder already fails at the
  // opening, so both stages are tried. The case without a format leaves the choice to the .tif
  // ending.
  const struct {
    std::vector<std::string> format;
    const char* file;
    const char* reason;
  } cases[] = {
      {{"--format", "csv"}, "/dev/full", "No space left on device"},
      {{"--format", "geojson"}, "/dev/full", "No space left on device"},
      {{"--format", "geojson", "--cells"}, "/dev/full", "No space left on device"},
      {{"--format", "geotiff"}, "/dev/full", "No space left on device"},
      {{"--format", "csv"}, "/nonexistent/folder/m.csv", "No such file or directory"},
      {{"--format", "geojson"}, "/nonexistent/folder/m.geojson", "No such file or directory"},
      {{"--format", "geotiff"}, "/nonexistent/folder/m.tif", "No such file or directory"},
      {{}, "/nonexistent/folder/m.tif", "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options = c.format;
    options.insert(options.end(), {"--output", c.file});
    const RunResult run = runWith(mapOf(options));
    SCOPED_TRACE(::testing::Message() << (c.format.empty() ? "by name" : c.format[1]) << " to "
                                      << c.file);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(std::string("cannot write ") + c.file + ": " + c.reason),
              std::string::npos)
        << run.err;
    // One line in all: a message from a library beside the program's own would fail this.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace quorvex::testing
