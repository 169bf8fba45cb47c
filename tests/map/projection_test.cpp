// The map's plane: where points of the Earth lie on it, which point each
// place shows, and the longitude wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/projection.h"
#include "map/sphere.h"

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

// ---- the azimuthal equidistant map ---------------------------------------

double radiusOf(PlanePoint place) { return std::hypot(place.x - 180, place.y - 180); }

TEST(Projection, AzimuthalPlacesEachPointByItsArcAndBearing) {
  const GeoPoint station = GeoPoint::fromEastLongitude(41, -71);
  const Projection projection = Projection::azimuthal(station);
  EXPECT_EQ(projection.width(), 360);
  EXPECT_EQ(projection.height(), 360);
  const PlanePoint centre = projection.forward(station);
  EXPECT_NEAR(centre.x, 180, 1e-9);
  EXPECT_NEAR(centre.y, 180, 1e-9);
  // North is up, east to the right: along the station's meridian and, from
  // the equator, along it.
  const PlanePoint north = projection.forward(GeoPoint::fromEastLongitude(61, -71));
  EXPECT_NEAR(north.x, 180, 1e-9);
  EXPECT_NEAR(north.y, 160, 1e-9);
  const Projection equator = Projection::azimuthal(GeoPoint::fromEastLongitude(0, 0));
  const PlanePoint east = equator.forward(GeoPoint::fromEastLongitude(0, 30));
  EXPECT_NEAR(east.x, 210, 1e-9);
  EXPECT_NEAR(east.y, 180, 1e-9);
  const PlanePoint south = equator.forward(GeoPoint::fromEastLongitude(-45, 0));
  EXPECT_NEAR(south.x, 180, 1e-9);
  EXPECT_NEAR(south.y, 225, 1e-9);
  // The antipode lies on the rim.
  EXPECT_NEAR(radiusOf(projection.forward(GeoPoint::fromEastLongitude(-41, 109))), 180, 1e-6);
  // A point's radius is its arc, and its direction its bearing.
  const GeoPoint london = GeoPoint::fromEastLongitude(51.5, 0);
  const PlanePoint place = projection.forward(london);
  EXPECT_NEAR(radiusOf(place), arcDegrees(station, london), 1e-9);
  EXPECT_NEAR(std::atan2(place.x - 180, 180 - place.y) * 180 / 3.141592653589793, bearingDegrees(station, london),
              1e-9);
}

TEST(Projection, AzimuthalInverseAndTheRim) {
  for (const GeoPoint centre : {GeoPoint::fromEastLongitude(41, -71), GeoPoint::fromEastLongitude(-0.5, 179.5), GeoPoint::fromEastLongitude(90, 0), GeoPoint::fromEastLongitude(-90, 30)}) {
    const Projection projection = Projection::azimuthal(centre);
    // Outside the disc: the square's corners, and beyond the plane.
    for (const PlanePoint outside : {PlanePoint{1, 1}, PlanePoint{359, 359}, PlanePoint{180, -1}, PlanePoint{180, 361}}) {
      EXPECT_FALSE(projection.inverse(outside)) << outside.x << "," << outside.y;
    }
    EXPECT_FALSE(projection.inverse(PlanePoint{std::numeric_limits<double>::quiet_NaN(), 180}));
    EXPECT_TRUE(projection.inverse(PlanePoint{180, 0.5}));
    // There and back for points all over the Earth, away from the antipode
    // (where one point is the whole rim).
    for (double lat = -89.5; lat < 90; lat += 7) {
      for (double lon = -179.5; lon < 180; lon += 11) {
        const GeoPoint point = GeoPoint::fromEastLongitude(lat, lon);
        if (arcDegrees(centre, point) > 179) continue;
        const auto back = projection.inverse(projection.forward(point));
        ASSERT_TRUE(back) << lat << "," << lon;
        EXPECT_NEAR(back->latitude(), lat, 1e-9) << centre.latitude() << ": " << lat << "," << lon;
        EXPECT_NEAR(wrappedLongitude(back->eastLongitude() - lon + 360), 0, 1e-9) << centre.latitude() << ": " << lat << "," << lon;
      }
    }
  }
}

TEST(Sphere, ArcsBearingsAndThePointsTheyReach) {
  const GeoPoint boston = GeoPoint::fromEastLongitude(42.36, -71.06);
  const GeoPoint london = GeoPoint::fromEastLongitude(51.51, -0.13);
  // Boston to London: about 5,270 km at a bearing of about 53 degrees.
  EXPECT_NEAR(arcDegrees(boston, london) * kmPerDegree, 5270, 20);
  EXPECT_NEAR(bearingDegrees(boston, london), 53.1, 0.1);
  EXPECT_NEAR(arcDegrees(boston, GeoPoint::fromEastLongitude(-42.36, 108.94)), 180, 1e-9);
  EXPECT_EQ(arcDegrees(boston, boston), 0);
  EXPECT_EQ(bearingDegrees(boston, boston), 0);
  // Due east along the equator, due north and south along a meridian.
  EXPECT_NEAR(bearingDegrees(GeoPoint::fromEastLongitude(0, 0), GeoPoint::fromEastLongitude(0, 10)), 90, 1e-9);
  EXPECT_NEAR(bearingDegrees(GeoPoint::fromEastLongitude(10, 10), GeoPoint::fromEastLongitude(20, 10)), 0, 1e-9);
  EXPECT_NEAR(bearingDegrees(GeoPoint::fromEastLongitude(10, 10), GeoPoint::fromEastLongitude(0, 10)), 180, 1e-9);
  EXPECT_NEAR(bearingDegrees(GeoPoint::fromEastLongitude(0, 10), GeoPoint::fromEastLongitude(0, 0)), 270, 1e-9);
  // Going that far on that bearing comes back to the point.
  for (const GeoPoint to : {london, GeoPoint::fromEastLongitude(-33.9, 151.2), GeoPoint::fromEastLongitude(0.1, -179.9), GeoPoint::fromEastLongitude(-89, 10)}) {
    const GeoPoint reached = pointAlong(boston, bearingDegrees(boston, to), arcDegrees(boston, to));
    EXPECT_NEAR(reached.latitude(), to.latitude(), 1e-9);
    EXPECT_NEAR(reached.eastLongitude(), to.eastLongitude(), 1e-9);
  }
  // From a pole, by the rule of bearingDegrees.
  const GeoPoint pole = GeoPoint::fromEastLongitude(90, 30);
  for (const GeoPoint to : {GeoPoint::fromEastLongitude(10, 30), GeoPoint::fromEastLongitude(0, 120), GeoPoint::fromEastLongitude(-80, -100)}) {
    const GeoPoint reached = pointAlong(pole, bearingDegrees(pole, to), arcDegrees(pole, to));
    EXPECT_NEAR(reached.latitude(), to.latitude(), 1e-9);
    EXPECT_NEAR(wrappedLongitude(reached.eastLongitude() - to.eastLongitude() + 360), 0, 1e-9);
  }
  EXPECT_NEAR(pointAlong(GeoPoint::fromEastLongitude(-90, 0), 90, 250).latitude(), 20, 1e-9);  // over the north pole, 70 down
  EXPECT_NEAR(pointAlong(GeoPoint::fromEastLongitude(-90, 0), 90, 250).eastLongitude(), -90, 1e-9);
  // A circle keeps its radius and closes.
  const std::vector<GeoPoint> ring = circleAround(boston, 22.5, 5);
  ASSERT_GE(ring.size(), 73u);
  for (const GeoPoint& p : ring) EXPECT_NEAR(arcDegrees(boston, p), 22.5, 1e-9);
  EXPECT_NEAR(ring.front().latitude(), ring.back().latitude(), 1e-12);
  const std::vector<GeoPoint> arc = greatCircleArc(boston, 51, 0, 100, 3);
  EXPECT_EQ(arc.size(), 35u);
  EXPECT_NEAR(arcDegrees(boston, arc.back()), 100, 1e-9);
}

TEST(Projection, LinesAreCutWhereTheyLeaveTheMap) {
  // On a plate carree, at the date line, the cut on each edge at one latitude.
  const Projection flat = Projection::plateCarree();
  const auto crossing = planeLines(flat, {GeoPoint::fromEastLongitude(10, 178), GeoPoint::fromEastLongitude(14, -178), GeoPoint::fromEastLongitude(14, -170)});
  ASSERT_EQ(crossing.size(), 2u);
  EXPECT_EQ(crossing[0].back().x, 360);
  EXPECT_NEAR(crossing[0].back().y, 78, 1e-12);
  EXPECT_EQ(crossing[1].front().x, 0);
  EXPECT_NEAR(crossing[1].front().y, 78, 1e-12);
  EXPECT_EQ(crossing[1].size(), 3u);
  EXPECT_EQ(planeLines(flat, {GeoPoint::fromEastLongitude(0, -10), GeoPoint::fromEastLongitude(0, 10), GeoPoint::fromEastLongitude(20, 10)}).size(), 1u);

  // On an azimuthal map, where a line passes the antipode: both pieces end
  // at the rim. A line that stays clear of it is one line, however curved.
  const Projection round = Projection::azimuthal(GeoPoint::fromEastLongitude(41, -71));
  const auto across = planeLines(round, {GeoPoint::fromEastLongitude(-45, 109), GeoPoint::fromEastLongitude(-37, 109)});
  ASSERT_EQ(across.size(), 2u) << "the antipode is 109 E, 41 S";
  EXPECT_NEAR(radiusOf(across[0].back()), 180, 0.01);
  EXPECT_NEAR(radiusOf(across[1].front()), 180, 0.01);
  for (const auto& piece : across) {
    for (std::size_t i = 1; i < piece.size(); ++i) {
      EXPECT_LE(std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y), 2.0 + 1e-9);
    }
  }
  // (Each step follows its great circle: a chord of a small circle.)
  const auto ring = planeLines(round, circleAround(GeoPoint::fromEastLongitude(41, -71), 45, 1));
  ASSERT_EQ(ring.size(), 1u);
  for (const PlanePoint& p : ring[0]) EXPECT_NEAR(radiusOf(p), 45, 0.01);
  // The terminator is a great circle: its steps lie on it however long.
  const GeoPoint sun = GeoPoint::fromEastLongitude(10, -30);
  const auto terminator = planeLines(round, circleAround(sun, 90, 15));
  ASSERT_EQ(terminator.size(), 1u);
  EXPECT_GT(terminator[0].size(), 100u) << "long steps followed in short pieces";
  for (const PlanePoint& p : terminator[0]) {
    const auto point = round.inverse(p);
    ASSERT_TRUE(point);
    EXPECT_NEAR(arcDegrees(sun, *point), 90, 1e-6);
  }
}

}  // namespace
}  // namespace quorvex::map
