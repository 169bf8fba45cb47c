// The bands: which one a MUF opens, and how a person names one.
#include <gtest/gtest.h>

#include <cmath>

#include "bands/amateur_bands.h"

namespace quorvex {
namespace {

TEST(AmateurBands, OpenByThePrintedFigure) {
  const struct {
    Single muf;
    std::optional<int> highest;
  } cases[] = {
      {3.44f, std::nullopt},
      {std::nextafter(3.45f, 0.0f), std::nullopt},
      {3.46f, 0},   // prints 3.5: 80 m
      {5.3f, 1},    {7, 2},  {10.04f, 2}, {10.06f, 3},
      {13.94f, 3},  // prints 13.9
      {13.96f, 4},  // prints 14.0: 20 m
      {18.1f, 5},   {21, 6}, {24.9f, 7},  {28, 8},  {49.94f, 8}, {49.96f, 9}, {100, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(highestBandOpen(c.muf), c.highest) << c.muf;
    for (int band = 0; band < bandCount; ++band) {
      EXPECT_EQ(bandOpen(c.muf, band), c.highest && band <= *c.highest) << c.muf << " MHz, band " << band;
    }
  }
}

// Open on most days up to 0.85 of the printed figure, on some days from
// there to the figure, by the printed tenths on both sides of each edge.
TEST(AmateurBands, ThreeStatesByTheOptimumWorkingFrequency) {
  const int metres80 = 0, metres20 = 4, metres12 = 7;
  const struct {
    Single muf;
    int band;
    BandOpening state;
  } cases[] = {
      {3.44f, metres80, BandOpening::closed},   {3.46f, metres80, BandOpening::someDays},
      {4.14f, metres80, BandOpening::someDays}, {4.16f, metres80, BandOpening::mostDays},
      {13.94f, metres20, BandOpening::closed},  {13.96f, metres20, BandOpening::someDays},
      {16.44f, metres20, BandOpening::someDays}, {16.46f, metres20, BandOpening::mostDays},  // 0.85 x 16.5 = 14.025
      {25.0f, metres12, BandOpening::someDays}, {29.24f, metres12, BandOpening::someDays},
      {29.26f, metres12, BandOpening::mostDays}, {2.0f, metres20, BandOpening::closed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bandOpening(c.muf, c.band), c.state) << c.muf << " MHz, band " << c.band;
    EXPECT_EQ(bandOpeningIn(mufFigure(c.muf), c.band), c.state) << c.muf;
    // Open on most days is open; closed is exactly not open.
    EXPECT_EQ(bandOpen(c.muf, c.band), c.state != BandOpening::closed) << c.muf;
  }
  EXPECT_EQ(highestBandOnMostDays(16.46f), metres20);
  EXPECT_EQ(highestBandOnMostDays(16.44f), 3);
  EXPECT_EQ(highestBandOnMostDays(4.1f), std::nullopt);
}

TEST(AmateurBands, OneWordingEverywhere) {
  EXPECT_EQ(bandWording(0), "80 m (3.5 MHz)");
  EXPECT_EQ(bandWording(4), "20 m (14 MHz)");
  EXPECT_EQ(bandWording(9), "6 m (50 MHz)");
}

TEST(AmateurBands, NamesAsPeopleTypeThem) {
  const struct {
    const char* text;
    std::optional<int> band;
  } cases[] = {
      {"20m", 4},  {"20", 4},  {"20 m", 4}, {"20M", 4},  {" 20 M ", 4}, {"20\tm", 4},
      {"80m", 0},  {"60", 1},  {"17m", 5},  {"6m", 9},   {"6", 9},      {"10 M", 8},
      // Not a band of the list, or not a name.
      {"160m", std::nullopt}, {"2m", std::nullopt},  {"19m", std::nullopt},  {"020m", std::nullopt},
      {"", std::nullopt},     {"m", std::nullopt},   {"20mm", std::nullopt}, {"20 metres", std::nullopt},
      {"14", std::nullopt},   {"14MHz", std::nullopt}, {"-20", std::nullopt}, {"20.0", std::nullopt},
      {"all", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseBand(c.text), c.band) << '"' << c.text << '"';
}

TEST(AmateurBands, TheRefusalNamesEveryAcceptedBand) {
  EXPECT_EQ(acceptedBandNames(), "80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m");
  EXPECT_EQ(bandRefusal("19m"), "\"19m\" is not a band; accepted: 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m");
  // A long or unprintable text is cut and escaped, so the message stays one line.
  const std::string refusal = bandRefusal(std::string(1000, 'x') + "\n");
  EXPECT_LT(refusal.size(), 200u);
  EXPECT_EQ(refusal.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace quorvex
