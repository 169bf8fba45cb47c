// The four feeds read strictly on the fields used and tolerantly of the
// rest: each shape the services serve, then every kind of hostile body
// refused with the record and field it fails on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures.h"
#include "sky/feeds.h"

namespace quorvex::sky {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;

// Builds an instant in UTC, since sys_days counts from the epoch with no zone: at(2026, 7, 15, 11,
// 45) is 2026-07-15T11:45:00Z. The time of day is added as durations, so an hour of 24 would roll
// into the next day instead of failing. Expected values must therefore be written as real times.
Instant at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// Derives a faulty body from a good fixture by changing the first occurrence of `from` and no
// later one. A text that occurs twice needs two calls, as in NoNoonReport below, which wraps one
// call in another to turn both "Noon" reports into "Evening". The text is taken by value, so the
// shared fixture stays as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t found = text.find(from);
  // An ASSERT cannot stand here, because it returns nothing and this function must return a
  // string. The failed expectation prints the text that was not found, so a fixture edited away
  // from its cases shows up by name.
  EXPECT_NE(found, std::string::npos) << from;
  // The unchanged text is handed back when nothing was found; calling replace at npos would throw
  // std::out_of_range instead.
  return found == std::string::npos ? text : text.replace(found, from.size(), to);
}

TEST(KpFeed, ReadsTheRowsAfterAHeaderRowOfTexts) {
  const std::vector<KpReading> readings = parseKpFeed(fixtures::kpRows, fixtures::now);
  // Stops the test on a wrong count, because front(), back() and the index below would be
  // undefined on a shorter vector.
  ASSERT_EQ(readings.size(), 6u);
  // The second member counts thirds of Kp, so the published decimals have to be rounded: 5.33
  // times 3 is 15.99, kept as 16. In the same way 6 is 18 thirds and 2 is 6.
  EXPECT_EQ(readings.front(), (KpReading{at(2026, 7, 14, 18), 16}));  // 5.33 is 5+
  EXPECT_EQ(readings[1], (KpReading{at(2026, 7, 14, 21), 18}));
  EXPECT_EQ(readings.back(), (KpReading{at(2026, 7, 15, 9), 6}));
  // kp() goes back from thirds to the scale: 18 / 3 = 6.
  EXPECT_DOUBLE_EQ(readings[1].kp(), 6);
}

TEST(KpFeed, FindsTheColumnsByTheirNamesInAnyOrder) {
  // The Kp column is second here and the time last, between columns that also hold numbers. A
  // parser going by position would take "8" or "80" for the Kp, or a count for the time, and the
  // comparison would fail.
  const std::string reordered =
      "[[\"station_count\",\"Kp\",\"a_running\",\"time_tag\"],\n"
      "[\"8\",\"6.00\",\"80\",\"2026-07-14 21:00:00.000\"],\n"
      "[\"7\",\"2.00\",\"7\",\"2026-07-15 09:00:00.000\"]]";
  EXPECT_EQ(parseKpFeed(reordered, fixtures::now),
            (std::vector<KpReading>{{at(2026, 7, 14, 21), 18}, {at(2026, 7, 15, 9), 6}}));
}

TEST(KpFeed, ReadsRecordsWithTheSameNamesAsKeys) {
  // The same parser takes both shapes, rows under a header and records with keys, and gives equal
  // readings for them. Here 8 thirds is a Kp of 2.67.
  EXPECT_EQ(parseKpFeed(fixtures::kpRecords, fixtures::now),
            (std::vector<KpReading>{{at(2026, 7, 15, 6), 8}, {at(2026, 7, 15, 9), 6}}));
}

TEST(KpFeed, PutsReadingsInTimeOrder) {
  // The later reading comes first, and one Kp is a JSON number while the other is a text; both
  // spellings are accepted. 2.67 times 3 is 8.01, which rounds to 8 thirds. Comparing whole
  // vectors makes the order part of the check.
  const std::string reversed =
      "[{\"time_tag\":\"2026-07-15T09:00:00\",\"Kp\":2},\n"
      " {\"time_tag\":\"2026-07-15T06:00:00\",\"Kp\":\"2.67\"}]";
  EXPECT_EQ(parseKpFeed(reversed, fixtures::now),
            (std::vector<KpReading>{{at(2026, 7, 15, 6), 8}, {at(2026, 7, 15, 9), 6}}));
}

TEST(FluxFeed, TakesTheNoonReportsOfTenCentimetresInTimeOrder) {
  // The fixture lists the newer report first: the refusals below find 152.3 in record 2 and 149 in
  // record 3. The expected order is thus the parser's sorting, not the feed's. Record 1 is a
  // morning report and gives no reading.
  EXPECT_EQ(parseFluxFeed(fixtures::flux, fixtures::now),
            (std::vector<FluxReading>{{at(2026, 7, 13, 20), 149}, {at(2026, 7, 14, 20), 152.3}}));
  // Another frequency's noon report is not the flux.
  const std::string other =
      replaced(fixtures::flux, "\"frequency\":2800,\"flux\":149", "\"frequency\":1415,\"flux\":9");
  // The changed record is dropped and the other noon report remains. Its flux of 9 lies outside
  // the accepted 50 to 400, yet nothing is thrown, so the range applies to the reports that are
  // used and not to those passed over.
  EXPECT_EQ(parseFluxFeed(other, fixtures::now), (std::vector<FluxReading>{{at(2026, 7, 14, 20), 152.3}}));
}

TEST(EffectiveSunspotsFeed, ReadsBothWindows) {
  const EffectiveSunspots read = parseEffectiveSunspotsFeed(fixtures::essn, fixtures::now);
  // Both windows hold a value for 11:15, 111.9 here and 104.2 in the shorter one, so windows
  // swapped or merged by the parser would be noticed. The two may not be treated alike when empty:
  // an empty "6h" is accepted, while No24hValue below expects an empty "24h" to be refused.
  EXPECT_EQ(read.last24Hours,
            (std::vector<SunspotReading>{{at(2026, 7, 15, 11), 110.5}, {at(2026, 7, 15, 11, 15), 111.9}}));
  EXPECT_EQ(read.last6Hours, (std::vector<SunspotReading>{{at(2026, 7, 15, 11, 15), 104.2}}));
  // No fit over the last six hours is a fact, not a fault.
  EXPECT_TRUE(parseEffectiveSunspotsFeed(replaced(fixtures::essn,
                                                  "[{\"time\":\"2026-07-15T11:15:00\",\"ssn\":104.2,"
                                                  "\"sfi\":147.0}]",
                                                  "[]"),
                                         fixtures::now)
                  .last6Hours.empty());
}

TEST(IonosondesFeed, ReadsPositionsGivenAsTextsAndValuesNotScaled) {
  const std::vector<IonosondeReading> stations = parseIonosondesFeed(fixtures::stations, fixtures::now);
  // Both stations are reached by index below, so a wrong count has to end the test here.
  ASSERT_EQ(stations.size(), 2u);
  const IonosondeReading& millstone = stations[0];
  EXPECT_EQ(millstone.name, "Millstone Hill");
  EXPECT_EQ(millstone.code, "MHJ45");
  EXPECT_EQ(millstone.time, at(2026, 7, 15, 11, 45));
  EXPECT_DOUBLE_EQ(millstone.latitude, 42.6);
  // East longitudes past 180 are brought down by a full turn: 288.5 - 360 = -71.5. Athens, at
  // 23.5, needs no change.
  EXPECT_DOUBLE_EQ(millstone.eastLongitude, -71.5);  // 288.5 E
  EXPECT_EQ(millstone.confidence, 100);
  EXPECT_EQ(millstone.criticalFrequency, 6.2);
  EXPECT_EQ(millstone.muf3000, 19.22);
  const IonosondeReading& athens = stations[1];
  // An unknown confidence is kept as a marker value and does not cost the station its place in the
  // list. In the feed it is written as -1, the one value below 0 that is accepted;
  // ConfidenceMinusTwo below expects -2 to be refused.
  EXPECT_EQ(athens.confidence, unknownConfidence);
  // A value that was not scaled becomes an empty optional, so that it cannot be mistaken for a
  // frequency. A key left out altogether is a different matter: MufMissing below expects that
  // record to be refused.
  EXPECT_EQ(athens.criticalFrequency, std::nullopt);
  EXPECT_EQ(athens.muf3000, std::nullopt);
  EXPECT_DOUBLE_EQ(athens.eastLongitude, 23.5);
}

// One text and the instant it must give; nullopt means the text must be refused. parseFeedTime
// reports a refusal through its empty result, and the feed parsers turn that into an error naming
// the field.
struct TimeCase {
  const char* text;
  std::optional<Instant> time;
};

TEST(FeedTimes, AreReadInTheFormsTheServicesWriteAndNoOther) {
  const Instant nine = at(2026, 7, 15, 9);
  // Fractions of a second are cut off, not rounded: 09:00:59.999Z stays at second 59. A zone may
  // be absent, Z or +00:00. The refused texts sit close to accepted ones: hour 24, minute 60,
  // second 60, 30 February, a one-digit hour, a point with no digits after it, a trailing blank.
  for (const TimeCase& c : std::vector<TimeCase>{
           {"2026-07-15T09:00:00", nine},
           {"2026-07-15 09:00:00.000", nine},
           {"2026-07-15T09:00:00.000000", nine},
           {"2026-07-15T09:00:59.999Z", nine + seconds{59}},
           {"2026-07-15T09:00:00+00:00", nine},
           {"2026-07-15T09:00", nine},
           {"2026-07-15T09:00Z", nine},
           {"2024-02-29T00:00:00", at(2024, 2, 29, 0)},
           {"2026-07-15T09:00:00+02:00", std::nullopt},  // another zone
           {"2026-07-15T09:00:00.", std::nullopt},
           {"2026-07-15T24:00:00", std::nullopt},
           {"2026-07-15T09:60:00", std::nullopt},
           {"2026-07-15T09:00:60", std::nullopt},
           {"2026-02-30T09:00:00", std::nullopt},
           {"0000-07-15T09:00:00", std::nullopt},
           {"2026-07-15", std::nullopt},
           {"2026-07-15T9:00:00", std::nullopt},
           {"15/07/2026 09:00", std::nullopt},
           {"2026-07-15T09:00:00 ", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(parseFeedTime(c.text), c.time) << c.text;
  }
}

// A body refused, and what the refusal must say.
struct Refusal {
  // Becomes part of the test's name through the lambda at the end of the instantiation, so it must
  // be unique among the cases and hold no blanks or punctuation.
  const char* name;
  Feed feed;
  std::string body;
  // A part of the message, not the whole, so a case can leave out the record number or the end of
  // the sentence when these are not its point.
  std::string says;
};

// Sends the body to its feed's parser and drops the result, since the refusals are about what is
// thrown. All four parsers get the same fixed now, which keeps the cases about the future
// independent of the machine's clock.
void parse(Feed feed, const std::string& body) {
  // Without a default the compiler can warn about a feed that has no case. Such a feed would run
  // no parser, and its refusals would fail as "accepted".
  switch (feed) {
    case Feed::kp: parseKpFeed(body, fixtures::now); break;
    case Feed::flux: parseFluxFeed(body, fixtures::now); break;
    case Feed::effectiveSunspots: parseEffectiveSunspotsFeed(body, fixtures::now); break;
    case Feed::ionosondes: parseIonosondesFeed(body, fixtures::now); break;
  }
}

class HostileBodies : public ::testing::TestWithParam<Refusal> {};

TEST_P(HostileBodies, AreRefusedNamingTheRecordAndField) {
  try {
    parse(GetParam().feed, GetParam().body);
    // Reached when the parser returned normally. An exception of another type is not caught below
    // and fails the test through GoogleTest, so a refusal has to be a SkyError.
    FAIL() << "accepted";
  } catch (const SkyError& error) {
    EXPECT_THAT(error.message, HasSubstr(GetParam().says));
  }
}

// The list cut down to its first station: everything up to the first "},\n", plus 1 to keep the
// brace, then a bracket to close the list. This leans on the fixture's layout, where that brace
// and line break must end the first record. With one station left, an edit by replaced() always
// lands in record 1.
const std::string oneStation = fixtures::stations.substr(0, fixtures::stations.find("},\n") + 1) + "]";
// The list is left open, so a case adds its rows and the closing bracket. The header counts as
// record 1, which makes the first row after it record 2 in the expected messages.
const std::string kpHeader = "[[\"time_tag\",\"Kp\"],";

// Many values lie just past a bound, so a bound that moved would show: Kp 9.33 is 28 thirds where
// 9 is 27, and 12:05:01 is one second beyond the five minutes allowed after 12:00:00. "2.5" is
// within range but makes 7.5 thirds. Each case should hold a single fault, because the parser
// stops at the first one it meets and the message must be about that one.
INSTANTIATE_TEST_SUITE_P(
    Feeds, HostileBodies,
    ::testing::Values(
        // Any feed: not JSON, nested without end, no records.
        Refusal{"NotJson", Feed::kp, "[[\"time_tag\",", "not JSON: "},
        Refusal{"NestedWithoutEnd", Feed::ionosondes, std::string(100000, '['), "nests deeper than 8 levels"},
        Refusal{"AnEmptyKpList", Feed::kp, "[]", "holds no readings"},
        Refusal{"AnEmptyStationList", Feed::ionosondes, "[]", "holds no stations"},
        Refusal{"AnObjectForAList", Feed::flux, "{\"flux\": 150}", "is an object, not a list of reports"},
        // The Kp: header, rows, values in thirds, times.
        Refusal{"OnlyTheHeader", Feed::kp, "[[\"time_tag\",\"Kp\"]]", "holds no readings, only the header"},
        Refusal{"NoKpColumn", Feed::kp, "[[\"time_tag\",\"kp\"],[\"2026-07-15 09:00:00\",\"2\"]]",
                "record 1 (the header): no column \"Kp\""},
        Refusal{"TwoKpColumns", Feed::kp,
                "[[\"Kp\",\"time_tag\",\"Kp\"],[\"2\",\"2026-07-15 09:00:00\",\"3\"]]",
                "\"Kp\" names two columns"},
        Refusal{"AHeaderOfNumbers", Feed::kp, "[[\"time_tag\",7],[\"2026-07-15 09:00:00\",\"2\"]]",
                "column 2 is 7, not a name"},
        Refusal{"AShortRow", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\"]]",
                "record 2: has 1 columns, the header 2"},
        Refusal{"ARecordAmongRows", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\",\"2\"],{\"Kp\":2}]",
                "record 3: is an object, not a row as the header's"},
        Refusal{"ARowAmongRecords", Feed::kp, "[{\"time_tag\":\"2026-07-15T09:00:00\",\"Kp\":2},[1,2]]",
                "record 2: is a list, not a record"},
        Refusal{"KpAboveNine", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\",\"9.33\"]]",
                "record 2: \"Kp\" is \"9.33\", outside 0 to 9"},
        Refusal{"KpBelowNought", Feed::kp, "[{\"time_tag\":\"2026-07-15T09:00:00\",\"Kp\":-0.33}]",
                "record 1: \"Kp\" is -0.33, outside 0 to 9"},
        Refusal{"KpNotInThirds", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\",\"2.5\"]]",
                "\"Kp\" is \"2.5\", not a whole number of thirds"},
        Refusal{"KpTrue", Feed::kp, "[{\"time_tag\":\"2026-07-15T09:00:00\",\"Kp\":true}]",
                "record 1: \"Kp\" is true, not a number"},
        Refusal{"KpTextNotANumber", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\",\"2 \"]]",
                "\"Kp\" is \"2 \", not a number"},
        Refusal{"KpNotANumber", Feed::kp, kpHeader + "[\"2026-07-15 09:00:00\",\"nan\"]]",
                "\"Kp\" is \"nan\", not a number"},
        Refusal{"KpMissing", Feed::kp, "[{\"time_tag\":\"2026-07-15T09:00:00\",\"kp\":2}]",
                "record 1: \"Kp\" is missing"},
        Refusal{"KpTimeNotATime", Feed::kp, kpHeader + "[\"15/07/2026\",\"2\"]]",
                "record 2: \"time_tag\" is \"15/07/2026\", not a time"},
        Refusal{"KpTimeANumber", Feed::kp, kpHeader + "[20260715,\"2\"]]",
                "\"time_tag\" is 20260715, not a time"},
        Refusal{"KpInTheFuture", Feed::kp, kpHeader + "[\"2026-07-15 12:05:01\",\"2\"]]",
                "\"time_tag\" is \"2026-07-15 12:05:01\", after the time now, 2026-07-15T12:00:00Z"},
        Refusal{"TwoReadingsAtOneTime", Feed::kp,
                kpHeader + "[\"2026-07-15 09:00:00\",\"2\"],[\"2026-07-15T09:00:00Z\",\"3\"]]",
                "two readings at 2026-07-15T09:00:00Z"},
        // The flux: noon reports of 2800 MHz, 50 to 400.
        Refusal{"NoNoonReport", Feed::flux,
                replaced(replaced(fixtures::flux, "Noon", "Evening"), "Noon", "Evening"),
                "holds no noon report of 2800 MHz"},
        Refusal{"FluxAbove400", Feed::flux, replaced(fixtures::flux, "\"flux\":152.3", "\"flux\":400.5"),
                "record 2: \"flux\" is 400.5, outside 50 to 400"},
        Refusal{"FluxBelow50", Feed::flux, replaced(fixtures::flux, "\"flux\":149,", "\"flux\":49.9,"),
                "record 3: \"flux\" is 49.9, outside 50 to 400"},
        Refusal{"FluxInAText", Feed::flux, replaced(fixtures::flux, "\"flux\":149,", "\"flux\":\"149\","),
                "\"flux\" is \"149\", not a number"},
        Refusal{"FluxNull", Feed::flux, replaced(fixtures::flux, "\"flux\":149,", "\"flux\":null,"),
                "\"flux\" is null, not a number"},
        Refusal{"NoSchedule", Feed::flux, replaced(fixtures::flux, "\"reporting_schedule\":\"Morning\",", ""),
                "record 1: \"reporting_schedule\" is missing"},
        Refusal{"AScheduleThatIsNoText", Feed::flux, replaced(fixtures::flux, "\"Morning\"", "12"),
                "\"reporting_schedule\" is 12, not a text"},
        Refusal{"NoFrequency", Feed::flux,
                replaced(fixtures::flux, "\"frequency\":2800,\"flux\":149", "\"flux\":149"),
                "record 3: \"frequency\" is missing"},
        Refusal{"ANoonInTheFuture", Feed::flux,
                replaced(fixtures::flux, "2026-07-13T20:00:00", "2026-07-15T20:00:00"),
                "\"time_tag\" is \"2026-07-15T20:00:00\", after the time now"},
        // The effective sunspot number: both windows, 0 to 500.
        Refusal{"ListForTheWindows", Feed::effectiveSunspots, "[1]",
                "is a list, not a record of \"24h\" and \"6h\""},
        Refusal{"No6h", Feed::effectiveSunspots, "{\"24h\":[{\"time\":\"2026-07-15T11:00:00\",\"ssn\":110}]}",
                "\"6h\" is missing"},
        Refusal{"No24hValue", Feed::effectiveSunspots, "{\"24h\":[],\"6h\":[]}", "\"24h\" holds no value"},
        Refusal{"AWindowThatIsNoList", Feed::effectiveSunspots, "{\"24h\":{},\"6h\":[]}",
                "\"24h\" is an object, not a list"},
        Refusal{"SunspotsAbove500", Feed::effectiveSunspots, replaced(fixtures::essn, "110.5", "500.1"),
                "\"24h\" record 1: \"ssn\" is 500.1, outside 0 to 500"},
        Refusal{"SunspotsNull", Feed::effectiveSunspots, replaced(fixtures::essn, "104.2", "null"),
                "\"6h\" record 1: \"ssn\" is null, not a number"},
        Refusal{"SunspotsWithoutATime", Feed::effectiveSunspots,
                replaced(fixtures::essn, "\"time\":\"2026-07-15T11:00:00\",", ""),
                "\"24h\" record 1: \"time\" is missing"},
        // The ionosondes: frequencies, confidence, position, station.
        Refusal{"FoF2BelowHalfAMegahertz", Feed::ionosondes, replaced(oneStation, "6.2", "0.4"),
                "record 1: \"fof2\" is 0.4, outside 0.5 to 60"},
        Refusal{"MufAbove60", Feed::ionosondes, replaced(oneStation, "19.22", "60.5"),
                "\"mufd\" is 60.5, outside 0.5 to 60"},
        Refusal{"MufInAText", Feed::ionosondes, replaced(oneStation, "19.22", "\"19.22\""),
                "\"mufd\" is \"19.22\", not a number"},
        Refusal{"MufMissing", Feed::ionosondes, replaced(oneStation, "\"mufd\":19.22,", ""),
                "\"mufd\" is missing"},
        Refusal{"ConfidenceAbove100", Feed::ionosondes, replaced(oneStation, "\"cs\":100", "\"cs\":101"),
                "\"cs\" is 101, outside 0 to 100 (or -1, not known)"},
        Refusal{"ConfidenceMinusTwo", Feed::ionosondes, replaced(oneStation, "\"cs\":100", "\"cs\":-2"),
                "\"cs\" is -2"},
        Refusal{"NoConfidence", Feed::ionosondes, replaced(oneStation, "\"cs\":100,", ""),
                "\"cs\" is missing"},
        Refusal{"LatitudeBeyondThePole", Feed::ionosondes, replaced(oneStation, "\"42.6\"", "\"90.5\""),
                "record 1 \"station\": \"latitude\" is \"90.5\", outside -90 to 90"},
        Refusal{"LatitudeInWords", Feed::ionosondes, replaced(oneStation, "\"42.6\"", "\"north\""),
                "\"latitude\" is \"north\", not a number"},
        Refusal{"LongitudeBeyond360", Feed::ionosondes, replaced(oneStation, "\"288.5\"", "361"),
                "\"longitude\" is 361, outside -180 to 360"},
        Refusal{"NoStation", Feed::ionosondes,
                "[{\"cs\":1,\"fof2\":5,\"mufd\":15,\"time\":\"2026-07-15T11:00:00\"}]",
                "record 1: \"station\" is missing"},
        Refusal{"AStationThatIsNoRecord", Feed::ionosondes,
                "[{\"cs\":1,\"fof2\":5,\"mufd\":15,\"time\":\"2026-07-15T11:00:00\",\"station\":\"MHJ45\"}]",
                "record 1 \"station\": is a text, not a record"},
        Refusal{"ANameThatIsNoText", Feed::ionosondes, replaced(oneStation, "\"Millstone Hill\"", "42"),
                "\"name\" is 42, not a text"},
        Refusal{"AMeasurementInTheFuture", Feed::ionosondes,
                replaced(oneStation, "2026-07-15T11:45:00.000000", "2026-07-16T11:45:00"),
                "after the time now"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five minutes past now is the clocks' difference; a second more is the future.
TEST(FeedTimes, AllowFiveMinutesForTheClocksDifference) {
  // Wraps a time in a body with one record and a valid Kp, so the time is the only thing that can
  // be refused, and an accepted body has a front().
  const auto kpAt = [](const char* time) {
    return parseKpFeed(std::string("[{\"time_tag\":\"") + time + "\",\"Kp\":1}]", fixtures::now);
  };
  // The bound itself is accepted, and the reading keeps its own time of 12:05 instead of being
  // pulled back to now.
  EXPECT_EQ(kpAt("2026-07-15T12:05:00").front().time, fixtures::now + minutes{5});
  EXPECT_THROW(kpAt("2026-07-15T12:05:01"), SkyError);
}

}  // namespace
}  // namespace quorvex::sky
