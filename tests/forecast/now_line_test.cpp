// The now line: the highest band open on most days and on some days at the
// hour now, and the next hour the band above them opens, read round the day.
#include <gtest/gtest.h>

#include <map>

#include "case/case.h"
#include "forecast/now_line.h"

namespace quorvex {
namespace {

// A forecast whose figures are `base` at every hour but those given.
Forecast forecastWith(Single base, const std::map<int, Single>& figures, std::optional<int> failsAt = {}) {
  CaseWords words;
  words.from = "FN42";
  words.to = "paris";
  words.dateAndActivity = {"15,3", "100", "", ""};
  Forecast forecast = forecastOf(*caseFromWords(words), startUpModelConstants());
  forecast.prediction.muf.fill(base);
  for (const auto& [hour, muf] : figures) forecast.prediction.muf[static_cast<std::size_t>(hour)] = muf;
  if (failsAt) forecast.prediction.fault = PredictionFault{FaultStage::hour, *failsAt, FatalError{"Overflow"}};
  return forecast;
}

TEST(NowLine, SaysTheBestBandsNowAndWhenTheNextOneOpens) {
  const struct {
    const char* why;
    Single base;
    std::map<int, Single> figures;
    int hour;
    std::optional<int> failsAt;
    const char* line;
  } cases[] = {
      // 0.85 of 19.0 reaches 20 m (14.0) but not 17 m (18.1); 19.0 reaches 17 m.
      {"both states, the next band later in the day", 10, {{21, 19}, {12, 21}}, 21, {},
       "Now 21 UTC (16 EST): best 20 m most days, 17 m some days; 15 m opens 12 UTC"},
      {"the first opening after now, not the day's first", 10, {{21, 19}, {3, 21}, {23, 21}}, 21, {},
       "Now 21 UTC (16 EST): best 20 m most days, 17 m some days; 15 m opens 23 UTC"},
      {"only most days: the band above opens on some days", 16.5f, {{5, 18.1f}}, 4, {},
       "Now 04 UTC (16 EST): best 20 m most days; 17 m opens 05 UTC"},
      {"only some days", 3.6f, {{9, 5.3f}}, 0, {}, "Now 00 UTC (16 EST): best 80 m some days; 60 m opens 09 UTC"},
      {"nothing open", 2, {{6, 3.5f}}, 7, {}, "Now 07 UTC (16 EST): no band open; 80 m opens 06 UTC"},
      {"never opens", 10, {}, 13, {}, "Now 13 UTC (16 EST): best 40 m most days; 30 m closed all day"},
      {"the top band has none above", 60, {}, 2, {}, "Now 02 UTC (16 EST): best 6 m most days"},
      {"an hour the arithmetic did not reach opens nothing", 10, {{20, 21}, {8, 21}}, 2, 10,
       "Now 02 UTC (16 EST): best 40 m most days; 30 m opens 08 UTC"},
      {"and from the failed hour on nothing is open", 10, {}, 15, 10,
       "Now 15 UTC (16 EST): no band open; 80 m opens 00 UTC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(nowLine(forecastWith(c.base, c.figures, c.failsAt), c.hour, "16 EST"), c.line);
  }
}

TEST(NowLine, TheLocalClockIsTheCallersWords) {
  EXPECT_EQ(nowLine(forecastWith(60, {}), 9, "14:30 IST"), "Now 09 UTC (14:30 IST): best 6 m most days");
}

}  // namespace
}  // namespace quorvex
