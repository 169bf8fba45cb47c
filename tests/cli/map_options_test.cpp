// How `quorvex map` reads its numbers: through the program's own parser,
// into the map's request. Whole numbers are decimal whatever their zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/map_subcommand.h"

namespace quorvex::cli {
namespace {

// Parses `options` (words split at blanks; '' an empty word) after a valid
// case; the request the map would run, or nothing when the parser refused
// them (which the program ends with exit 2).
std::optional<map::MapRequest> requestOf(const std::string& options, std::string* refusal = nullptr,
                                         const std::string& date = "15,3") {
  std::vector<std::string> words = {"map", "FN42", "--date", date, "--ssn", "100"};
  std::istringstream in(options);
  for (std::string word; in >> word;) words.push_back(word == "''" ? "" : word);
  std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
  CLI::App program;
  std::optional<map::MapRequest> ran;
  auto command = makeMapCommand([&](const map::MapRequest& request) {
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
    const std::optional<map::MapRequest> request = requestOf(c.options);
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
  EXPECT_EQ(plain->description.year, 2031);
  EXPECT_FALSE(plain->description.yearGiven);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->band, 5);
  EXPECT_EQ(drawn->projection, "plate-carree");
  EXPECT_EQ(drawn->hours, "all");
  EXPECT_EQ(drawn->description.year, 2027);
  EXPECT_TRUE(drawn->description.yearGiven);
  ASSERT_TRUE(drawn->description.path);
  EXPECT_EQ(drawn->description.path->toText, "JO01");
  EXPECT_EQ(drawn->description.path->to.latitude(), 51.5f);
  EXPECT_EQ(drawn->description.path->to.westLongitude(), -1.0f);  // 1 E, west positive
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
    EXPECT_EQ(request->description.year, 2026) << date;
    EXPECT_TRUE(request->description.yearGiven) << date;
  }
  const auto dayAndMonth = requestOf("", nullptr, "15,3");
  ::unsetenv("QUORVEX_TODAY");
  ASSERT_TRUE(dayAndMonth);
  EXPECT_EQ(dayAndMonth->description.year, 2031);
  EXPECT_FALSE(dayAndMonth->description.yearGiven);
}

}  // namespace
}  // namespace quorvex::cli
