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

}  // namespace
}  // namespace quorvex::map
