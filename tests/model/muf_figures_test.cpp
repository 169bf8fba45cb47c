// The day's figures of the reference paths, hour 0 first, as the report
// prints them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>
#include <string>

#include "model/muf_model.h"
#include "model/muf_stages.h"
#include "model_test_support.h"

namespace quorvex {
namespace {

struct FigureCase {
  const char* what;
  testing::TypedPath path;
  // One figure per hour from hour 0; a case may quote only the first few.
  const char* figures;
};

const FigureCase figureCases[] = {
    {"one hop, the day spans midnight UTC", {40, 100, 38, 122, 15, 3, 100},
     "22.9 21.4 19.2 16.0 14.6 13.5 12.5 11.7 11.0 10.5 10.0 9.6 "
     "9.3 14.0 18.4 20.9 22.5 23.7 24.4 24.9 25.1 25.0 24.6 23.9"},
    {"two control points", {40, 75, 49, -2, 15, 3, 100},
     "13.6 13.1 12.6 12.3 12.0 11.7 11.6 11.8 11.6 20.9 25.3 27.9 "
     "29.6 30.8 31.6 31.4 30.9 30.1 28.9 27.1 24.5 19.8 15.1 14.3"},
    {"ends in different hemispheres", {40, 75, -23, 44, 15, 3, 100},
     "34.2 31.0 28.1 25.7 23.7 22.0 20.5 19.3 18.3 17.9 19.5 26.2 "
     "29.7 32.5 34.7 36.6 38.1 39.2 40.0 40.5 40.7 40.6 40.1 38.0"},
    {"the starting value bounds the result", {40, 75, -23, 44, 15, 3, 1000},
     "100.0 100.0 100.0 91.9 84.6 78.4 73.3 69.0 65.5 63.8 69.8 93.6 "
     "100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0"},
    {"first end on the equator", {0, 75, 40, 100, 15, 3, 100},
     "31.6 30.0 26.9 24.3 22.1 20.2 18.6 17.2 16.0 15.1 14.3 13.7 "
     "17.8 21.4 24.2 26.5 28.4 29.8 31.0 31.8 32.4 32.7 32.6 32.3"},
    // A control point at 86.7 degrees north: no high-latitude reduction.
    {"polar night at every hour", {75, 100, 80, -60, 15, 12, 100},
     "10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 "
     "10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5"},
    {"the sun never sinks to the threshold", {60, 0, 65, 20, 21, 6, 100},
     "10.0 9.2 8.6 8.1 10.4 12.7 14.3 15.3 16.1 16.8 17.2 17.6 "
     "17.8 17.9 17.9 17.7 17.5 17.2 16.7 16.0 15.2 14.0 12.2 10.9"},
    {"identical ends", {40, 75, 40, 75, 15, 3, 100},
     "7.4 6.3 5.8 5.4 5.0 4.7 4.4 4.2 4.1 3.9 3.8 6.8 "
     "8.2 9.0 9.6 10.0 10.2 10.4 10.4 10.3 10.1 9.8 9.3 8.5"},
    {"just one hop", {0, 0, 0, 36.03f, 15, 3, 100}, "25.2"},
    {"just over one hop", {0, 0, 0, 36.045f, 15, 3, 100}, "17.9"},
};

TEST(HourlyMufFigures, ReferencePathsPrintTheirFigures) {
  for (const FigureCase& c : figureCases) {
    SCOPED_TRACE(c.what);
    const HourlyMuf values = testing::figuresOf(c.path.inDegrees());
    std::istringstream expected(c.figures);
    std::string figure;
    for (std::size_t hour = 0; expected >> figure; ++hour) {
      EXPECT_EQ(testing::oneDecimal(values[hour]), figure) << "hour " << hour;
    }
  }
}

// The stored bits of every hour of the reference paths, in the order of
// figureCases. The printed figures above hide most changes of the last
// bits; these do not. Regenerate them only for a deliberate change of the
// model, and say so.
const std::uint32_t goldenBits[][24] = {
    // one hop, the day spans midnight UTC
    {0x41B7613B, 0x41AB82F4, 0x419988F1, 0x417F8E96, 0x4169D892, 0x41576D58,
     0x4147E915, 0x413AEFA2, 0x41302BC6, 0x41274EDC, 0x412010E6, 0x411A30C3,
     0x41157467, 0x415F51E4, 0x4193076D, 0x41A71188, 0x41B44B02, 0x41BD67F3,
     0x41C3853C, 0x41C727CE, 0x41C88E2D, 0x41C7CDAC, 0x41C4DAFB, 0x41BF858C},
    // two control points
    {0x41598E7A, 0x4150D065, 0x4149BE3C, 0x41440F49, 0x413F8445, 0x413BE709,
     0x413909F3, 0x413C234E, 0x41393C7D, 0x41A753E2, 0x41CAB866, 0x41DF0EED,
     0x41ECD7B2, 0x41F66175, 0x41FC66D7, 0x41FB2B69, 0x41F766FC, 0x41F0E005,
     0x41E71BDB, 0x41D917F5, 0x41C4544C, 0x419ECA6E, 0x4171607F, 0x41644AB1},
    // ends in different hemispheres
    {0x4208F399, 0x41F7A77D, 0x41E119F3, 0x41CDD524, 0x41BD793A, 0x41AFAE5D,
     0x41A42382, 0x419A8DB7, 0x4192A7C4, 0x418ED51D, 0x419C4348, 0x41D1B51C,
     0x41EDF9C5, 0x4201CEE5, 0x420ACF67, 0x42123A9B, 0x4218351A, 0x421CD531,
     0x42202792, 0x4222319A, 0x4222F21B, 0x422260EE, 0x42206D03, 0x4218270C},
    // the starting value bounds the result
    {0x42C80000, 0x42C80000, 0x42C80000, 0x42B7C773, 0x42A92C3D, 0x429CDBAE,
     0x42928D6C, 0x4289FE88, 0x4282F139, 0x427F0ED7, 0x428B8537, 0x42BB3D21,
     0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000,
     0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000, 0x42C80000},
    // first end on the equator
    {0x41FCDF71, 0x41EFAF06, 0x41D78FBA, 0x41C2B747, 0x41B0C97A, 0x41A17363,
     0x419469C2, 0x418967BC, 0x41802DD9, 0x417102D0, 0x4164585F, 0x415A8A1A,
     0x418E1960, 0x41AB3C26, 0x41C1C4F0, 0x41D3FF6E, 0x41E2CD15, 0x41EEAD0D,
     0x41F7EB3C, 0x41FEB4E1, 0x42019139, 0x42029DF7, 0x42027CD7, 0x420120CE},
    // polar night at every hour
    {0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16,
     0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16,
     0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16,
     0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16, 0x4127FE16},
    // the sun never sinks to the threshold
    {0x4120060F, 0x4113D61B, 0x41099966, 0x410110B7, 0x412654F9, 0x414BCB65,
     0x41640B82, 0x41756482, 0x418130CC, 0x41861E09, 0x4189CD84, 0x418C6EB7,
     0x418E1D3D, 0x418EE86B, 0x418ED6ED, 0x418DE832, 0x418C1447, 0x41894A1A,
     0x41856B22, 0x418041D7, 0x4172D5E4, 0x416027B8, 0x4143D4D4, 0x412E6DA2},
    // identical ends
    {0x40EB8198, 0x40CA082E, 0x40B98DED, 0x40ABA120, 0x409FF272, 0x4096388A,
     0x408E2F9D, 0x4087995B, 0x40823D13, 0x407BCFCC, 0x40750BD6, 0x40D898B2,
     0x41029506, 0x41103E7E, 0x411980A1, 0x411FDB70, 0x4123F5D9, 0x41261F0A,
     0x412679B5, 0x41250B21, 0x4121BD3A, 0x411C5550, 0x411455EF, 0x41089F93},
    // just one hop
    {0x41C9A109, 0x41B8B183, 0x41AA5772, 0x419E43F5, 0x41942E31, 0x418BD2C1,
     0x4184F389, 0x4187C294, 0x41AB91E6, 0x41C79990, 0x41DE8A46, 0x41F19C1D,
     0x4200BB52, 0x42073E11, 0x420C7446, 0x42107011, 0x42133B6B, 0x4214D9DD,
     0x421548FA, 0x42147FBD, 0x42126C5D, 0x4207BB6D, 0x41F4A062, 0x41DD7BE7},
    // just over one hop
    {0x418F601D, 0x4183551A, 0x417240E3, 0x4161141D, 0x4152BC43, 0x4146D97F,
     0x413D137B, 0x41410478, 0x4173F49C, 0x418DE98D, 0x419E3A0E, 0x41ABC9DE,
     0x41B7102E, 0x41C052E8, 0x41C7BCAF, 0x41CD6752, 0x41D160FF, 0x41D3AEBD,
     0x41D44D1A, 0x41D32F19, 0x41D03B9F, 0x41C10913, 0x41ADF379, 0x419D7E91},
};

TEST(HourlyMufFigures, ReferencePathsKeepTheirBits) {
  static_assert(std::size(goldenBits) == std::size(figureCases));
  const ModelConstants constants = startUpModelConstants();
  for (std::size_t n = 0; n < std::size(figureCases); ++n) {
    const FigureCase& c = figureCases[n];
    SCOPED_TRACE(c.what);
    const HourlyMuf values = testing::figuresOf(c.path.inDegrees());
    const PathInRadians pathCase =
        testing::caseInRadians(c.path.txLat, c.path.txLon, c.path.rxLat, c.path.rxLon,
                               c.path.day, c.path.month, c.path.sunspotNumber);
    for (int hour = 0; hour < 24; ++hour) {
      const auto h = static_cast<std::size_t>(hour);
      EXPECT_EQ(bitsOf(values[h]), goldenBits[n][h]) << "hour " << hour;
      EXPECT_EQ(bitsOf(computeHourlyMuf(pathCase, static_cast<Single>(hour), constants)),
                goldenBits[n][h]) << "hour " << hour;
    }
  }
}

// The hour's MUF at one control point formed from the sun's day step by
// step, every term of the hour's formula worked out afresh for each hour:
// nothing is carried from one hour to the next, as the case model does.
Single pointMufFormedAfresh(const PathInRadians& c, const mufModel::PointSunDay& sun,
                            Single obliquityFactor, Single h, const ModelConstants& k) {
  using E = Extended;
  const E tenth = 0.1f;
  Single ionisation = 0;
  if (!sun.polarNight) {
    if (sun.dayLength == 24 || mufModel::isDaytime(sun.riseTime, sun.setTime, h)) {
      const Single shiftedHour = store(sun.riseTime > h ? E(h) + 24 : E(h));
      const Single sunPhase = store((E(shiftedHour) - sun.riseTime) * k.pi / sun.dayLength);
      const Single lagRatio = store(E(k.pi) * sun.timeConstant / sun.dayLength);
      const Single decayExponent = store((E(sun.riseTime) - shiftedHour) / sun.timeConstant);
      ionisation = store((sinChecked(sunPhase) + (expChecked(decayExponent) - cosChecked(sunPhase)) * lagRatio) /
                         (E(lagRatio) * lagRatio + 1) * sun.noonCosine);
      const Single nightFloor =
          store((expChecked(-E(sun.dayLength) / sun.timeConstant) + 1) *
                expChecked((E(sun.dayLength) - 24) / 2) / (E(lagRatio) * lagRatio + 1) *
                sun.noonCosine * lagRatio);
      if (ionisation < nightFloor) ionisation = nightFloor;
    } else {
      const Single shiftedHour = store(sun.setTime > h ? E(h) + 24 : E(h));
      const Single lagRatio = store(E(k.pi) * sun.timeConstant / sun.dayLength);
      const Single decayExponent = store((E(sun.setTime) - shiftedHour) / 2);
      const Single dayDecayExponent = store(-E(sun.dayLength) / sun.timeConstant);
      ionisation = store((expChecked(dayDecayExponent) + 1) * expChecked(decayExponent) /
                         (E(lagRatio) * lagRatio + 1) * sun.noonCosine * lagRatio);
    }
  }
  Single pointMuf = store((E(c.sunspotNumber) / 250 + 1) *
                          sqrtChecked(sqrtChecked(ionisation) * 58 + 6) * obliquityFactor);
  pointMuf = store((1 - expChecked((E(sun.dayLength) - 24) / 3) * tenth) * pointMuf);
  return store(((1 - sgn(c.txLat) * sgn(c.rxLat)) * tenth + 1) * pointMuf);
}

// The case model keeps the hour-independent terms between hours. Formed
// afresh for each hour, every value must come out with the same bits, over
// enough random paths to meet the rare hours where a term rounded once
// more or once less would differ in its last bit.
TEST(HourlyMufFigures, TheCaseModelGivesWhatEachHourFormedAfreshGives) {
  const ModelConstants k = startUpModelConstants();
  std::mt19937 random(2026);
  const auto typed = [&](int lowest, int highest) {
    // A value as typed with two decimals, stored as the dialogue stores it.
    return store(static_cast<Extended>(
                     std::uniform_int_distribution<int>(lowest * 100, highest * 100)(random)) /
                 100);
  };
  for (int n = 0; n < 20000; ++n) {
    const PathInRadians c = testing::caseInRadians(
        typed(-90, 90), typed(-180, 180), typed(-90, 90), typed(-180, 180),
        static_cast<Single>(std::uniform_int_distribution<int>(1, 28)(random)),
        static_cast<Single>(std::uniform_int_distribution<int>(1, 12)(random)),
        static_cast<Single>(std::uniform_int_distribution<int>(0, 250)(random)));
    const mufModel::HopGeometry path = mufModel::measurePath(c);
    const Single obliquityFactor = mufModel::obliquityFactorOf(path, k);
    std::vector<mufModel::PointSunDay> days;
    for (mufModel::ControlPointLoop loop(path.hopRatio); !loop.done(); loop.advance()) {
      days.push_back(mufModel::solarDayAt(
          mufModel::locateControlPoint(c, path, loop.pointFraction, k), c.day, c.month));
    }
    const HourlyMufModel model(c, k);
    for (int hour = 0; hour < 24; ++hour) {
      const auto h = static_cast<Single>(hour);
      Single pathMuf = 100;
      for (const mufModel::PointSunDay& sun : days) {
        const Single pointMuf = pointMufFormedAfresh(c, sun, obliquityFactor, h, k);
        if (pointMuf <= pathMuf) pathMuf = pointMuf;
      }
      ASSERT_EQ(bitsOf(model.mufAt(h)), bitsOf(pathMuf))
          << "case " << n << " hour " << hour << ": " << model.mufAt(h) << " vs " << pathMuf;
    }
  }
}

}  // namespace
}  // namespace quorvex
