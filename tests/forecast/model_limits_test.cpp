// Where the model's limits bite: the low bands open in daylight on a long
// path, and a path near the one-to-two-hop change; each on both sides.
#include <gtest/gtest.h>

#include <string>

#include "case/case.h"
#include "forecast/forecast.h"
#include "forecast/model_limits.h"

namespace quorvex {
namespace {

Case caseOf(const std::string& from, const std::string& to, const char* dayMonth = "15,1") {
  CaseWords words;
  words.from = from;
  words.to = to;
  words.dateAndActivity = {dayMonth, "100", "", ""};
  return *caseFromWords(words);
}

ModelLimits limitsOf(const Case& c, const CalendarDate& date) {
  return modelLimits(c, date, forecastOf(c, startUpModelConstants()));
}

TEST(ModelLimits, TheHopChangeIsWhereTheModelsFiguresJump) {
  EXPECT_EQ(hopChangeKilometres(), 4002);
  // Due north from the equator: 36.03 degrees is one hop, 36.04 two.
  const ModelConstants constants = startUpModelConstants();
  const Forecast one = forecastOf(caseOf("0N,0E", "36.03N,0E"), constants);
  const Forecast two = forecastOf(caseOf("0N,0E", "36.04N,0E"), constants);
  EXPECT_LT(two.prediction.muf[12], 0.8f * one.prediction.muf[12]);
  EXPECT_EQ(two.geometry()->shortPath.kilometres, hopChangeKilometres());
}

TEST(ModelLimits, NearTheHopChangeWithin300Kilometres) {
  const CalendarDate date{2027, 1, 15};
  const struct {
    const char* to;
    bool near;
  } cases[] = {
      {"33.2N,0E", false},  // 3,687 km
      {"33.4N,0E", true},   // 3,709 km
      {"36N,0E", true},     {"38.6N,0E", true},  // 4,286 km
      {"38.9N,0E", false},  // 4,320 km
  };
  for (const auto& c : cases) {
    const Case path = caseOf("0N,0E", c.to);
    EXPECT_EQ(limitsOf(path, date).nearHopChange, c.near) << c.to;
  }
  EXPECT_FALSE(limitsOf(caseOf("0N,0E", "0N,0E"), date).nearHopChange);
}

TEST(ModelLimits, LowBandsOpenInDaylightOnLongPathsOnly) {
  const CalendarDate january{2027, 1, 15};
  const CalendarDate december{2027, 12, 21};
  const struct {
    const char* from;
    const char* to;
    const CalendarDate* date;
    bool daylight;
  } cases[] = {
      {"FN31pr", "paris", &january, true},          // 5,646 km, the sun up over it at noon
      {"0N,0E", "10N,0E", &january, false},          // 1,110 km: too short to count
      {"0N,0E", "19N,0E", &january, true},           // 2,110 km
      {"80N,0E", "80N,150E", &december, false},      // polar night along all of it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(limitsOf(caseOf(c.from, c.to), *c.date).lowBandsOpenInDaylight, c.daylight) << c.from << " " << c.to;
  }
}

TEST(ModelLimits, TheSunUpAlongMostOfAPath) {
  const CalendarDate date{2027, 3, 20};
  const EarthPoint west = EarthPoint::fromEastLongitude(0, -30);
  const EarthPoint east = EarthPoint::fromEastLongitude(0, 30);
  EXPECT_TRUE(sunUpAlongMostOfPath(west, east, date, 11));
  EXPECT_FALSE(sunUpAlongMostOfPath(west, east, date, 23));
  // Half of it in daylight is not most: sunrise at 0 E near 06 UTC, the
  // path from 90 W to 90 E has its sunlit half east of 0 E at 06:30.
  const EarthPoint farWest = EarthPoint::fromEastLongitude(0, -80);
  const EarthPoint farEast = EarthPoint::fromEastLongitude(0, 80);
  EXPECT_FALSE(sunUpAlongMostOfPath(farWest, farEast, date, 5));
  EXPECT_TRUE(sunUpAlongMostOfPath(farWest, farEast, date, 11));
}

}  // namespace
}  // namespace quorvex
