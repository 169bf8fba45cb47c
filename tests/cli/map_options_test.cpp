// How `quorvex map` reads its options: through the program's own parser,
// into the map's request (whole numbers decimal whatever their zeros), and
// the request checked into the map to make, without making it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/map_subcommand.h"
#include "formats/output_formats.h"

namespace quorvex::cli {
namespace {

// Parses `options` (words split at blanks; '' an empty word) after a valid
// case; the request the map would run, or nothing when the parser refused
// them (which the program ends with exit 2).
std::optional<MapRequest> requestOf(const std::string& options, std::string* refusal = nullptr,
                                         const std::string& date = "15,3") {
  std::vector<std::string> words = {"map", "FN42", "--date", date, "--ssn", "100"};
  std::istringstream in(options);
  for (std::string word; in >> word;) words.push_back(word == "''" ? "" : word);
  std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
  CLI::App program;
  std::optional<MapRequest> ran;
  auto command = makeMapCommand([&](const MapRequest& request) {
    ran = request;
    return 0;
  });
  command->add(program);
  try {
    program.parse(words);
  } catch (const CLI::ParseError& error) {
    if (refusal) *refusal = error.what();
    return std::nullopt;
  }
  EXPECT_EQ(command->run(), 0);
  return ran;
}

TEST(MapOptions, WholeNumbersAreDecimal) {
  const struct {
    const char* options;
    std::optional<int> hour;
    unsigned threads;
    double grid;
  } cases[] = {
      {"", std::nullopt, 0, 2},
      {"--hour 8", 8, 0, 2},
      {"--hour 08", 8, 0, 2},
      {"--hour 09", 9, 0, 2},
      {"--hour 010", 10, 0, 2},
      {"--hour 00", 0, 0, 2},
      {"--hour 0023", 23, 0, 2},
      {"--hour +5", 5, 0, 2},
      {"--hour -1", -1, 0, 2},  // in range or not is the map's to say (exit 1)
      {"--threads 010", std::nullopt, 10, 2},
      {"--threads 08", std::nullopt, 8, 2},
      {"--threads 0", std::nullopt, 0, 2},
      {"--grid 02", std::nullopt, 0, 2},
      {"--grid 01", std::nullopt, 0, 1},
      {"--grid 0.5", std::nullopt, 0, 0.5},
      {"--grid .5", std::nullopt, 0, 0.5},
      {"--grid 1.0", std::nullopt, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const std::optional<MapRequest> request = requestOf(c.options);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->hour, c.hour);
    EXPECT_EQ(request->threads, c.threads);
    EXPECT_EQ(request->gridDegrees, c.grid);
  }
}

TEST(MapOptions, OtherNumberFormsAreRefused) {
  const struct {
    const char* options;
    const char* says;
  } cases[] = {
      {"--hour 0x3", "0x3 is not a whole number in decimal"},
      {"--hour 0X10", "0X10"},
      {"--hour 8.0", "8.0"},
      {"--hour 1e1", "1e1"},
      {"--hour abc", "abc"},
      {"--hour ''", "a value is required"},
      {"--threads 0x2", "0x2"},
      {"--threads -1", "-1"},
      {"--grid 0x1", "0x1 is not a number in decimal"},
      {"--grid 1e0", "1e0"},
      {"--grid 1,5", "1,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    std::string refusal;
    EXPECT_FALSE(requestOf(c.options, &refusal));
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
  }
}

// What is drawn: the band by the bands' one parser, the path's far end as
// the case entry stores it, the year the sun is drawn for.
TEST(MapOptions, WhatIsDrawnIntoTheRequest) {
  ::setenv("QUORVEX_TODAY", "2031-06-01", 1);
  const auto plain = requestOf("");
  const auto drawn = requestOf("--band 17M --to JO01 --projection plate-carree --hours all", nullptr, "2027-03-15");
  ::unsetenv("QUORVEX_TODAY");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->band, std::nullopt);
  EXPECT_FALSE(plain->description.path);
  EXPECT_EQ(plain->description.mapCase.year, 2031);
  EXPECT_FALSE(plain->description.mapCase.yearGiven);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->band, 5);
  EXPECT_EQ(drawn->projection, "plate-carree");
  EXPECT_EQ(drawn->hours, "all");
  EXPECT_EQ(drawn->description.mapCase.year, 2027);
  EXPECT_TRUE(drawn->description.mapCase.yearGiven);
  ASSERT_TRUE(drawn->description.path);
  EXPECT_EQ(drawn->description.path->toText, "JO01");
  EXPECT_EQ(drawn->description.path->to.latitude(), 51.5f);
  EXPECT_EQ(drawn->description.path->to.westLongitude(), -1.0f);  // 1 E, west positive
  // Its figures and both ways round from the one prediction of the path.
  EXPECT_TRUE(drawn->description.path->muf);
  ASSERT_TRUE(drawn->description.path->geometry);
  EXPECT_FALSE(drawn->description.path->sameLocation);
  for (const char* band : {"20", "20m", "20M"}) {
    const auto request = requestOf(std::string("--band ") + band);
    ASSERT_TRUE(request) << band;
    EXPECT_EQ(request->band, 4) << band;
  }
  std::string refusal;
  EXPECT_FALSE(requestOf("--band 19m", &refusal));
  EXPECT_NE(refusal.find("\"19m\" is not a band; accepted: 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m"),
            std::string::npos)
      << refusal;
  EXPECT_FALSE(requestOf("--to ''", &refusal));
}

// The date is read once, into the case: a year the case takes is the
// year the sun is drawn for, whatever form of the date gave it (the map
// once read the text a second time, strictly, and drew 2026-3-15 for this
// year while predict took 2026).
TEST(MapOptions, TheSunsYearIsTheCases) {
  ::setenv("QUORVEX_TODAY", "2031-06-01", 1);
  for (const char* date : {"2026-3-15", "2026-03-15", "2026-3-5"}) {
    const auto request = requestOf("", nullptr, date);
    ASSERT_TRUE(request) << date;
    EXPECT_EQ(request->description.mapCase.year, 2026) << date;
    EXPECT_TRUE(request->description.mapCase.yearGiven) << date;
  }
  const auto dayAndMonth = requestOf("", nullptr, "15,3");
  ::unsetenv("QUORVEX_TODAY");
  ASSERT_TRUE(dayAndMonth);
  EXPECT_EQ(dayAndMonth->description.mapCase.year, 2031);
  EXPECT_FALSE(dayAndMonth->description.mapCase.yearGiven);
}

// The hour now reaches the request only when the map's date is today.
TEST(MapOptions, TheHourNowOnlyOnTodaysDate) {
  const struct {
    const char* date;
    std::optional<int> hourNow;
  } cases[] = {
      {"15,3", 21},        // this year's 15 March
      {"2031-03-15", 21},  // the same, its year given
      {"2030-03-15", std::nullopt},
      {"16,3", std::nullopt},
      {"14,3", std::nullopt},
  };
  ::setenv("QUORVEX_TODAY", "2031-03-15T21:40", 1);
  for (const auto& c : cases) {
    const auto request = requestOf("", nullptr, c.date);
    ASSERT_TRUE(request) << c.date;
    EXPECT_EQ(request->hourNow, c.hourNow) << c.date;
  }
  ::unsetenv("QUORVEX_TODAY");
}

// The checks of the options, in the order the command makes them: the
// first fault found is the one said, with its exit status; otherwise the
// format chosen and what the order carries.
MapRequest checkedCase() {
  MapRequest request;
  request.description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  request.description.stationText = "41N,71W";
  return request;
}

std::variant<map::MapOrder, MapOptionsRefusal> checked(const MapRequest& request, bool outIsTerminal,
                                                       std::optional<std::string> whyNoTerminal = std::nullopt) {
  return checkMapRequest(request, outIsTerminal, [&] { return whyNoTerminal; });
}

TEST(MapOptions, EachCheckSaysItsFaultWithItsStatus) {
  const Case mapCase = checkedCase().description.mapCase;
  const map::MapPath station = map::pathTo(mapCase, "FN41", mapCase.transmitter);
  const map::MapPath paris = map::pathTo(mapCase, "paris", EarthPoint::fromWestLongitude(48.85f, -2.35f));
  // The formats' list is formats/' own.
  const std::string allFormats = formatNames(FormatCommand::map, ", ");
  const std::string fileFormats = formatNames(FormatCommand::map, " or ", true);
  const struct {
    const char* what;
    std::function<void(MapRequest&)> change;
    bool outIsTerminal;
    ExitStatus status;
    std::string text;
  } cases[] = {
      {"grid", [](MapRequest& r) { r.gridDegrees = 3; }, false, exitUsage, "--grid must be 2, 1 or 0.5 degrees"},
      {"format", [](MapRequest& r) { r.format = "jpeg"; }, false, exitUsage,
       "--format jpeg is not one of " + allFormats},
      {"the file's name", [](MapRequest& r) { r.output = "map.jpeg"; }, false, exitUsage,
       "cannot tell the format from the name map.jpeg; give --format " + fileFormats},
      {"hour", [](MapRequest& r) { r.hour = 24; }, false, exitBadValue, "--hour 24 is not an hour from 0 to 23"},
      {"before the hour, the format",
       [](MapRequest& r) {
         r.hour = -1;
         r.format = "gif";
       },
       false, exitUsage, "--format gif is not one of " + allFormats},
      {"projection",
       [](MapRequest& r) {
         r.format = "svg";
         r.projection = "mercator";
       },
       false, exitUsage, "--projection mercator is not one of azimuthal, plate-carree"},
      {"hours", [](MapRequest& r) { r.hours = "some"; }, false, exitUsage,
       "--hours takes only \"all\" (the day on one sheet); give --hour H for one hour"},
      {"hours and hour",
       [](MapRequest& r) {
         r.hours = "ALL";
         r.hour = 3;
       },
       false, exitUsage, "give --hours all (the day on one sheet) or --hour H, not both"},
      {"hours as data", [](MapRequest& r) { r.hours = "all"; }, false, exitUsage,
       "--hours all draws the day on one sheet, as --format png or svg"},
      {"drawn options in data",
       [&](MapRequest& r) {
         r.format = "geojson";
         r.description.path = paris;
       },
       false, exitUsage,
       "--projection, --band and --to are drawn on pictures and the terminal map; geojson holds every cell's MUF"},
      {"the station itself",
       [&](MapRequest& r) {
         r.format = "png";
         r.output = "map.png";
         r.description.path = station;
       },
       false, exitBadValue, "--to FN41 is the station itself: there is no great circle to it"},
      {"the terminal map to a file",
       [](MapRequest& r) {
         r.format = "terminal";
         r.output = "map.txt";
       },
       true, exitUsage, "the terminal map is not written to a file; give --format " + fileFormats + " with --output"},
      {"PNG to a terminal", [](MapRequest& r) { r.format = "png"; }, true, exitUsage,
       "a PNG picture is not written to a terminal; give --output FILE"},
      {"GeoTIFF to a terminal", [](MapRequest& r) { r.format = "geotiff"; }, true, exitUsage,
       "a GeoTIFF is not written to a terminal; give --output FILE"},
      {"GeoTIFF to a terminal, in capitals", [](MapRequest& r) { r.format = "GeoTIFF"; }, true, exitUsage,
       "a GeoTIFF is not written to a terminal; give --output FILE"},
      {"cells", [](MapRequest& r) { r.cells = true; }, false, exitUsage, "--cells is for --format geojson"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapRequest request = checkedCase();
    c.change(request);
    const auto result = checked(request, c.outIsTerminal);
    const auto* refusal = std::get_if<MapOptionsRefusal>(&result);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, c.status);
    EXPECT_EQ(refusal->text, c.text);
  }
}

TEST(MapOptions, TheFormatChosenAndTheTerminalAskedOnlyForTheTerminalMap) {
  const struct {
    std::optional<std::string> format;
    std::optional<std::string> output;
    bool outIsTerminal;
    OutputFormat chosen;
  } cases[] = {
      {std::nullopt, std::nullopt, false, OutputFormat::csv},
      {std::nullopt, std::nullopt, true, OutputFormat::terminal},
      {std::nullopt, "day.SVG", true, OutputFormat::svg},
      {std::nullopt, "cells.geojson", false, OutputFormat::geojson},
      {"CSV", "cells.geojson", true, OutputFormat::csv},
      {"png", std::nullopt, false, OutputFormat::png},
  };
  for (const auto& c : cases) {
    MapRequest request = checkedCase();
    request.format = c.format;
    request.output = c.output;
    int asked = 0;
    const auto result = checkMapRequest(request, c.outIsTerminal, [&] {
      ++asked;
      return std::optional<std::string>();
    });
    const auto* order = std::get_if<map::MapOrder>(&result);
    ASSERT_TRUE(order) << c.output.value_or("-");
    EXPECT_EQ(order->format, c.chosen);
    EXPECT_EQ(order->output, c.output);
    EXPECT_EQ(asked, c.chosen == OutputFormat::terminal ? 1 : 0);
  }
  // Where the terminal map cannot be drawn, it says why and what works anywhere.
  const auto refused = checked(checkedCase(), true, "TERM is unset");
  ASSERT_TRUE(std::holds_alternative<MapOptionsRefusal>(refused));
  EXPECT_EQ(std::get<MapOptionsRefusal>(refused).text,
            "the terminal map needs a full-screen terminal (TERM is unset); give --format png with --output "
            "FILE, or --format csv");
  EXPECT_EQ(std::get<MapOptionsRefusal>(refused).status, exitUsage);
}

// Today's terminal map and pictures open at the hour now; --hour wins, the
// day's sheet has no hour, and CSV and the data files keep every hour.
TEST(MapOptions, TodaysPicturesAndTerminalMapOpenAtTheHourNow) {
  const struct {
    const char* format;
    std::optional<int> hour;
    bool sheet;
    std::optional<int> opens;
  } cases[] = {
      {"terminal", std::nullopt, false, 21}, {"png", std::nullopt, false, 21},
      {"svg", std::nullopt, false, 21},      {"svg", 5, false, 5},
      {"terminal", 0, false, 0},             {"svg", std::nullopt, true, std::nullopt},
      {"csv", std::nullopt, false, std::nullopt}, {"geojson", std::nullopt, false, std::nullopt},
      {"geotiff", std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    MapRequest request = checkedCase();
    request.format = c.format;
    request.output = std::string(c.format) == "terminal" ? std::nullopt : std::optional<std::string>("out");
    request.hour = c.hour;
    if (c.sheet) request.hours = "all";
    request.hourNow = 21;
    const auto result = checked(request, true);
    const auto* order = std::get_if<map::MapOrder>(&result);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->hour, c.opens);
  }
}

TEST(MapOptions, TheOrderCarriesWhatTheOptionsAsk) {
  MapRequest request = checkedCase();
  request.format = "png";
  request.output = "day.png";
  request.hours = "All";
  request.projection = "Plate-Carree";
  request.band = 4;
  request.threads = 3;
  request.gridDegrees = 0.5;
  const auto result = checked(request, true);
  const auto* order = std::get_if<map::MapOrder>(&result);
  ASSERT_TRUE(order);
  EXPECT_TRUE(order->sheet);
  EXPECT_EQ(order->hour, std::nullopt);
  EXPECT_EQ(order->projection, map::Projection::Kind::plateCarree);
  EXPECT_EQ(order->band, 4);
  EXPECT_EQ(order->threads, 3u);
  EXPECT_EQ(order->grid.cellDegrees(), 0.5);
  EXPECT_EQ(order->description.stationText, "41N,71W");
}

}  // namespace
}  // namespace quorvex::cli
