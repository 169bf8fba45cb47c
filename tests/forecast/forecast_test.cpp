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
  return caseFromWords(words).value();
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

// A day the hours' arithmetic fails on leaves the path's ends as they are:
// both ways round and the same-location rule still answer, as the map's
// labels name a path whose figures failed.
TEST(Forecast, AFaultAtAnHourStillGivesTheGreatCircleBothWaysRound) {
  const ModelConstants constants = startUpModelConstants();
  for (const char* to : {"paris", "FN42"}) {
    SCOPED_TRACE(to);
    const Forecast sound = forecastOf(caseOf("FN42", to), constants);
    Case c = caseOf("FN42", to);
    c.day = 1e30f;
    const Forecast failed = forecastOf(c, constants);
    ASSERT_TRUE(failed.prediction.fault);
    EXPECT_EQ(failed.prediction.fault->stage, FaultStage::hour);
    EXPECT_FALSE(failed.prediction.greatCircle);
    ASSERT_TRUE(failed.geometry());
    EXPECT_EQ(failed.geometry()->shortPath.kilometres, sound.geometry()->shortPath.kilometres);
    EXPECT_EQ(failed.geometry()->longPath.azimuthFromTransmitter, sound.geometry()->longPath.azimuthFromTransmitter);
    EXPECT_EQ(failed.sameLocation(), sound.sameLocation());
  }
}

}  // namespace
}  // namespace quorvex
