#include "model/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model_test_support.h"

namespace quorvex {
namespace {

using testing::caseInRadians;

const ModelConstants constants = startUpModelConstants();

// What a previous case left in the result: a kind of path that does not
// compute a field must leave it so.
GreatCircleResult earlierResult() {
  GreatCircleResult result;
  result.pathKind = PathKind::dueNorth;
  result.bearingDegrees = 321;
  result.bearingSide = "earlier";
  result.distanceMiles = 4567;
  return result;
}

TEST(GreatCircle, BearingAndDistanceOfTheReferencePaths) {
  struct Row {
    Single txLat, txLon, rxLat, rxLon;
    PathKind pathKind;
    Single bearingDegrees;  // the earlier 321 when not computed
    const char* bearingSide;
    Single distanceMiles;   // the earlier 4567 when not computed
  };
  const Row rows[] = {
      {42, 71, 42, 71, PathKind::sameLocation, 321, "earlier", 4567},
      {40, 100, 10, 100, PathKind::dueSouth, 321, "earlier", 2070},
      {10, 100, 40, 100, PathKind::dueNorth, 321, "earlier", 2070},
      {42, 71, 49, -2, PathKind::general, 55, "east of true north.", 3425},
      {40, 0, 10, -90, PathKind::general, 82, "east of true north.", 5768},
      {-33.9f, -151.2f, 51.5f, 0.1f, PathKind::general, 41, "west of true north.", 10546},
      // Latitude sum negative: a clockwise 143 degrees reads 217 west.
      {40, 0, -60, -90, PathKind::general, 217, "west of true north.", 8544},
      // Latitude sum exactly 0: no correction.
      {30, 0, -30, -90, PathKind::general, 117, "east of true north.", 7209},
      {30, 0, -30, 90, PathKind::general, 117, "west of true north.", 7209},
      // One meridian named by two numbers: the general case.
      {40, 0, 10, 360, PathKind::general, 180, "west of true north.", 2070},
      {10, 0, 40, 360, PathKind::general, 0, "east of true north.", 2070},
      {20, 0, -20, 180, PathKind::general, 90, "east of true north.", 12420},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "(" << row.txLat << ", " << row.txLon << ") to ("
                                      << row.rxLat << ", " << row.rxLon << ")");
    GreatCircleResult result = earlierResult();
    computeGreatCircle(caseInRadians(row.txLat, row.txLon, row.rxLat, row.rxLon), constants,
                       result);
    EXPECT_EQ(result.pathKind, row.pathKind);
    EXPECT_EQ(result.bearingDegrees, row.bearingDegrees);
    EXPECT_EQ(result.bearingSide, row.bearingSide);
    EXPECT_EQ(result.distanceMiles, row.distanceMiles);
  }
}

TEST(GreatCircle, TwoPointsOnOneParallel) {
  // Against the central angle from the law of cosines, 69 miles a degree.
  struct Row {
    Single lat, txLon, rxLon;
    Single bearingDegrees;
    const char* bearingSide;
  };
  const Row rows[] = {
      {40, 0, 90, 57, "west of true north."},
      {40, 90, 0, 57, "east of true north."},
      {-40, 0, 90, 123, "west of true north."},
      {0, 10, 100, 90, "west of true north."},
      {60, 170, -170, 81, "west of true north."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.lat << ": " << row.txLon << " to " << row.rxLon);
    const PathCase pathCase = caseInRadians(row.lat, row.txLon, row.lat, row.rxLon);
    GreatCircleResult result = earlierResult();
    computeGreatCircle(pathCase, constants, result);
    const double lat = row.lat * std::numbers::pi / 180;
    const double lonDifference = (row.rxLon - row.txLon) * std::numbers::pi / 180;
    const double arc = std::acos(std::sin(lat) * std::sin(lat) +
                                 std::cos(lat) * std::cos(lat) * std::cos(lonDifference));
    EXPECT_EQ(result.pathKind, PathKind::general);
    EXPECT_NEAR(result.distanceMiles, arc * 180 / std::numbers::pi * 69, 1.0);
    EXPECT_EQ(result.bearingDegrees, row.bearingDegrees);
    EXPECT_EQ(result.bearingSide, row.bearingSide);
  }
}

}  // namespace
}  // namespace quorvex
