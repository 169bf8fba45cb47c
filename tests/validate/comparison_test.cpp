/*
 * Checks how hours of measured traffic are set against predicted MUFs. Frequencies are held as
 * whole tenths of a megahertz, so a limit such as 7.0 MHz compares exactly. The first tests pin
 * the classing, rounding, percentile and midpoint helpers; the last two put hand-made hours
 * through the table builders and look for whole rows of text, so a change of rounding, wording or
 * column order fails them.
 */
#include "validate/comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "validate/circuit_month_prediction.h"

namespace quorvex::validation {
namespace {

TEST(Comparison, ClassesTakeEachBoundaryIntoTheUpperRowButSevenThousand) {
  struct Case {
    int value;
    int expected;
  };
  for (const Case& c : {Case{999, 0}, Case{1000, 1}, Case{2999, 1}, Case{3000, 2}, Case{7000, 2},
                        Case{7001, 3}}) {
    EXPECT_EQ(lengthClass(c.value), c.expected) << c.value << " km";
  }
  // A limit opens its own class: 69 (6.9 MHz) is still class 1, 70 is class 2.
  for (const Case& c : {Case{49, 0}, Case{50, 1}, Case{69, 1}, Case{70, 2}, Case{139, 3},
                        Case{140, 4}, Case{179, 4}, Case{180, 5}, Case{258, 5}}) {
    EXPECT_EQ(frequencyClass(c.value), c.expected) << c.value << " tenths";
  }
}

TEST(Comparison, TheMufIsTheFigureTheReportPrints) {
  EXPECT_EQ(printedTenths(13.96f), 140);  // reads 14.0: reaches 14.0 MHz
  EXPECT_EQ(printedTenths(13.94f), 139);
  // As a float 2.45 lies just above 2.45, so it goes up to 2.5.
  EXPECT_EQ(printedTenths(2.45f), 25);
  EXPECT_EQ(printedTenths(100.0f), 1000);
}

TEST(Comparison, PercentilesAreNearestRank) {
  const std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(nearestRank(values, 10), 1);
  // A quarter of 10 values is rank 2.5, taken up to the third; nothing is interpolated.
  EXPECT_EQ(nearestRank(values, 25), 3);
  EXPECT_EQ(nearestRank(values, 50), 5);
  EXPECT_EQ(nearestRank(values, 90), 9);
  EXPECT_EQ(nearestRank({-7}, 10), -7);
}

TEST(Comparison, MidpointsTakeTheShorterArc) {
  // Longitudes west positive in, east positive out.
  const GroundPoint equator = shortPathMidpoint(0, 0, 0, -90);
  EXPECT_NEAR(equator.latDeg, 0, 1e-5);
  EXPECT_NEAR(equator.lonEastDeg, 45, 1e-5);
  const GroundPoint dateLine = shortPathMidpoint(10, 170, 10, -170);  // 170 W and 170 E
  // 180 and -180 are the same meridian, so either sign passes.
  EXPECT_NEAR(std::abs(dateLine.lonEastDeg), 180, 1e-4);
  EXPECT_GT(dateLine.latDeg, 10);  // a great circle bulges poleward
  const GroundPoint opposite = antipodeOf(GroundPoint{30, 100});
  EXPECT_FLOAT_EQ(opposite.latDeg, -30);
  EXPECT_FLOAT_EQ(opposite.lonEastDeg, -80);
}

TEST(Comparison, SharesCountAnMufEqualToTheFrequencyAsReached) {
  const std::vector<MeasuredHour> hours{
      {500, true, 70, 70},     // equal: reached
      {500, false, 70, 69},    // a tenth short
      {8000, false, 140, 200}, // reached, by 6 MHz
  };
  const std::string tables = comparisonTables(hours);
  // Hours, then share reached, for all hours, day and night in turn.
  EXPECT_NE(tables.find("| under 1000 km | 2 | 50.0 % | 1 | 100.0 % | 1 | 0.0 % |\n"),
            std::string::npos)
      << tables;
  // A group with no hours shows a dash, as it has no share to give.
  EXPECT_NE(tables.find("| over 7000 km | 1 | 100.0 % | 0 | - | 1 | 100.0 % |\n"), std::string::npos);
  EXPECT_EQ(tables.find("1000-2999 km"), std::string::npos);  // no hours, no row
  EXPECT_NE(tables.find("| all | 3 | 66.7 % | 1 | 100.0 % | 2 | 50.0 % |\n"), std::string::npos);
  // Predicted less measured gives -1, 0 and 60 tenths; the middle column is the second of the
  // three, 0.0.
  EXPECT_NE(tables.find("| all | 3 | -0.1 | -0.1 | 0.0 | 6.0 | 6.0 |\n"), std::string::npos);
}

TEST(Comparison, TheOptimumWorkingFrequencyIsReachedAtOrBelowEightyFivePercentOfTheMuf) {
  const struct {
    int frequencyTenths;
    int predictedTenths;
    bool reached;
  } cases[] = {
      {85, 100, true},    // 8.5 MHz against 0.85 x 10.0 exactly
      {86, 100, false},   // a tenth above
      {140, 165, true},   // 14.0 against 0.85 x 16.5 = 14.025
      {140, 164, false},  // 0.85 x 16.4 = 13.94
  };
  std::vector<MeasuredHour> hours;
  for (const auto& c : cases) {
    const MeasuredHour hour{500, true, c.frequencyTenths, c.predictedTenths};
    EXPECT_EQ(workingFrequencyReaches(hour), c.reached) << c.frequencyTenths << " " << c.predictedTenths;
    hours.push_back(hour);
  }
  hours.push_back({8000, false, 140, 200});  // at night: both reached
  hours.push_back({8000, false, 140, 150});  // the MUF reaches, 0.85 of it does not
  const std::string tables = workingFrequencyTables(hours);
  EXPECT_NE(tables.find("| under 1000 km | 4 | 100.0 % | 50.0 % | 4 | 100.0 % | 50.0 % | 0 | - | - |\n"),
            std::string::npos)
      << tables;
  // By the MUF all six are reached, by 0.85 of it three: two by day and one at night.
  EXPECT_NE(tables.find("| all | 6 | 100.0 % | 50.0 % | 4 | 100.0 % | 50.0 % | 2 | 100.0 % | 50.0 % |\n"),
            std::string::npos)
      << tables;
}

}  // namespace
}  // namespace quorvex::validation
