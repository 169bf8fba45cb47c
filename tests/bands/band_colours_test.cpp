// The band a cell is coloured by follows the figure the report prints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bands/band_colours.h"
#include "console/format.h"

namespace quorvex {
namespace {

TEST(Bands, FigureIsTheReportsOneDecimal) {
  const struct {
    Single muf;
    const char* figure;
  } cases[] = {{13.96f, "14.0"}, {13.95f, "13.9"}, {2.45f, "2.5"}, {9.6f, "9.6"}, {100, "100.0"}, {0.04f, "0.0"}};
  for (const auto& c : cases) EXPECT_EQ(mufFigure(c.muf), c.figure) << c.muf;
}

// The report's field, leading blanks off: what the figure must always be.
std::string fieldFigure(Single muf) {
  const std::string text = formatUsing("###.#", muf);
  return text.substr(text.find_first_not_of(' '));
}

// The figure takes a short way from 0 to 999.9: the same text as the
// report's field for the floats around every rounding boundary (each
// tenth's half), at both ends of that range and beyond it.
TEST(Bands, FigureIsTheFieldsForEveryKindOfValue) {
  std::vector<Single> values = {0.0f, -0.0f, 999.9f, 999.94f, 999.95f, 999.96f, 1000.0f, 1e7f,
                                -0.04f, -0.05f, -3.5f, -999.9f, 1e30f, -1e30f, 1e-30f,
                                std::numeric_limits<Single>::denorm_min(),
                                std::numeric_limits<Single>::infinity(),
                                -std::numeric_limits<Single>::infinity(),
                                std::numeric_limits<Single>::quiet_NaN()};
  for (int half = 0; half <= 10000; ++half) {
    Single boundary = static_cast<Single>((half + 0.5) / 10);
    for (int step = 0; step < 16; ++step) boundary = std::nextafter(boundary, 0.0f);
    for (int step = 0; step < 32; ++step, boundary = std::nextafter(boundary, 2000.0f)) {
      values.push_back(boundary);
    }
  }
  for (const Single value : values) ASSERT_EQ(mufFigure(value), fieldFigure(value)) << value;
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
}  // namespace quorvex
