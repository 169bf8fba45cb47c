// The band a cell is coloured by follows the figure the report prints.
#include <gtest/gtest.h>

#include <cmath>

#include "map/bands.h"

namespace quorvex::map {
namespace {

TEST(Bands, FigureIsTheReportsOneDecimal) {
  const struct {
    Single muf;
    const char* figure;
  } cases[] = {{13.96f, "14.0"}, {13.95f, "13.9"}, {2.45f, "2.5"}, {9.6f, "9.6"}, {100, "100.0"}, {0.04f, "0.0"}};
  for (const auto& c : cases) EXPECT_EQ(mufFigure(c.muf), c.figure) << c.muf;
}

TEST(Bands, HighestBandThePrintedFigureReaches) {
  const struct {
    std::optional<Single> muf;
    CellKind kind;
    int band;
  } cases[] = {
      {std::nullopt, CellKind::noValue, -1},
      {3.44f, CellKind::belowBands, -1},
      {std::nextafter(3.45f, 0.0f), CellKind::belowBands, -1},
      {3.46f, CellKind::band, 0},        // prints 3.5: 80 m
      {13.96f, CellKind::band, 4},       // prints 14.0: 20 m
      {13.94f, CellKind::band, 3},       // prints 13.9: 30 m
      {49.9f, CellKind::band, 8},
      {50, CellKind::band, 9},
      {100, CellKind::band, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bandOf(c.muf), (CellBand{c.kind, c.band})) << (c.muf ? *c.muf : -1.0f);
  }
}

TEST(Bands, OpenIsTheHighestBandOrBelow) {
  EXPECT_TRUE(bandOpen(13.96f, 4));   // prints 14.0
  EXPECT_TRUE(bandOpen(13.96f, 0));
  EXPECT_FALSE(bandOpen(13.94f, 4));  // prints 13.9
  EXPECT_FALSE(bandOpen(3.44f, 0));
  EXPECT_TRUE(bandOpen(100, 9));
}

TEST(Bands, ABandAsTyped) {
  const struct {
    const char* text;
    std::optional<int> band;
  } cases[] = {
      {"20m", 4}, {"20", 4}, {"20 m", 4}, {"20M", 4}, {" 6m ", 9}, {"80m", 0}, {"10", 8},
      {"19m", std::nullopt}, {"160m", std::nullopt}, {"", std::nullopt}, {"m", std::nullopt},
      {"20mm", std::nullopt}, {"2 0m", std::nullopt}, {"14", std::nullopt}, {"20 metres", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseBand(c.text), c.band) << '"' << c.text << '"';
  EXPECT_EQ(bandRefusal("19m"),
            "\"19m\" is not a band; accepted: 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m");
  EXPECT_EQ(compactBandName(9), "6m");
}

}  // namespace
}  // namespace quorvex::map
