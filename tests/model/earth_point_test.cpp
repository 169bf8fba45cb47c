/*
 * Checks that a point keeps the longitude it was given, bit for bit, in either sign convention,
 * and reads as its negation in the other. The last test widens a point to Extended and rounds one
 * back to Single.
 */
#include "model/earth_point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvex {
namespace {

TEST(EarthPoint, EachConventionGivesBackTheBitsItWasGiven) {
  // 360 must not wrap to 0, and the last two values sit near the top of the range and among the
  // subnormals.
  const Single longitudes[] = {71.06f, -18.4f, 360, -360, 0.0f, -0.0f, 3e38f, 1e-40f};
  for (Single west : longitudes) {
    SCOPED_TRACE(west);
    const EarthPoint typed = EarthPoint::fromWestLongitude(42.36f, west);
    EXPECT_EQ(bitsOf(typed.westLongitude()), bitsOf(west));
    EXPECT_EQ(typed.latitude(), 42.36f);
    const EarthPoint fromFile = EarthPoint::fromEastLongitude(42.36f, west);
    // Both zeros skip the bit check, since the sign of a zero need not survive here; the
    // comparison below treats them as equal.
    if (west != 0) {
      EXPECT_EQ(bitsOf(fromFile.eastLongitude()), bitsOf(west));
    }
    EXPECT_EQ(fromFile.westLongitude(), -west);
  }
}

TEST(EarthPoint, EastIsWestNegatedAndNeverANegativeZero) {
  EXPECT_EQ(EarthPoint::fromWestLongitude(0, 71.06f).eastLongitude(), -71.06f);
  EXPECT_EQ(EarthPoint::fromWestLongitude(0, -18.4f).eastLongitude(), 18.4f);
  // Plain negation would turn 0.0 into -0.0, which == cannot tell apart.
  EXPECT_FALSE(std::signbit(EarthPoint::fromWestLongitude(0, 0.0f).eastLongitude()));
  EXPECT_FALSE(std::signbit(EarthPoint::fromWestLongitude(0, -0.0f).eastLongitude()));
  EXPECT_EQ(EarthPoint::fromWestLongitude(10, 20), EarthPoint::fromEastLongitude(10, -20));
}

TEST(EarthPoint, WidensExactlyAndIsStoredOnceFromExtended) {
  const EarthPoint point = EarthPoint::fromWestLongitude(41.7f, 72.7f);
  const BasicEarthPoint<Extended> wide(point);
  EXPECT_EQ(wide.latitude(), Extended{41.7f});
  EXPECT_EQ(wide.westLongitude(), Extended{72.7f});
  // A locator's centre, exact in extended, rounds once per coordinate.
  const auto centre = BasicEarthPoint<Extended>::fromEastLongitude(41 + 35.0L / 48, -(72 + 17.0L / 24));
  const EarthPoint once = stored(centre);
  EXPECT_EQ(once.latitude(), static_cast<Single>(41 + 35.0L / 48));
  EXPECT_EQ(once.westLongitude(), static_cast<Single>(72 + 17.0L / 24));
}

}  // namespace
}  // namespace quorvex
