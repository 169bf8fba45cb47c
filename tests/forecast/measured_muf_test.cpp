// The ionosonde beside a path: the points it is looked for around, which
// stations qualify (distance, confidence, age, a measured MUF), the
// nearest, and the model's MUF for a 3,000 km path centred on it, held to
// what `predict` gives for the same path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bands/amateur_bands.h"
#include "forecast/forecast.h"
#include "forecast/measured_muf.h"
#include "numeric/text.h"

namespace quorvex {
namespace {

using namespace std::chrono;

constexpr double kmPerDegree = 69 * 1.609344;
const sky::Instant now = sys_days{year{2026} / 7 / 15} + hours{12} + minutes{10};

EarthPoint place(double latitude, double eastLongitude) {
  return EarthPoint::fromEastLongitude(static_cast<Single>(latitude), static_cast<Single>(eastLongitude));
}

sky::IonosondeReading station(const char* name, double latitude, double eastLongitude, int confidence = 100,
                              minutes age = minutes{10}, std::optional<double> muf = 20.0) {
  sky::IonosondeReading r;
  r.name = name;
  r.code = "XX00";
  r.latitude = latitude;
  r.eastLongitude = eastLongitude;
  r.confidence = confidence;
  r.time = now - age;
  r.muf3000 = muf;
  return r;
}

// Along the equator from 0 E to `eastLongitude`, on 15 July, sunspot number 100.
Case equatorCase(double eastLongitude, std::vector<sky::IonosondeReading> stations) {
  Case c;
  c.transmitter = place(0, 0);
  c.receiver = place(0, eastLongitude);
  c.day = 15;
  c.month = 7;
  c.year = 2026;
  c.sunspotNumber = 100;
  c.ionosondes = std::make_shared<const TodaysIonosondes>(TodaysIonosondes{now, std::move(stations)});
  return c;
}

TEST(MeasuredMuf, LooksAroundTheMidpointOrTwoPointsFifteenHundredKilometresFromTheEnds) {
  const std::vector<EarthPoint> shortPath = ionosondePoints(place(0, 0), place(0, 20));
  ASSERT_EQ(shortPath.size(), 1u);
  EXPECT_NEAR(shortPath[0].eastLongitude(), 10, 1e-4);
  EXPECT_NEAR(shortPath[0].latitude(), 0, 1e-4);
  // 60 degrees are 6,663 km, past 4,000.
  const std::vector<EarthPoint> longPath = ionosondePoints(place(0, 0), place(0, 60));
  ASSERT_EQ(longPath.size(), 2u);
  EXPECT_NEAR(longPath[0].eastLongitude(), 1500 / kmPerDegree, 1e-4);
  EXPECT_NEAR(longPath[1].eastLongitude(), 60 - 1500 / kmPerDegree, 1e-4);
}

TEST(MeasuredMuf, TakesTheNearestStationThatMeasuredWithinTheHourAndIsTrusted) {
  const double within = 1990 / kmPerDegree;  // degrees north of the midpoint, 10 E
  const double beyond = 2010 / kmPerDegree;
  struct Row {
    const char* name;
    double receiverLongitude;
    std::vector<sky::IonosondeReading> stations;
    const char* nearest;  // "" for none
  };
  const Row rows[] = {
      {"within 2,000 km", 20, {station("In", within, 10)}, "In"},
      {"beyond", 20, {station("Out", beyond, 10)}, ""},
      {"the nearer of two", 20, {station("Far", 10, 10), station("Near", 5, 10)}, "Near"},
      {"confidence 25", 20, {station("Sure", 5, 10, 25)}, "Sure"},
      {"confidence 24", 20, {station("Unsure", 5, 10, 24)}, ""},
      {"confidence unknown", 20, {station("Unknown", 5, 10, sky::unknownConfidence)}, "Unknown"},
      {"an hour old", 20, {station("Hour", 5, 10, 100, minutes{60})}, "Hour"},
      {"older", 20, {station("Old", 5, 10, 100, minutes{61})}, ""},
      {"no MUF scaled", 20, {station("Blank", 5, 10, 100, minutes{10}, std::nullopt)}, ""},
      {"a nearer one untrusted", 20, {station("Trusted", 10, 10), station("Untrusted", 1, 10, 10)}, "Trusted"},
      // 6,663 km: near the far end's point, 2,221 km from the midpoint.
      {"a long path's end", 60, {station("End", 0, 50)}, "End"},
  };
  const ModelConstants constants = startUpModelConstants();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<MeasuredMufCheck> check = measuredMufOf(equatorCase(row.receiverLongitude, row.stations), constants);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->hour, 12);
    if (*row.nearest == '\0') {
      EXPECT_FALSE(check->nearest);
      EXPECT_EQ(measuredMufSentence(*check), "no ionosonde within 2,000 km");
    } else {
      ASSERT_TRUE(check->nearest);
      EXPECT_EQ(check->nearest->name, row.nearest);
    }
  }
  Case noneKept = equatorCase(20, {});
  noneKept.ionosondes = nullptr;
  EXPECT_FALSE(measuredMufOf(noneKept, constants));
}

// The model's figure is the one `predict` gives for the 3,000 km path
// centred on the station along the path's bearing there, typed as its ends.
TEST(MeasuredMuf, PredictsTheHopCentredOnTheStationAsPredictDoes) {
  const ModelConstants constants = startUpModelConstants();
  const Case c = equatorCase(20, {station("Millstone", 5, 12, 100, minutes{25}, 19.22)});
  const std::optional<MeasuredMufCheck> check = measuredMufOf(c, constants);
  ASSERT_TRUE(check && check->nearest);
  const MeasuredMuf& m = *check->nearest;
  ASSERT_TRUE(m.predicted);
  // Centred on the station, 3,000 km long, heading east as the path does.
  const std::vector<EarthPoint> centre = ionosondePoints(m.hopFrom, m.hopTo);
  EXPECT_NEAR(centre[0].latitude(), 5, 1e-3);
  EXPECT_NEAR(centre[0].eastLongitude(), 12, 1e-3);
  EXPECT_NEAR(m.hopFrom.latitude(), m.hopTo.latitude(), 0.5);
  EXPECT_LT(m.hopFrom.eastLongitude(), m.hopTo.eastLongitude());

  const auto typed = [](EarthPoint p) {
    return shortestDecimal(std::fabs(p.latitude())) + (p.latitude() < 0 ? "S," : "N,") +
           shortestDecimal(std::fabs(p.eastLongitude())) + (p.eastLongitude() < 0 ? "W" : "E");
  };
  CaseWords words;
  words.from = typed(m.hopFrom);
  words.to = typed(m.hopTo);
  words.dateAndActivity = {"15,7", "100", "", ""};
  const Forecast predicted = forecastOf(caseFromWords(words).value(), constants);
  EXPECT_EQ(mufFigure(*m.predicted), mufFigure(predicted.prediction.muf[12]));
  EXPECT_NEAR(predicted.geometry()->shortPath.kilometres, 3000, 15);
  ASSERT_TRUE(m.ratio);
  EXPECT_DOUBLE_EQ(*m.ratio, 19.22 / static_cast<double>(*m.predicted));
  EXPECT_EQ(m.age, minutes{25});
  EXPECT_THAT(measuredMufSentence(*check),
              ::testing::MatchesRegex("Millstone, [0-9]+ km, 25 min ago: MUF\\(3000\\) 19\\.2 MHz measured, "
                                      "[0-9.]+ MHz predicted, \xc3\x97[0-9]\\.[0-9][0-9]"));
}

}  // namespace
}  // namespace quorvex
