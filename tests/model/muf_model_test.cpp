#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/muf_constants.h"
#include "model/muf_model.h"
#include "model/muf_stages.h"
#include "model_test_support.h"

namespace quorvex {
namespace {

using namespace mufModel;
using testing::caseInRadians;

const ModelConstants constants = startUpModelConstants();

// The path's geometry and, for each pass of the loop, where the control
// point lies and its solar day.
struct Probe {
  PathInRadians pathCase;
  HopGeometry path;
  std::vector<Single> fractions;
  std::vector<ControlPoint> points;
  std::vector<PointSunDay> days;
};

Probe probe(const PathInRadians& pathCase) {
  Probe p{pathCase, measurePath(pathCase), {}, {}, {}};
  for (ControlPointLoop loop(p.path.hopRatio); !loop.done(); loop.advance()) {
    p.fractions.push_back(loop.pointFraction);
    p.points.push_back(locateControlPoint(pathCase, p.path, loop.pointFraction, constants));
    p.days.push_back(solarDayAt(p.points.back(), pathCase.day, pathCase.month));
  }
  return p;
}

double degrees(Single radians) { return radians * 180 / std::numbers::pi; }

void expectFiniteFigures(const PathInRadians& pathCase) {
  for (int hour = 0; hour < 24; ++hour) {
    const Single muf = computeHourlyMuf(pathCase, static_cast<Single>(hour), constants);
    EXPECT_TRUE(std::isfinite(muf)) << "hour " << hour;
    EXPECT_GE(muf, 2.4f) << "hour " << hour;
    EXPECT_LT(muf, 100) << "hour " << hour;
  }
}

void expectCloseFigures(const testing::TypedPath& a, const testing::TypedPath& b,
                        Single tolerance) {
  const HourlyMuf first = testing::figuresOf(a.inDegrees());
  const HourlyMuf second = testing::figuresOf(b.inDegrees());
  for (std::size_t hour = 0; hour < 24; ++hour) {
    EXPECT_NEAR(first[hour], second[hour], tolerance) << "hour " << hour;
  }
}

TEST(ModelConstants, HoldTheirExactBits) {
  struct Row {
    Single constant;
    std::uint32_t bits;
    Single decimal;  // the single nearest to the constant's decimal
    int stepsAway;   // deliberate offset from it, in units of the last place
  };
  using namespace mufConstant;
  const Row rows[] = {
      {quarterTurn, 0x3FC90FF9, 1.5708f, 0},
      {hopsPerRadian, 0x3FCB851F, 1.59f, 0},
      {half, 0x3F000000, 0.5f, 0},
      {pointStepBase, 0x3F7FF972, 0.9999f, 0},
      {startingMuf, 0x42C80000, 100.0f, 0},
      {daysPerMonth, 0x41F33333, 30.4f, 0},
      {radiansPerDay, 0x3C8CE704, 0.0172f, 0},
      {largestDeclination, 0x3ED16873, 0.409f, 0},
      {hoursPerRadian, 0x40747AE1, 3.82f, 0},
      {noonSecondHarmonic, 0x3F99999A, 1.2f, 0},
      {noonCorrectionScale, 0x3E051EB8, 0.13f, 0},
      {thresholdSine, 0xBE851EB8, -0.26f, 0},
      {dayLengthOffset, 0x3A83126E, 0.001f, -1},
      {hoursPerHourAngle, 0x40F47645, 7.639437f, 0},
      {timeConstantExponent, 0x4119999B, 9.6f, 1},
      {largestTimeConstant, 0x411B3333, 9.7f, 0},
      {tenth, 0x3DCCCCCD, 0.1f, 0},
      {obliquityScale, 0x40200000, 2.5f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bits);
    EXPECT_EQ(bitsOf(row.constant), row.bits);
    EXPECT_EQ(static_cast<std::int64_t>(row.bits) - bitsOf(row.decimal), row.stepsAway);
  }
  EXPECT_EQ(tinyOffset, divide(1, power(2, 50)));
  EXPECT_EQ(bitsOf(constants.halfPi), 0x3FC90FDCu);
  EXPECT_EQ(bitsOf(constants.twoPi), 0x40C90FDCu);
  EXPECT_EQ(bitsOf(constants.degToRad), 0x3C8EFA36u);
}

TEST(ArcCos, OverstatesByItsQuarterTurnAndStaysDefinedAtTheEnds) {
  EXPECT_READS(store(arcCos(1)), "3.6497925e-6");
  EXPECT_READS(store(arcCos(0)), "1.570800");
  EXPECT_READS(store(arcCos(-1)), "3.1415963");
  EXPECT_NEAR(static_cast<double>(arcCos(0.5L)), std::acos(0.5) + 3.62e-6, 1e-8);
}

TEST(HourlyMufStages, OneHopPathWhoseDaySpansMidnight) {
  const Probe p = probe(caseInRadians(40, 100, 38, 122));
  EXPECT_READS(p.path.centralAngle, "0.2996691");
  EXPECT_EQ(p.path.hopRatio, 1);
  ASSERT_EQ(p.fractions, std::vector<Single>{0.5f});
  EXPECT_READS(p.points[0].pointLat, "0.6897596");
  EXPECT_READS(p.points[0].pointLon, "1.940057");
  EXPECT_READS(degrees(p.points[0].pointLat), "39.5203");
  EXPECT_READS(degrees(p.points[0].pointLon), "111.1571");
  EXPECT_READS(p.days[0].noonTime, "19.56991");
  EXPECT_READS(p.days[0].dayLength, "14.36676");
  EXPECT_READS(p.days[0].riseTime, "12.38653");
  // Rounded once from noon + half the day - 24; rounding the sum first
  // would give 2.753286.
  EXPECT_READS(p.days[0].setTime, "2.753285");
  EXPECT_READS(obliquityFactorOf(p.path, constants), "2.405052");
}

TEST(HourlyMufStages, TwoControlPointsHalfAHopFromEachEnd) {
  const Probe p = probe(caseInRadians(40, 75, 49, -2));
  EXPECT_READS(p.path.centralAngle, "0.9295822");
  EXPECT_READS(p.path.hopRatio, "1.478036");
  const ControlPointLoop loop(p.path.hopRatio);
  EXPECT_READS(loop.pointStep, "0.3233264");
  EXPECT_READS(loop.pointLimit, "0.6617132");

  struct Expected {
    const char *fraction, *lat, *lon, *noonTime, *dayLength;
  };
  const Expected expected[] = {
      {"0.3382868", "0.9133442", "0.4560181", "13.90088", "14.93551"},
      {"0.6616132", "0.8544042", "0.9237012", "15.68742", "14.74065"},
  };
  ASSERT_EQ(p.fractions.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_READS(p.fractions[i], expected[i].fraction);
    EXPECT_READS(p.points[i].pointLat, expected[i].lat);
    EXPECT_READS(p.points[i].pointLon, expected[i].lon);
    EXPECT_READS(p.days[i].noonTime, expected[i].noonTime);
    EXPECT_READS(p.days[i].dayLength, expected[i].dayLength);
  }
  EXPECT_READS(degrees(p.points[0].pointLat), "52.33");
  EXPECT_READS(degrees(p.points[0].pointLon), "26.13");
  EXPECT_READS(degrees(p.points[1].pointLat), "48.95");
  EXPECT_READS(degrees(p.points[1].pointLon), "52.92");
  EXPECT_READS(obliquityFactorOf(p.path, constants), "3.197424");
}

TEST(HourlyMufStages, HighLatitudeDays) {
  const Probe polar = probe(caseInRadians(75, 100, 80, -60, 15, 12));
  ASSERT_EQ(polar.points.size(), 1u);
  EXPECT_READS(degrees(polar.points[0].pointLat), "86.6971");
  EXPECT_TRUE(polar.days[0].polarNight);
  EXPECT_READS(obliquityFactorOf(polar.path, constants), "3.061829");

  // The sun never sinks to the threshold: the cosine lies below -1.
  const Probe midnightSun = probe(caseInRadians(60, 0, 65, 20, 21, 6));
  ASSERT_EQ(midnightSun.points.size(), 1u);
  EXPECT_READS(degrees(midnightSun.points[0].pointLat), "62.8550");
  const PointSunDay& sun = midnightSun.days[0];
  EXPECT_FALSE(sun.polarNight);
  EXPECT_READS(sun.hourAngleCosine, "-1.462967");
  EXPECT_READS(sun.dayLength, "19.18319");
  EXPECT_READS(sun.riseTime, "3.019695");
  EXPECT_READS(sun.setTime, "22.20288");
}

TEST(HourlyMufStages, ShortestPaths) {
  const Probe same = probe(caseInRadians(40, 75, 40, 75));
  EXPECT_READS(same.path.centralAngle, "3.6497925e-6");
  EXPECT_EQ(same.path.hopRatio, 1);
  ASSERT_EQ(same.points.size(), 1u);
  // The latitude carries the 3.46e-6 by which the colatitude from arcCos
  // exceeds halfPi's own excess, as every control point's latitude does.
  EXPECT_NEAR(same.points[0].pointLat, same.pathCase.txLat - 3.46e-6, 2e-7);
  EXPECT_NEAR(same.points[0].pointLon, same.pathCase.txLon, 2e-6);

  // Just one hop: the whole arc enters the obliquity factor, at its limit.
  const Probe oneHop = probe(caseInRadians(0, 0, 0, 36.03f));
  EXPECT_EQ(oneHop.path.hopRatio, 1);
  EXPECT_EQ(oneHop.points.size(), 1u);
  EXPECT_EQ(obliquityFactorOf(oneHop.path, constants), 3.5f);

  // Just over: half the arc, and two points near the middle.
  const Probe overOneHop = probe(caseInRadians(0, 0, 0, 36.045f));
  EXPECT_READS(overOneHop.path.hopRatio, "1.000281");
  EXPECT_EQ(overOneHop.path.obliquityShare, 0.5f);
  ASSERT_EQ(overOneHop.fractions.size(), 2u);
  for (Single fraction : overOneHop.fractions) EXPECT_NEAR(fraction, 0.5, 2e-4);
  EXPECT_NEAR(obliquityFactorOf(overOneHop.path, constants), 2.49, 0.005);
}

TEST(ControlPointLoop, PassesByHopRatio) {
  struct Row {
    const char* what;
    Single hopRatio;
    std::size_t passes;  // 0: several hundred
  };
  const Row rows[] = {
      {"one hop: the middle", 1, 1},
      {"no pass by the rule: the middle", 1.00005f, 1},
      {"the largest ratio with a negative step", 1.0001f, 1},
      {"the smallest with a positive step", std::nextafter(1.0001f, 2.0f), 841},
      {"a few points near the middle", 1.00015f, 4},
      {"just over 1.0002: one point from each end", 1.00021f, 2},
      {"the longest path", 4.995138f, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Single> fractions;
    for (ControlPointLoop loop(row.hopRatio); !loop.done(); loop.advance()) {
      fractions.push_back(loop.pointFraction);
      ASSERT_LT(fractions.size(), 1000u);
    }
    ASSERT_EQ(fractions.size(), row.passes);
    if (row.passes == 1) {
      EXPECT_EQ(fractions[0], 0.5f);
    }
    if (row.passes > 2) {
      for (Single fraction : fractions) EXPECT_NEAR(fraction, 0.5, 1e-4);
    }
    if (row.passes == 2) {
      // Half a hop from each end (plus a ten-thousandth of the path).
      EXPECT_NEAR(fractions[0] * row.hopRatio, 0.5, 1e-6);
      EXPECT_NEAR((1 - fractions[1]) * row.hopRatio, 0.5 + 1e-4 * row.hopRatio, 1e-6);
    }
  }
}

TEST(PointSunDay, BoundsOfTheDay) {
  struct Row {
    Single noonTime, dayLength, riseTime, setTime;
  };
  const Row rows[] = {
      {6, 12, 0, 12},   // a start of exactly 0 stays 0
      {18, 12, 12, 24}, // an end of exactly 24 stays 24
      {2, 12, 20, 8},
      {22, 12, 16, 4},
      // The end, 24 plus a quarter of a unit in the last place of 24, is
      // compared before it is rounded: it lies past midnight.
      {20, std::nextafter(8.0f, 9.0f), 16, 4.76837158e-7f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.noonTime);
    const DayBounds bounds = dayBounds(row.noonTime, row.dayLength);
    EXPECT_EQ(bounds.riseTime, row.riseTime);
    EXPECT_EQ(bounds.setTime, row.setTime);
  }
}

TEST(PointSunDay, NoonOfExactly24StaysInTheDay) {
  // At this longitude local noon falls at exactly 24 UTC; one step further
  // west it passes midnight and starts again from 0.
  const Single lon = fromBits(0x4046629A);
  EXPECT_EQ(solarDayAt({0.7f, lon}, 15, 3).noonTime, 24);
  EXPECT_LT(solarDayAt({0.7f, std::nextafter(lon, 4.0f)}, 15, 3).noonTime, 1e-5f);
}

TEST(PointSunDay, AnHourAtTheStartOrEndOfTheDay) {
  struct Row {
    Single riseTime, setTime, hour;
    bool day;
  };
  const Row rows[] = {
      {6, 18, 6, false}, {6, 18, 18, false}, {6, 18, 12, true}, {6, 18, 3, false},
      // The day spans midnight UTC: its ends belong to the day.
      {20, 4, 20, true}, {20, 4, 4, true}, {20, 4, 0, true}, {20, 4, 12, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isDaytime(row.riseTime, row.setTime, row.hour), row.day)
        << row.riseTime << ".." << row.setTime << " at " << row.hour;
  }
}

TEST(ControlPointMuf, HemisphereFactor) {
  struct Row {
    Single txLat, rxLat;
    Extended factor;
  };
  const Row rows[] = {
      {0.7f, 0.5f, 1},     {-0.7f, -0.5f, 1},   {0.7f, -0.5f, 1 + 2 * Extended{0.1f}},
      {0, 0.5f, 1.1L},     {0.7f, 0, 1.1L},     {0, 0, 1.1L},
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(static_cast<double>(hemisphereFactor(row.txLat, row.rxLat)),
                static_cast<double>(row.factor), 1e-8)
        << row.txLat << ", " << row.rxLat;
  }
  // Formed from the single 0.1, not rounded to the single 1.2.
  EXPECT_READS(hemisphereFactor(0.7f, -0.5f), "1.2000000030");
}

// The cases below have no defined figures in the model's formulas; each
// test shows the behaviour chosen for it.

TEST(DegenerateCases, JustOverOneHopGetsTheMiddlePoint) {
  // Ratio 1.00006: the loop's rule gives no control point at all.
  const testing::TypedPath band{0, 0, 0, 36.037f, 15, 3, 100};
  const HopGeometry path = measurePath(caseInRadians(0, 0, 0, 36.037f));
  ASSERT_GT(path.hopRatio, 1);
  ASSERT_LE(path.hopRatio, 1.0001f);
  EXPECT_EQ(path.obliquityShare, 0.5f);
  // Continuous with ratio 1.00011, eight points about the middle.
  expectCloseFigures(band, {0, 0, 0, 36.039f, 15, 3, 100}, 0.01f);
}

TEST(DegenerateCases, ControlPointAtThePole) {
  // The latitude sine of the point comes out at or beyond 1.
  const PathInRadians cases[] = {caseInRadians(80, 180, 80, 0), caseInRadians(72, 180, 50, 0)};
  for (const PathInRadians& pathCase : cases) {
    const Probe p = probe(pathCase);
    const ControlPoint& pole = p.points.back();
    EXPECT_READS(pole.pointLat, "1.570793");
    EXPECT_EQ(pole.pointLon, pathCase.rxLon);
    expectFiniteFigures(pathCase);
  }
}

TEST(DegenerateCases, SecondEndAtAPoleTakesTheFirstEndsMeridian) {
  struct Row {
    Single txLon, rxLat;
  };
  const Row rows[] = {{75, 90}, {75, -90}, {-75, 90}, {75, 89.9995f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rxLat);
    const PathInRadians pathCase = caseInRadians(40, row.txLon, row.rxLat, 10);
    const Probe p = probe(pathCase);
    const Single meridian = pathCase.txLon < 0 ? store(Extended{pathCase.txLon} + constants.twoPi)
                                               : pathCase.txLon;
    ASSERT_EQ(p.points.size(), 2u);
    for (const ControlPoint& point : p.points) EXPECT_EQ(point.pointLon, meridian);
    // Half a hop from the pole.
    EXPECT_NEAR(std::fabs(p.points[0].pointLat), 0.5 * std::numbers::pi - 0.5 / 1.59, 1e-5);
    expectFiniteFigures(pathCase);
  }
  // A little farther from the pole the path's own azimuth holds.
  const Probe near = probe(caseInRadians(40, 75, 89.99f, 10));
  EXPECT_NE(near.points[0].pointLon, near.pathCase.txLon);
  EXPECT_NEAR(near.points[0].pointLon, near.pathCase.txLon, 0.03);
}

TEST(DegenerateCases, AntipodalEndsTakeTheMeridianCircle) {
  struct Row {
    Single txLat, txLon;
  };
  const Row rows[] = {{20, 0}, {50, 30}, {-35, -100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.txLat);
    const PathInRadians pathCase = caseInRadians(row.txLat, row.txLon, -row.txLat, row.txLon + 180);
    const Probe p = probe(pathCase);
    ASSERT_EQ(p.path.centralCosine, -1);
    ASSERT_EQ(p.points.size(), 2u);
    // North from the second end along its meridian, then over the pole
    // and down the first end's.
    const auto normalised = [](Single lon) {
      return lon < 0 ? store(Extended{lon} + constants.twoPi)
                     : (lon >= constants.twoPi ? store(Extended{lon} - constants.twoPi) : lon);
    };
    EXPECT_EQ(p.points[0].pointLon, normalised(pathCase.rxLon));
    EXPECT_EQ(p.points[1].pointLon, normalised(pathCase.txLon));
    EXPECT_GT(p.points[0].pointLat, pathCase.rxLat);
    expectFiniteFigures(pathCase);
  }
  // Ends a few metres off the antipode give the same figures.
  expectCloseFigures({20, 0, -20, 180, 15, 3, 100}, {20, 0, -20, 179.99f, 15, 3, 100}, 0.01f);
}

TEST(DegenerateCases, DayOfExactly24Hours) {
  // On this date the point's hour-angle cosine is exactly -1.
  const PathInRadians pathCase = caseInRadians(60, 0, 65, 20, 21.76996f, 4);
  const Probe p = probe(pathCase);
  ASSERT_EQ(p.days.size(), 1u);
  EXPECT_EQ(p.days[0].hourAngleCosine, -1);
  EXPECT_EQ(p.days[0].dayLength, 24);
  expectFiniteFigures(pathCase);

  // The days on either side, just short of 24 hours, give the same figures.
  const Single before = 21.7699f;
  const Single after = 21.7701f;
  EXPECT_GT(probe(caseInRadians(60, 0, 65, 20, before, 4)).days[0].hourAngleCosine, -1);
  EXPECT_LT(probe(caseInRadians(60, 0, 65, 20, after, 4)).days[0].hourAngleCosine, -1);
  for (Single other : {before, after}) {
    SCOPED_TRACE(other);
    expectCloseFigures({60, 0, 65, 20, 21.76996f, 4, 100}, {60, 0, 65, 20, other, 4, 100}, 0.05f);
  }
}

}  // namespace
}  // namespace quorvex
