// A feed's kept copy: its values read back as they were checked, with
// only the fields used, and a copy damaged, of another feed or of another
// program refused with the file named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures.h"
#include "sky/kept_feed.h"

namespace quorvex::sky {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string bodyOf(Feed feed) {
  switch (feed) {
    case Feed::kp: return fixtures::kpRows;
    case Feed::flux: return fixtures::flux;
    case Feed::effectiveSunspots: return fixtures::essn;
    case Feed::ionosondes: return fixtures::stations;
  }
  return "";
}

TEST(KeptFeed, ReadsBackAsTheValuesChecked) {
  for (const Feed feed : allFeeds) {
    SCOPED_TRACE(std::string(feedWord(feed)));
    const CheckedFeed checked = checkFeed(feed, bodyOf(feed), fixtures::now, "http://127.0.0.1:1/x");
    EXPECT_EQ(readKeptFeed(feed, checked.fileText, "kept"), checked.kept);
    EXPECT_EQ(checked.kept.fetched, fixtures::now);
    EXPECT_EQ(checked.kept.url, "http://127.0.0.1:1/x");
    EXPECT_EQ(keptFileName(feed), "sky-" + std::string(feedWord(feed)) + ".json");
  }
}

// A time before 1678 was once turned into nanoseconds on its way to the
// kept text, past what they hold (found by the fuzz target).
TEST(KeptFeed, KeepsAnyTimeTheFeedsCanName) {
  const std::string ancient = "[{\"time_tag\":\"1013-07-15T06:00:00\",\"Kp\":2.67}]";
  const CheckedFeed checked = checkFeed(Feed::kp, ancient, fixtures::now, "u");
  EXPECT_THAT(checked.fileText, HasSubstr("\"1013-07-15T06:00:00Z\""));
  EXPECT_EQ(readKeptFeed(Feed::kp, checked.fileText, "kept"), checked.kept);
  const Instant firstDay = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
  const CheckedFeed earliest = checkFeed(Feed::kp, "[{\"time_tag\":\"0001-01-01T00:00\",\"Kp\":0}]", firstDay, "u");
  EXPECT_EQ(readKeptFeed(Feed::kp, earliest.fileText, "kept").fetched, firstDay);
}

TEST(KeptFeed, KeepsOnlyTheFieldsUsed) {
  const std::string kp = checkFeed(Feed::kp, fixtures::kpRows, fixtures::now, "u").fileText;
  EXPECT_THAT(kp, HasSubstr("{\"Kp\":6.0,\"time_tag\":\"2026-07-14T21:00:00Z\"}"));
  EXPECT_THAT(kp, Not(HasSubstr("a_running")));
  const std::string stations = checkFeed(Feed::ionosondes, fixtures::stations, fixtures::now, "u").fileText;
  EXPECT_THAT(stations, Not(HasSubstr("fof1")));
  EXPECT_THAT(stations, Not(HasSubstr("giro")));
  EXPECT_THAT(stations, HasSubstr("\"longitude\":-71.5"));
  EXPECT_THAT(checkFeed(Feed::effectiveSunspots, fixtures::essn, fixtures::now, "u").fileText,
              Not(HasSubstr("sfi")));
}

TEST(KeptFeed, RefusesACopyThatIsDamagedOrNotOfTheFeed) {
  const std::string kept = checkFeed(Feed::kp, fixtures::kpRows, fixtures::now, "u").fileText;
  const auto refusal = [](Feed feed, const std::string& text) {
    try {
      readKeptFeed(feed, text, "/c/sky-kp.json");
    } catch (const SkyError& error) {
      return error.message;
    }
    return std::string("accepted");
  };
  EXPECT_THAT(refusal(Feed::kp, kept.substr(0, kept.size() / 2)), HasSubstr("/c/sky-kp.json: not JSON: "));
  EXPECT_EQ(refusal(Feed::flux, kept), "/c/sky-kp.json: not the 10.7 cm flux (\"feed\" is not \"flux\")");
  EXPECT_EQ(refusal(Feed::kp, "[1]"), "/c/sky-kp.json: not a kept feed");
  EXPECT_EQ(refusal(Feed::kp, "{\"quorvex-sky-feed\": 2}"),
            "/c/sky-kp.json: not a kept feed of this program");
  std::string noTime = kept;
  noTime.replace(noTime.find("2026-07-15T12:00:00Z"), 20, "yesterday");
  EXPECT_EQ(refusal(Feed::kp, noTime), "/c/sky-kp.json: \"fetched\" is missing or not a time");
  // The values are checked again against the time they were fetched.
  std::string earlier = kept;
  earlier.replace(earlier.find("2026-07-15T12:00:00Z"), 20, "2026-07-15T08:00:00Z");
  EXPECT_THAT(refusal(Feed::kp, earlier),
              HasSubstr("\"time_tag\" is \"2026-07-15T09:00:00Z\", after the time now"));
}

}  // namespace
}  // namespace quorvex::sky
