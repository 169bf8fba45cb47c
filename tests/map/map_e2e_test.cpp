// `quorvex map` through the real program: its figures against `predict`'s
// for the same two ends, the data formats' rules, and the exit statuses
// (the pictures: map_picture_e2e_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "map_run.h"

namespace quorvex::testing {
namespace {

// The words of the one case mapped in this file; mapOf hands them to mapWords with a test's own
// options. The comparison with predict takes its first end from theCase[0] but repeats the date
// and --ssn as literals, and the GeoJSON test expects the station at [-71, 41], so a change here
// has to be made there too.
const std::vector<std::string> theCase = {"41N,71W", "--date", "15,3", "--ssn", "100"};

std::vector<std::string> mapOf(const std::vector<std::string>& options) {
  return mapWords(theCase, options);
}

// The 2-degree map of the case as CSV, once for all the tests.
const RunResult& csvRun() {
  // The static is filled on the first call, so whichever test asks first runs the program and the
  // later ones read the same result. A failed run is shared in the same way and shows up in each
  // of them.
  static const RunResult run = runWith(mapOf({"--format", "csv"}));
  return run;
}

TEST(MapCsv, EveryValueIsPredictsFigureForTheSameEnds) {
  // Stop here if the shared run failed: without its rows each point below would be reported as
  // missing.
  ASSERT_EQ(csvRun().status, 0) << csvRun().err;
  std::map<std::string, std::string> figures;  // "lat,lon,utc" -> figure
  for (const std::string& line : linesOf(csvRun().out)) {
    // The last comma splits key from figure: "-89,-179,0,34.3" is filed as "-89,-179,0" with
    // "34.3". The header line goes in too, under "lat,lon,utc", a key that no point asks for.
    const std::size_t comma = line.rfind(',');
    figures[line.substr(0, comma)] = line.substr(comma + 1);
  }
  // lat and lon are compared as text with the CSV's own, so they are spelt as it prints them. On
  // the 2-degree grid cell centres fall on odd degrees (-89, -87 and so on), so a new point needs
  // odd whole degrees to be found.
  const struct {
    const char* what;
    const char* lat;
    const char* lon;  // east positive
    const char* to;   // the same point for predict
  } points[] = {
      {"the station itself", "41", "-71", "41N,71W"},
      {"next to the station", "43", "-69", "43N,69W"},
      {"the antipode", "-41", "109", "41S,109E"},
      {"next to the antipode", "-39", "107", "39S,107E"},
      {"by the north pole", "89", "-179", "89N,179W"},
      {"by the south pole", "-89", "1", "89S,1E"},
      {"east of the date line", "1", "-179", "1N,179W"},
      {"west of the date line", "-1", "179", "1S,179E"},
      {"on the equator's edge", "-1", "-71", "1S,71W"},
  };
  for (const auto& p : points) {
    const RunResult predict = runWith(
        {"predict", theCase[0], p.to, "--date", "15,3", "--ssn", "100", "--format", "csv"});
    ASSERT_EQ(predict.status, 0) << p.what << ": " << predict.err;
    const std::vector<std::string> rows = linesOf(predict.out);
    // One header and 24 hours, which is why the row of an hour is at index hour + 1 below.
    ASSERT_EQ(rows.size(), 25u) << predict.out;
    for (int hour = 0; hour < 24; ++hour) {
      // The row's place gives the hour; utc is read only to step past the first field to the
      // figure.
      std::istringstream row(rows[static_cast<std::size_t>(hour) + 1]);
      std::string utc, figure;
      std::getline(row, utc, ',');
      std::getline(row, figure, ',');
      const std::string key = std::string(p.lat) + "," + p.lon + "," + std::to_string(hour);
      // Looked up with count first, because operator[] would insert an empty figure for a missing
      // key and the failure would look like a wrong value.
      ASSERT_TRUE(figures.count(key)) << key;
      EXPECT_EQ(figures[key], figure) << p.what << " at " << hour << " UTC";
    }
  }
}

TEST(MapCsv, HeaderRowsAndOneHour) {
  const std::vector<std::string> lines = linesOf(csvRun().out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "lat,lon,utc,muf_mhz");
  // 90 rows of 180 columns for 24 hours make 388800 lines, and the header one more.
  EXPECT_EQ(lines.size(), 1 + 90u * 180 * 24);
  // The rows begin with the south-western cell at hour 0. Its centre lies half a cell in from the
  // corner: -90 + 1 and -180 + 1.
  EXPECT_EQ(lines[1].rfind("-89,-179,0,", 0), 0u) << lines[1];
  const RunResult oneHour = runWith(mapOf({"--format", "csv", "--hour", "7", "--grid", "1"}));
  ASSERT_EQ(oneHour.status, 0) << oneHour.err;
  const std::vector<std::string> hourLines = linesOf(oneHour.out);
  // At 1 degree the grid has 180 x 360 cells, and a single hour gives each of them one line. The
  // centres move to half degrees, from -89.5,-179.5 to 89.5,179.5.
  EXPECT_EQ(hourLines.size(), 1 + 180u * 360);
  EXPECT_EQ(hourLines[1].rfind("-89.5,-179.5,7,", 0), 0u) << hourLines[1];
  EXPECT_EQ(hourLines.back().rfind("89.5,179.5,7,", 0), 0u) << hourLines.back();
}

TEST(MapCsv, EveryLineEndsInCrLf) {
  // Works on the raw bytes, since the lines from linesOf no longer carry their CR.
  const std::string& csv = csvRun().out;
  ASSERT_GE(csv.size(), 2u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  std::size_t lines = 0;
  for (std::size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1)) {
    ++lines;
    // The test for at > 0 comes first, so a file that starts with LF fails here without reading
    // before its beginning.
    ASSERT_TRUE(at > 0 && csv[at - 1] == '\r') << "a bare LF at byte " << at;
  }
  EXPECT_EQ(lines, 1 + 90u * 180 * 24);
  // As each LF has its CR by now, equal counts mean that no CR stands alone inside a line.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), static_cast<std::ptrdiff_t>(lines));
}

// A reader that takes the first line and goes, while the whole map (half
// a degree, all hours: some 150 MB of CSV or GeoJSON cells, 3 MB of band
// areas) would fill the pipe many times over: the run ends, without a word.
TEST(MapOutput, AReaderThatGoesEndsTheRunQuietly) {
  // The expected first lines are cut at LF, so the CSV one keeps its CR. They are 20 and 40
  // characters long and fit whole into the 100 bytes that are read.
  const struct {
    std::vector<std::string> options;
    const char* firstLine;
  } cases[] = {
      {{"--format", "csv"}, "lat,lon,utc,muf_mhz\r"},
      {{"--format", "geojson", "--cells"}, "{\"type\":\"FeatureCollection\",\"features\":["},
      {{"--format", "geojson"}, "{\"type\":\"FeatureCollection\",\"features\":["},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options{"--grid", "0.5"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    RunOptions closing;
    closing.arguments = mapOf(options);
    closing.readOutputBytes = 100;  // then the reader closes its end
    // A generous limit: a run that ignores the closed pipe has to end as a failure of this test,
    // not hang the suite.
    closing.timeoutSeconds = 300;
    const RunResult run = runQuorvex("", closing);
    // Checked apart from the exact status below, so that a run stopped at the limit is told from
    // one that ended in some other wrong way.
    EXPECT_NE(run.status, 128 + SIGKILL) << c.options[1] << " was still running at the limit";
    EXPECT_EQ(run.err, "") << c.options[1];
    // Death by signal is reported as 128 plus its number, so the program must be ended by SIGPIPE
    // and not catch the failed write and exit by itself.
    EXPECT_EQ(run.status, 128 + SIGPIPE) << c.options[1];  // as `cat` ends
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
  }
}

TEST(MapCsv, AnHourWithALeadingZeroIsThatHour) {
  // Both words go wrong if the number is read with C's prefix rules: "08" is no octal number, and
  // "010" would be hour 8.
  for (const auto& [typed, hour] : {std::pair{"08", "8"}, std::pair{"010", "10"}}) {
    const RunResult run = runWith(mapOf({"--format", "csv", "--hour", typed}));
    ASSERT_EQ(run.status, 0) << typed << ": " << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1 + 90u * 180) << typed;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      // Finds the start of the third field. In "-89,-179,8,34.3" the commas are at 3 and 8, so utc
      // is 9, and the next comma at 10 leaves the one character "8".
      const std::size_t utc = line.find(',', line.find(',') + 1) + 1;
      ASSERT_EQ(line.substr(utc, line.find(',', utc) - utc), hour) << typed << ": " << line;
    }
  }
}

TEST(MapCsv, TheSameValuesOnOneThreadAndOnAll) {
  const RunResult one = runWith(mapOf({"--format", "csv", "--threads", "1"}));
  ASSERT_EQ(one.status, 0) << one.err;
  // Compares whole outputs, so the order of the lines may not depend on which thread finishes
  // first. EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both maps.
  EXPECT_TRUE(one.out == csvRun().out);
}

// The signed area of a ring in the plane of longitude and latitude:
// positive when it runs counter-clockwise.
double signedArea(const nlohmann::json& ring) {
  double twice = 0;
  // Sums x1*y2 - x2*y1 over neighbouring corners, which needs the ring to repeat its first corner
  // at the end. The square 0,0 2,0 2,2 0,2 0,0 gives 0 + 4 + 4 + 0 = 8, halved to 4. Writing i + 1
  // < size keeps an empty ring from wrapping round.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    twice += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
             ring[i + 1][0].get<double>() * ring[i][1].get<double>();
  }
  return twice / 2;
}

// A position is longitude first, then latitude. The ASSERTs leave only this helper, so the calling
// test goes on with its next position after a failure.
void expectPosition(const nlohmann::json& position) {
  ASSERT_TRUE(position.is_array());
  ASSERT_EQ(position.size(), 2u);
  const double lon = position[0].get<double>();
  const double lat = position[1].get<double>();
  EXPECT_TRUE(lon >= -180 && lon <= 180) << lon;
  EXPECT_TRUE(lat >= -90 && lat <= 90) << lat;
}

TEST(MapGeoJson, CellsAsAFeatureCollectionByTheRulesOfGeoJson) {
  const RunResult run = runWith(mapOf({"--format", "geojson", "--cells"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json collection = nlohmann::json::parse(run.out);
  EXPECT_EQ(collection["type"], "FeatureCollection");
  EXPECT_FALSE(collection.contains("crs"));  // GeoJSON has no other datum
  const nlohmann::json& features = collection["features"];
  // One polygon for each of the 16200 cells and one Point for the station.
  ASSERT_EQ(features.size(), 90u * 180 + 1);
  int points = 0;
  for (const nlohmann::json& feature : features) {
    ASSERT_EQ(feature["type"], "Feature");
    ASSERT_TRUE(feature["properties"].is_object());
    const nlohmann::json& geometry = feature["geometry"];
    if (geometry["type"] == "Point") {
      ++points;
      expectPosition(geometry["coordinates"]);
      // 41N,71W turned round and signed: west is negative. The numbers compare by value, so -71.0
      // in the file equals -71 here.
      EXPECT_EQ(geometry["coordinates"], nlohmann::json::array({-71, 41}));
      continue;
    }
    ASSERT_EQ(geometry["type"], "Polygon");
    const nlohmann::json& rings = geometry["coordinates"];
    // A cell has an exterior ring and no holes.
    ASSERT_EQ(rings.size(), 1u);
    const nlohmann::json& ring = rings[0];
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front(), ring.back()) << "a closed ring";
    for (const nlohmann::json& position : ring) expectPosition(position);
    EXPECT_GT(signedArea(ring), 0) << "the exterior ring runs counter-clockwise";
    const nlohmann::json& properties = feature["properties"];
    for (int hour = 0; hour < 24; ++hour) {
      char key[16];
      // The hour has two digits in the key, as in muf_mhz_07, unlike the CSV's utc field, which
      // has no leading zero.
      std::snprintf(key, sizeof key, "muf_mhz_%02d", hour);
      ASSERT_TRUE(properties[key].is_number()) << key;
    }
  }
  EXPECT_EQ(points, 1);
  // A cell's properties carry the CSV's figures.
  const nlohmann::json& first = features[0]["properties"];
  EXPECT_EQ(first["lat"], -89);
  EXPECT_EQ(first["lon"], -179);
  const std::string csvFirst = linesOf(csvRun().out)[1];
  // Both list the south-western cell first. The figures are compared as numbers, because CSV and
  // JSON need not spell the same value alike.
  EXPECT_EQ(std::stod(csvFirst.substr(csvFirst.rfind(',') + 1)), first["muf_mhz_00"].get<double>());
}

// A copy of the program beside a data folder of its own, whose coastline
// file is empty or cut short: refused, naming the file, before anything is drawn.
TEST(MapCommand, AnEmptyOrCutCoastlineFileIsRefusedAsDamaged) {
  namespace fs = std::filesystem;
  const fs::path top = fs::path(::testing::TempDir()) / "quorvex-map-damaged-data";
  // Clears what an interrupted earlier run may have left, as copy_file throws when its target
  // exists.
  fs::remove_all(top);
  fs::create_directories(top / "bin");
  fs::create_directories(top / "share" / "quorvex");
  const fs::path program = top / "bin" / "quorvex";
  fs::copy_file(programUnderTest(), program);
  // The picture module, where the program looks for it.
  fs::create_directories(top / "lib" / "quorvex" / "modules");
  // Beside the tested program lib and share lie in its own folder, while for the copy in bin they
  // lie one level up.
  const fs::path modules = fs::path(programUnderTest()).parent_path() / "lib" / "quorvex" / "modules";
  fs::copy_file(modules / "quorvex-picture.so", top / "lib" / "quorvex" / "modules" / "quorvex-picture.so");
  const fs::path installed = fs::path(programUnderTest()).parent_path() / "share" / "quorvex";
  // The land mask is copied whole, so that the coastline file is the only thing wrong.
  fs::copy_file(installed / "land_mask.txt", top / "share" / "quorvex" / "land_mask.txt");
  std::ifstream in(installed / "coastlines.txt", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fs::path coastlines = top / "share" / "quorvex" / "coastlines.txt";
  // The whole file comes last as the control: its success shows that the two refusals come from
  // the damaged text and not from the makeshift folders.
  for (const std::string& text : {std::string(), whole.substr(0, whole.size() / 2), whole}) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(coastlines, std::ios::binary | std::ios::trunc) << text;
    RunOptions options;
    options.arguments = mapOf({"--format", "svg"});
    const RunResult run = runProgram(program.string(), "", options);
    if (text == whole) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 1) << text.size() << " bytes";
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(coastlines.string() + " is damaged"), std::string::npos) << run.err;
  }
  fs::remove_all(top);
}

TEST(MapCommand, HelpNamesEveryOptionWithinEightyColumns) {
  const RunResult run = runWith({"map", "--help"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& line : linesOf(run.out)) EXPECT_LE(line.size(), 80u) << line;
  for (const char* option : {"--hour", "--hours", "--projection", "--to", "--band", "--grid", "--format", "--output"}) {
    // The blanks on both sides matter: without the last one, "--hour" would also be found in
    // "--hours".
    EXPECT_NE(run.out.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(run.out.find("b/B"), std::string::npos);
}

TEST(MapCommand, RefusalsAndTheirExitStatuses) {
  const struct {
    std::vector<std::string> options;
    int status;
    const char* says;
  } cases[] = {
      {{"--grid", "3", "--format", "csv"}, 2, "--grid"},
      {{"--grid", "0.25", "--format", "csv"}, 2, "--grid"},
      {{"--format", "jpeg"}, 2, "format"},
      {{"--output", "map.jpeg"}, 2, "format"},
      {{"--format", "terminal"}, 2, "--format png"},
      {{"--hour", "24", "--format", "csv"}, 1, "--hour"},
      {{"--hour", "0x3", "--format", "csv"}, 2, "0x3"},
      {{"--format", "csv", "--output", "/nonexistent/folder/map.csv"}, 3, "/nonexistent"},
      {{"--format", "csv", "--cells"}, 2, "--cells is for --format geojson"},
      {{"--cells", "--output", "map.png"}, 2, "--cells is for --format geojson"},
      {{"--output", "map.tiff.gz"}, 2, "geojson or geotiff"},
  };
  for (const auto& c : cases) {
    const RunResult run = runWith(mapOf(c.options));
    EXPECT_EQ(run.status, c.status) << c.options[0] << " " << c.options[1] << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.options[0];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// Typed values in the map's messages, as in every other: controls escaped,
// a long value cut short, nothing of them reaching the terminal raw.
TEST(MapCommand, TypedValuesAreEscapedAndCutInItsMessages) {
  const std::string retitle = "\x1b]0;PWNED\x07\x1b[2J";
  const std::string shown = "\\x1b]0;PWNED\\x07\\x1b[2J";
  const std::string longName(200, 'm');
  const struct {
    std::vector<std::string> options;
    int status;
    std::string says;
  } cases[] = {
      {{"--format", retitle}, 2, "--format " + shown + " is not one of"},
      {{"--format", "svg", "--projection", retitle}, 2, "--projection " + shown + " is not one of"},
      {{"--output", "map." + retitle}, 2, "from the name map." + shown + "; give"},
      {{"--format", "csv", "--output", "/nonexistent/" + retitle + "/map.csv"}, 3,
       "cannot write /nonexistent/" + shown + "/map.csv: No such file or directory"},
      {{"--format", "csv", "--output", "/nonexistent/" + longName}, 3,
       "cannot write /nonexistent/" + std::string(60 - 13, 'm') + "\u2026: No such file or directory"},
  };
  for (const auto& c : cases) {
    const RunResult run = runWith(mapOf(c.options));
    SCOPED_TRACE(c.says);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace quorvex::testing
