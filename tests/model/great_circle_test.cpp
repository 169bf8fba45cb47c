/*
 * Checks the path kind, bearing, side and distance computed between two points given in degrees,
 * longitude west positive. The first test compares against a table of fixed results. The second
 * takes its bearings from a table but works out the distance independently, by another formula in
 * double precision.
 */
#include "model/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model_test_support.h"

namespace quorvex {
namespace {

using testing::caseInRadians;

// Both tests read these constants and neither changes them.
const ModelConstants constants = startUpModelConstants();

constexpr BearingSide east = BearingSide::east;
constexpr BearingSide west = BearingSide::west;

TEST(GreatCircle, BearingAndDistanceOfTheReferencePaths) {
  struct Row {
    Single txLat, txLon, rxLat, rxLon;
    PathKind kind;
    int bearingDegrees;  // 0 when not computed
    BearingSide side;    // east when not computed
    int distanceMiles;   // 0 when not computed
  };
  // A bearing on the west side counts counterclockwise from north, so 41 west is 319 clockwise.
  // Distances are 69 miles a degree: 30 degrees along a meridian gives 2070, and the half circle
  // between opposite points gives 12420.
  const Row rows[] = {
      {42, 71, 42, 71, PathKind::sameLocation, 0, east, 0},
      {40, 100, 10, 100, PathKind::dueSouth, 0, east, 2070},
      {10, 100, 40, 100, PathKind::dueNorth, 0, east, 2070},
      {42, 71, 49, -2, PathKind::general, 55, east, 3425},
      {40, 0, 10, -90, PathKind::general, 82, east, 5768},
      {-33.9f, -151.2f, 51.5f, 0.1f, PathKind::general, 41, west, 10546},
      // Latitude sum negative: a clockwise 143 degrees reads 217 west.
      {40, 0, -60, -90, PathKind::general, 217, west, 8544},
      // Latitude sum exactly 0: no correction.
      {30, 0, -30, -90, PathKind::general, 117, east, 7209},
      {30, 0, -30, 90, PathKind::general, 117, west, 7209},
      // One meridian named by two numbers: the general case.
      {40, 0, 10, 360, PathKind::general, 180, west, 2070},
      {10, 0, 40, 360, PathKind::general, 0, east, 2070},
      {20, 0, -20, 180, PathKind::general, 90, east, 12420},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "(" << row.txLat << ", " << row.txLon << ") to ("
                                      << row.rxLat << ", " << row.rxLon << ")");
    const GreatCircle result =
        computeGreatCircle(caseInRadians(row.txLat, row.txLon, row.rxLat, row.rxLon), constants);
    EXPECT_EQ(result.kind, row.kind);
    EXPECT_EQ(result.bearingDegrees, row.bearingDegrees);
    EXPECT_EQ(result.side, row.side);
    EXPECT_EQ(result.distanceMiles, row.distanceMiles);
  }
}

TEST(GreatCircle, TwoPointsOnOneParallel) {
  // Against the central angle from the law of cosines, 69 miles a degree.
  struct Row {
    Single lat, txLon, rxLon;
    int bearingDegrees;
    BearingSide side;
  };
  // Mirroring the latitude mirrors the bearing about 90: 57 at 40 north becomes 180 - 57 = 123 at
  // 40 south. The last row crosses the 180 degree meridian, where the short way is 20 degrees.
  const Row rows[] = {
      {40, 0, 90, 57, west}, {40, 90, 0, 57, east}, {-40, 0, 90, 123, west},
      {0, 10, 100, 90, west}, {60, 170, -170, 81, west},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.lat << ": " << row.txLon << " to " << row.rxLon);
    const PathInRadians pathCase = caseInRadians(row.lat, row.txLon, row.lat, row.rxLon);
    const GreatCircle result = computeGreatCircle(pathCase, constants);
    const double lat = row.lat * std::numbers::pi / 180;
    // The raw difference can be -340 degrees, as in the last row. Only its cosine is used, which
    // equals that of 20 degrees, so no wrapping is needed.
    const double lonDifference = (row.rxLon - row.txLon) * std::numbers::pi / 180;
    const double arc = std::acos(std::sin(lat) * std::sin(lat) +
                                 std::cos(lat) * std::cos(lat) * std::cos(lonDifference));
    EXPECT_EQ(result.kind, PathKind::general);
    // The result is a whole number of miles while the arc is not rounded, hence the tolerance of
    // one mile. On the equator, 90 degrees apart gives 90 * 69 = 6210.
    EXPECT_NEAR(result.distanceMiles, arc * 180 / std::numbers::pi * 69, 1.0);
    EXPECT_EQ(result.bearingDegrees, row.bearingDegrees);
    EXPECT_EQ(result.side, row.side);
  }
}

}  // namespace
}  // namespace quorvex
