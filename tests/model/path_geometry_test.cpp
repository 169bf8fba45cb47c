/*
 * Tests how a computed great circle is turned into azimuths at both ends and distances in whole
 * miles and kilometres, for the short way round the globe and the long way. Paths go through
 * predictPath first, and the great circle it returns feeds pathGeometry. A table pins exact
 * figures, a sweep over the globe compares the azimuths with spherical trigonometry worked out
 * here in double precision, and a last test covers azimuthOf alone.
 */
#include "model/path_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model_test_support.h"

namespace quorvex {
namespace {

using testing::TypedPath;

const ModelConstants constants = startUpModelConstants();

// Suits only paths whose great circle can be computed, because pathGeometry takes the circle found
// by predictPath.
PathGeometry geometryOf(const TypedPath& typed) {
  const PathInDegrees path = typed.inDegrees();
  const PathPrediction prediction = predictPath(path, constants);
  EXPECT_TRUE(prediction.greatCircle);
  return pathGeometry(path, *prediction.greatCircle, constants);
}

// The initial course from (lat1, lon1) to (lat2, lon2), east-positive
// degrees, clockwise from north.
double course(double lat1, double lon1, double lat2, double lon2) {
  const double r = std::numbers::pi / 180;
  // y is the eastward and x the northward part of the starting direction, so atan2(y, x) counts
  // clockwise from north.
  const double y = std::sin((lon2 - lon1) * r) * std::cos(lat2 * r);
  const double x = std::cos(lat1 * r) * std::sin(lat2 * r) -
                   std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos((lon2 - lon1) * r);
  // atan2 gives -180 to 180; adding 360 before the remainder turns -69 into 291.
  return std::fmod(std::atan2(y, x) / r + 360, 360);
}

// Wraps the difference so that north causes no jump: for 359 and 1, 898 leaves 178, and 178 - 180
// gives 2 degrees, not 358.
double angleBetween(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 540, 360) - 180);
  return d;
}

TEST(PathGeometry, AzimuthsAtBothEndsAndBothDistances) {
  struct Row {
    const char* what;
    TypedPath path;  // longitudes west positive, as typed
    // Empty when the ends coincide, as no direction leads from a point to itself.
    std::optional<int> fromTransmitter, fromReceiver;
    int shortMiles;
  };
  const Row rows[] = {
      {"due north", {10, 20, 50, 20}, 0, 180, 2760},
      {"due south", {50, 20, 10, 20}, 180, 0, 2760},
      {"the same point", {42, 71, 42, 71}, std::nullopt, std::nullopt, 0},
      {"Boston to Paris", {42, 71, 49, -2}, 55, 291, 3425},
      // The report's bearing "217 degrees west" is 143 clockwise.
      {"across the equator", {40, 0, -60, -90}, 143, 293, 8544},
      {"one meridian named by two numbers", {10, 0, 40, 360}, 0, 180, 2070},
      // At the antipode every way is a great circle: the report's own bearing.
      {"the antipode", {20, 0, -20, 180}, 90, 270, 12420},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PathGeometry g = geometryOf(row.path);
    EXPECT_EQ(g.shortPath.azimuthFromTransmitter, row.fromTransmitter);
    EXPECT_EQ(g.shortPath.azimuthFromReceiver, row.fromReceiver);
    EXPECT_EQ(g.shortPath.miles, row.shortMiles);
    // Kilometres come from the already rounded miles: 3425 miles give 5512.
    EXPECT_EQ(g.shortPath.kilometres, std::lround(row.shortMiles * 1.609344));
    // Both ways together make the full circle of 24840 miles, so 3425 leaves 21415.
    EXPECT_EQ(g.longPath.miles, 24840 - row.shortMiles);
    EXPECT_EQ(g.longPath.kilometres, std::lround((24840 - row.shortMiles) * 1.609344));
    // The long way sets out in the opposite direction, 291 becoming 111; a missing azimuth stays
    // missing.
    const auto turned = [](std::optional<int> a) { return a ? std::optional<int>((*a + 180) % 360) : a; };
    EXPECT_EQ(g.longPath.azimuthFromTransmitter, turned(row.fromTransmitter));
    EXPECT_EQ(g.longPath.azimuthFromReceiver, turned(row.fromReceiver));
  }
}

TEST(PathGeometry, TheShortPathIsTheReportsAndBothEndsAgreeWithTheSphere) {
  // Paths all over the globe: the transmitter's azimuth is the report's
  // bearing turned clockwise, the miles the report's, and each end's
  // azimuth lies within a degree or two of the exact course (the report
  // works in single precision).
  for (Single txLat = -75; txLat <= 75; txLat += 25) {
    // 190 names the same meridian as -170. With these steps no two ends share a meridian or lie on
    // opposite ones, so both azimuths must exist.
    for (Single txLon = -170; txLon <= 190; txLon += 60) {
      for (Single rxLat = -80; rxLat <= 80; rxLat += 32) {
        for (Single rxLon = -175; rxLon <= 180; rxLon += 45) {
          const TypedPath typed{txLat, txLon, rxLat, rxLon};
          SCOPED_TRACE(::testing::Message() << txLat << "," << txLon << " to " << rxLat << "," << rxLon);
          const PathInDegrees path = typed.inDegrees();
          const PathPrediction prediction = predictPath(path, constants);
          ASSERT_TRUE(prediction.greatCircle);
          const GreatCircle& gc = *prediction.greatCircle;
          const PathGeometry g = pathGeometry(path, gc, constants);
          EXPECT_EQ(g.shortPath.miles, gc.distanceMiles);
          ASSERT_TRUE(g.shortPath.azimuthFromTransmitter && g.shortPath.azimuthFromReceiver);
          // Other kinds skip only this comparison with the bearing.
          if (gc.kind == PathKind::general) {
            EXPECT_EQ(*g.shortPath.azimuthFromTransmitter, azimuthOf(gc.bearingDegrees, gc.side));
          }
          // Half the circle is 12420 miles, so this drops paths ending within 120 miles of the
          // antipode.
          if (gc.distanceMiles > 12300) continue;  // near the antipode the course is ill-defined
          // Typed longitudes count west as positive, while course expects east.
          const double txEast = -static_cast<double>(txLon), rxEast = -static_cast<double>(rxLon);
          EXPECT_LE(angleBetween(*g.shortPath.azimuthFromTransmitter, course(txLat, txEast, rxLat, rxEast)), 2);
          EXPECT_LE(angleBetween(*g.shortPath.azimuthFromReceiver, course(rxLat, rxEast, txLat, txEast)), 2);
        }
      }
    }
  }
}

// An east bearing is kept, with 360 becoming 0; a west one is taken from 360, so 217 gives 143.
TEST(PathGeometry, AzimuthOfTheReportsWords) {
  EXPECT_EQ(azimuthOf(56, BearingSide::east), 56);
  EXPECT_EQ(azimuthOf(90, BearingSide::west), 270);
  EXPECT_EQ(azimuthOf(0, BearingSide::east), 0);
  EXPECT_EQ(azimuthOf(180, BearingSide::west), 180);
  EXPECT_EQ(azimuthOf(217, BearingSide::west), 143);
  EXPECT_EQ(azimuthOf(360, BearingSide::east), 0);
}

}  // namespace
}  // namespace quorvex
