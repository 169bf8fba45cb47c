// The map's plane: where points of the Earth lie on it, which point each
// place shows, and the longitude wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/projection.h"

namespace quorvex::map {
namespace {

TEST(Projection, PlateCarreePlacesPointsByTheirDegrees) {
  const Projection projection = Projection::plateCarree();
  EXPECT_EQ(projection.width(), 360);
  EXPECT_EQ(projection.height(), 180);
  const struct {
    double lat, lon, x, y;
  } cases[] = {
      {0, 0, 180, 90},      {90, -180, 0, 0},      {-90, 180, 360, 180},
      {41, -71, 109, 49},   {-41, 109, 289, 131},  {0.25, -179.75, 0.25, 89.75},
      // Beyond 180 either way the longitude wraps.
      {10, 190, 10, 80},    {10, -190, 350, 80},   {0, 360, 180, 90},
      {0, 540, 360, 90},    {0, -540, 0, 90},      {0, 719.5, 179.5, 90},
  };
  for (const auto& c : cases) {
    const PlanePoint place = projection.forward(GeoPoint::fromEastLongitude(c.lat, c.lon));
    EXPECT_EQ(place.x, c.x) << c.lat << "," << c.lon;
    EXPECT_EQ(place.y, c.y) << c.lat << "," << c.lon;
  }
}

TEST(Projection, PlateCarreeInverseAndTheAreaOutside) {
  const Projection projection = Projection::plateCarree();
  const struct {
    double x, y, lat, lon;
  } inside[] = {
      {180, 90, 0, 0}, {0, 0, 90, -180}, {360, 180, -90, 180}, {109, 49, 41, -71}, {359.5, 0.5, 89.5, 179.5},
  };
  for (const auto& c : inside) {
    const auto point = projection.inverse(PlanePoint{c.x, c.y});
    ASSERT_TRUE(point) << c.x << "," << c.y;
    EXPECT_EQ(point->latitude(), c.lat);
    EXPECT_EQ(point->eastLongitude(), c.lon);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const PlanePoint outside[] = {{-0.01, 90}, {360.01, 90}, {180, -0.01}, {180, 180.01}, {nan, 90}, {180, nan}};
  for (const PlanePoint& place : outside) {
    EXPECT_FALSE(projection.inverse(place)) << place.x << "," << place.y;
  }
  // There and back for points all over the Earth.
  for (double lat = -89.5; lat < 90; lat += 7) {
    for (double lon = -179.5; lon < 180; lon += 11) {
      const auto back = projection.inverse(projection.forward(GeoPoint::fromEastLongitude(lat, lon)));
      ASSERT_TRUE(back);
      EXPECT_NEAR(back->latitude(), lat, 1e-12);
      EXPECT_NEAR(back->eastLongitude(), lon, 1e-12);
    }
  }
}

TEST(Projection, TheWrapIsExactAndKeepsEachSidesEdge) {
  const struct {
    double lon, wrapped;
  } cases[] = {
      {180, 180},        {-180, -180},         {180.5, -179.5},   {-180.5, 179.5},
      {540, 180},        {-540, -180},         {360, 0},          {-360, 0},
      {200.123, 200.123 - 360}, {-200.123, -200.123 + 360}, {1e6 + 0.25, 280.25 - 360},
  };
  for (const auto& c : cases) EXPECT_EQ(wrappedLongitude(c.lon), c.wrapped) << c.lon;
  EXPECT_TRUE(std::isnan(wrappedLongitude(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace quorvex::map
