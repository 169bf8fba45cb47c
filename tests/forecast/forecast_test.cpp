// A case's forecast: the prediction, both ways round once, the bands by the
// hour, and the one "same location" rule for every face.
#include <gtest/gtest.h>

#include "bands/amateur_bands.h"
#include "case/case.h"
#include "forecast/forecast.h"

namespace quorvex {
namespace {

Case caseOf(const char* from, const char* to) {
  CaseWords words;
  words.from = from;
  words.to = to;
  words.dateAndActivity = {"15,3", "100", "", ""};
  return readCase(words);
}

TEST(Forecast, HoldsThePredictionBothWaysRoundAndTheBandsOfEachHour) {
  const ModelConstants constants = startUpModelConstants();
  const Case c = caseOf("FN42", "paris");
  const Forecast forecast = forecastOf(c, constants);
  const PathPrediction alone = predictPath(pathInDegreesOf(c), constants);
  EXPECT_EQ(forecast.prediction.muf, alone.muf);
  ASSERT_TRUE(forecast.geometry());
  const PathGeometry geometry = pathGeometry(pathInDegreesOf(c), *alone.greatCircle, constants);
  EXPECT_EQ(forecast.geometry()->shortPath.kilometres, geometry.shortPath.kilometres);
  EXPECT_EQ(forecast.geometry()->longPath.azimuthFromReceiver, geometry.longPath.azimuthFromReceiver);
  for (std::size_t hour = 0; hour < alone.muf.size(); ++hour) {
    EXPECT_EQ(forecast.highestBand(hour), highestBandOpen(alone.muf[hour])) << hour;
  }
  EXPECT_FALSE(forecast.sameLocation());
}

TEST(Forecast, OneSameLocationRuleTheModels) {
  const ModelConstants constants = startUpModelConstants();
  const Forecast one = forecastOf(caseOf("FN42", "FN42"), constants);
  EXPECT_TRUE(one.sameLocation());
  ASSERT_TRUE(one.geometry());
  EXPECT_EQ(one.geometry()->shortPath.miles, 0);
  EXPECT_EQ(one.geometry()->longPath.miles, circumferenceMiles);
}

TEST(Forecast, TheLongPathIsTheModelsGeometry) {
  // FN42 to Buenos Aires the long way: 31,270 km on the report's sphere.
  const Forecast forecast = forecastOf(caseOf("FN42", "buenos aires"), startUpModelConstants());
  ASSERT_TRUE(forecast.geometry());
  EXPECT_EQ(forecast.geometry()->longPath.kilometres, 31270);
}

TEST(Forecast, AFaultBeforeTheGreatCircleLeavesNoGeometryAndNoLaterBands) {
  const ModelConstants constants = startUpModelConstants();
  Case c = caseOf("FN42", "paris");
  c.transmitter = EarthPoint::fromWestLongitude(42, 1e30f);
  const Forecast forecast = forecastOf(c, constants);
  ASSERT_TRUE(forecast.prediction.fault);
  EXPECT_FALSE(forecast.geometry());
  for (int hour = forecast.prediction.hoursComputed(); hour < hoursPerDay; ++hour) {
    EXPECT_FALSE(forecast.highestBand(static_cast<std::size_t>(hour)));
  }
}

}  // namespace
}  // namespace quorvex
