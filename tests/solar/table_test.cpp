// The table the two files make: months, the merge that prefers the
// observed smoothed value, the look-up, the kept text and the display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures.h"
#include "solar/show.h"
#include "solar/stored_table.h"

namespace quorvex::solar {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Covers the reading of a month, its text, steps over year ends and the order of months, on which
// the table tests below rely.
TEST(Months, AreReadOnlyAsYearHyphenMonth) {
  EXPECT_EQ(parseMonth("2027-03"), (Month{2027, 3}));
  EXPECT_EQ(parseMonth("1749-12"), (Month{1749, 12}));
  for (const char* bad : {"", "2027-3", "2027-00", "2027-13", "27-03", "2027/03", "2027-03 ",
                          " 2027-03", "0000-01", "+027-03", "2027-0a", "2027-03-01"}) {
    // Some of these have the right length of seven and fail on one character: +027-03 has a sign
    // where a digit belongs, and 2027-0a a letter. Others are good months with a space or a day
    // added, so the whole text has to match.
    EXPECT_FALSE(parseMonth(bad)) << bad;
  }
  EXPECT_EQ(monthText({2027, 3}), "2027-03");
  EXPECT_EQ(monthsAfter({2026, 12}, 1), (Month{2027, 1}));
  EXPECT_EQ(monthsAfter({2027, 1}, -1), (Month{2026, 12}));
  // Eighteen months back is a year and a half: 2025-06, then 2024-12. Thirty months on from the
  // same month is 2028-12. Both land on December, where an error in carrying the year would show.
  EXPECT_EQ(monthsAfter({2026, 6}, -18), (Month{2024, 12}));
  EXPECT_EQ(monthsAfter({2026, 6}, 30), (Month{2028, 12}));
  // The year is compared first; by the month numbers alone 12 would come after 1.
  EXPECT_LT((Month{2026, 12}), (Month{2027, 1}));
}

// The text has only the decimals the value needs: none for 70, two for 65.05.
TEST(Numbers, AreWrittenAsTheFilesWriteThem) {
  EXPECT_EQ(numberText(147.3), "147.3");
  EXPECT_EQ(numberText(70), "70");
  EXPECT_EQ(numberText(65.05), "65.05");
}

// The merged table as the tests expect it, made anew on each call so that a test may alter its
// copy.
SolarTable fixtureTable() {
  return mergeTable(parsePredictedFile(fixtures::predicted), parseObservedFile(fixtures::observed));
}

TEST(Merge, TakesTheObservedSmoothedValueWhereThereIsOneElseTheForecast) {
  const SolarTable table = fixtureTable();
  // The 11 observed months and the 14 forecast ones share seven, May to November 2026: 11 + 14 - 7
  // = 18.
  ASSERT_EQ(table.entries.size(), 18u);  // 2026-01 to 2027-06, no month twice
  EXPECT_EQ(table.entries.front().month, (Month{2026, 1}));
  EXPECT_EQ(table.entries.back().month, (Month{2027, 6}));

  // Observed only.
  const Entry january = *lookUp(table, 2026, 1);
  EXPECT_EQ(january.flux, 150.1);
  EXPECT_EQ(january.fluxSource, Source::observed);
  EXPECT_EQ(january.sunspotNumber, 110.2);
  EXPECT_EQ(january.sunspotSource, Source::observed);
  // The range comes from the forecast, which starts in 2026-05, so January has none. It is empty,
  // not zero.
  EXPECT_FALSE(january.lowFlux);

  // Both files: the observation wins, the forecast's range stays beside it.
  const Entry may = *lookUp(table, 2026, 5);
  EXPECT_EQ(may.flux, 144.4);
  EXPECT_EQ(may.fluxSource, Source::observed);
  EXPECT_EQ(may.sunspotNumber, 102.5);
  EXPECT_EQ(may.sunspotSource, Source::observed);
  EXPECT_EQ(may.lowFlux, 110.5);
  EXPECT_EQ(may.highFlux, 170.5);

  // Observed, but not yet smoothed (-1): the forecast.
  const Entry july = *lookUp(table, 2026, 7);
  // The choice is made for each value and month by whether a smoothed observation exists, not by
  // which file has the month: July is in both.
  EXPECT_EQ(july.flux, 140.9);
  EXPECT_EQ(july.fluxSource, Source::forecast);
  EXPECT_EQ(july.sunspotNumber, 97.0);
  EXPECT_EQ(july.sunspotSource, Source::forecast);

  // Forecast only.
  EXPECT_EQ(lookUp(table, 2027, 6)->flux, 128.1);
  EXPECT_EQ(lookUp(table, 2027, 6)->fluxSource, Source::forecast);

  // One month beyond each end: the look-up gives nothing, and does not fall back on the nearest
  // entry.
  EXPECT_FALSE(lookUp(table, 2025, 12));
  EXPECT_FALSE(lookUp(table, 2027, 7));
}

TEST(Merge, LeavesOutAMonthWithoutAFluxAndTakesEachValueFromWhereItIs) {
  // After the month come the sunspot number, its smoothed value, the flux and its smoothed value.
  // The 90.0 and 140.0 are unsmoothed and must not turn up in the merged table.
  ObservedMonth smoothedFluxOnly{{2026, 1}, 90.0, std::nullopt, 140.0, 141.0};
  ObservedMonth notYet{{2026, 2}, 90.0, std::nullopt, 140.0, std::nullopt};
  ObservedMonth sunspotsOnly{{2026, 3}, 90.0, 88.0, std::nullopt, std::nullopt};
  // Only March has a forecast, so January and February stand on their observations alone.
  const PredictedMonth march{{2026, 3}, 80.0, 90.0, 70.0, 130.0, 140.0, 120.0};
  const SolarTable table = mergeTable({march}, {smoothedFluxOnly, notYet, sunspotsOnly});
  // Three months go in and two come out. February has an unsmoothed flux of 140.0 but neither a
  // smoothed one nor a forecast, so it has no entry. January stays, because a flux is enough
  // without a sunspot number.
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.entries[0].month, (Month{2026, 1}));
  EXPECT_FALSE(table.entries[0].sunspotNumber);
  EXPECT_FALSE(lookUp(table, 2026, 2));
  const Entry m = *lookUp(table, 2026, 3);
  // One entry with two sources: March lacks a smoothed flux and takes the forecast's 130.0, while
  // its observed 88.0 is preferred to the forecast's sunspot number.
  EXPECT_EQ(m.flux, 130.0);
  EXPECT_EQ(m.fluxSource, Source::forecast);
  EXPECT_EQ(m.sunspotNumber, 88.0);
  EXPECT_EQ(m.sunspotSource, Source::observed);
}

TEST(Coverage, GivesTheMonthsATableLacksAsRuns) {
  const SolarTable table = fixtureTable();  // 2026-01 to 2027-06
  EXPECT_EQ(monthsLacking(table, {2026, 12}, {2027, 2}), std::vector<MonthRun>{});
  // Only the part past the table's end is reported: of 2027-05 to 2027-08, the table has the first
  // two months and lacks the last two.
  EXPECT_EQ(monthsLacking(table, {2027, 5}, {2027, 8}), (std::vector<MonthRun>{{{2027, 7}, {2027, 8}}}));
  // A run includes both its ends, so a single missing month has the same first and last.
  EXPECT_EQ(monthsLacking(table, {2025, 12}, {2026, 1}), (std::vector<MonthRun>{{{2025, 12}, {2025, 12}}}));
  SolarTable holes = table;
  // April stays between the two months taken out, so the answer must be two runs and not one from
  // March to May.
  std::erase_if(holes.entries,
                [](const Entry& e) { return e.month == Month{2026, 3} || e.month == Month{2026, 5}; });
  EXPECT_EQ(monthsLacking(holes, {2026, 2}, {2026, 6}),
            (std::vector<MonthRun>{{{2026, 3}, {2026, 3}}, {{2026, 5}, {2026, 5}}}));
  EXPECT_EQ(runText({{2026, 3}, {2026, 3}}), "2026-03");
  EXPECT_EQ(runText({{2026, 11}, {2027, 2}}), "2026-11 to 2027-02");
}

// A whole second, because the kept text has no finer part; otherwise the time read back could not
// equal it.
const TimePoint fetched = sys_days{year{2026} / 12 / 20} + hours{8} + minutes{5} + seconds{9};

TEST(StoredTable, ReadsBackWhatItKept) {
  const CheckedDownload checked =
      checkDownload(fixtures::predicted, fixtures::observed, fetched + milliseconds{700}, "http://x");
  // The 700 milliseconds given to checkDownload are dropped, not rounded: the text says 08:05:09,
  // not 08:05:10.
  EXPECT_THAT(checked.fileText, StartsWith("{\"quorvex-solar-table\": 1,\n \"fetched\": "
                                           "\"2026-12-20T08:05:09Z\",\n \"url\": \"http://x\",\n"));
  const StoredTable back = readStoredTable(checked.fileText, "kept");
  // Checked against both the fixtures' table and the one the download returned, so the run that
  // fetches and a later run that reads see the same months.
  EXPECT_EQ(back.table, fixtureTable());
  EXPECT_EQ(back.table, checked.stored.table);
  EXPECT_EQ(back.fetched, fetched);
  EXPECT_EQ(back.url, "http://x");
  EXPECT_EQ(back.observed.size(), 11u);
  EXPECT_EQ(back.predicted.size(), 14u);
  EXPECT_EQ(ageOf(back, fetched + hours{50}), hours{50});
  // A table dated an hour ahead, as after a clock is set back, has age zero and not a negative
  // one.
  EXPECT_EQ(ageOf(back, fetched - hours{1}), seconds{0});
}

// A field the program does not use is not kept, however large.
TEST(StoredTable, KeepsOnlyTheFieldsItUses) {
  // 3 << 20 is 3145728 letters. The text ends with its own brace because it takes the place of
  // one.
  const std::string junk = ",\"junk\":\"" + std::string(3 << 20, 'j') + "\"}";
  std::string predicted = fixtures::predicted;
  // Replaces the first closing brace, so the extra field goes into a record and the JSON stays
  // valid.
  predicted.replace(predicted.find('}'), 1, junk);
  std::string observed = fixtures::observed;
  observed.replace(observed.find('}'), 1, junk);
  const CheckedDownload checked = checkDownload(predicted, observed, fetched, "http://x");
  const CheckedDownload plain = checkDownload(fixtures::predicted, fixtures::observed, fetched, "http://x");
  // The kept text is written from the fields that were read, not copied from the download, so the
  // additions leave no trace. Over 6 MB of input comes down to fewer than 8000 bytes.
  EXPECT_EQ(checked.fileText, plain.fileText);
  EXPECT_EQ(checked.fileText.find("junk"), std::string::npos);
  EXPECT_EQ(checked.fileText.find("observed_swpc_ssn"), std::string::npos);
  EXPECT_LT(checked.fileText.size(), 8000u);
  EXPECT_EQ(readStoredTable(checked.fileText, "kept").table, fixtureTable());
}

TEST(StoredTable, RefusesADamagedCopyNamingIt) {
  const std::string text = checkDownload(fixtures::predicted, fixtures::observed, fetched, "u").fileText;
  // Returns the message, or the word "accepted" when nothing is thrown, so a damaged copy that
  // gets through fails with a readable difference.
  const auto refusal = [](const std::string& damaged) {
    try {
      readStoredTable(damaged, "/c/solar-table.json");
    } catch (const SolarError& error) {
      return error.message;
    }
    return std::string("accepted");
  };
  EXPECT_THAT(refusal(text.substr(0, text.size() / 2)), StartsWith("/c/solar-table.json: not JSON: "));
  EXPECT_EQ(refusal("[]"), "/c/solar-table.json: not a solar table");
  // The member's value is checked as well as its presence: 1 is read, 2 is refused.
  EXPECT_EQ(refusal("{\"quorvex-solar-table\": 2}"),
            "/c/solar-table.json: not a solar table of this program");
  const std::string withoutTime = "{\"quorvex-solar-table\": 1, \"url\": \"u\"}";
  EXPECT_EQ(refusal(withoutTime), "/c/solar-table.json: \"fetched\" is missing or not a time");
  std::string badValue = text;
  // The same length as before, so just one number changes. The refusal names the kept file, the
  // file within it, the record and its month: the values are checked again on reading, not only
  // when downloaded.
  badValue.replace(badValue.find("170.5"), 5, "470.5");
  EXPECT_EQ(refusal(badValue),
            "/c/solar-table.json: predicted-solar-cycle.json: record 1 (2026-05): \"high_f10.7\" is "
            "470.5, outside 50 to 400");
  std::string noObservations = text;
  // Changes the first letters of the member's name. The JSON remains valid, but the observations
  // can no longer be found under their name.
  noObservations.replace(noObservations.find("observed-solar"), 3, "xxx");
  EXPECT_EQ(refusal(noObservations),
            "/c/solar-table.json: observed-solar-cycle-indices.json is missing");
}

TEST(StoredTable, WritesAndReadsItsTimesInUtc) {
  EXPECT_EQ(isoTime(fetched), "2026-12-20T08:05:09Z");
  EXPECT_EQ(parseIsoTime("2026-12-20T08:05:09Z"), fetched);
  EXPECT_EQ(parseIsoTime("1970-01-01T00:00:00Z"), TimePoint{});
  for (const char* bad : {"", "2026-12-20 08:05:09Z", "2026-12-20T08:05:09", "2026-02-30T00:00:00Z",
                          "2026-12-20T24:00:00Z", "2026-12-20T08:60:00Z", "+026-12-20T08:05:09Z",
                          "2026-12-20T08:05:09Z "}) {
    // Several of these have the right shape and fail on their values: 30 February does not exist,
    // hour 24 and minute 60 are out of range. The others lack the T or the Z, or have a sign or a
    // space too many.
    EXPECT_FALSE(parseIsoTime(bad)) << bad;
  }
}

TEST(Show, SaysAgesInTheirLargestWholeUnit) {
  EXPECT_EQ(ageText(seconds{0}), "0 minutes ago");
  EXPECT_EQ(ageText(minutes{1}), "1 minute ago");
  EXPECT_EQ(ageText(minutes{59}), "59 minutes ago");
  EXPECT_EQ(ageText(hours{1}), "1 hour ago");
  // Cut down, not rounded, and counted in hours until 48 are full; so "1 day ago" does not occur.
  // Days are the largest unit, as 400 of them show.
  EXPECT_EQ(ageText(hours{47} + minutes{59}), "47 hours ago");
  EXPECT_EQ(ageText(hours{48}), "2 days ago");
  EXPECT_EQ(ageText(days{400}), "400 days ago");
}

TEST(Show, PrintsTheMonthsAroundOneWithEachValuesSource) {
  const StoredTable stored =
      checkDownload(fixtures::predicted, fixtures::observed, fetched, "https://example.org").stored;
  // The arguments after the table are the month in the middle, the present time, and how many
  // months to show on either side. With 2 that makes five rows, 2026-04 to 2026-08; the time three
  // days after the fetch gives the age in the heading.
  EXPECT_EQ(showTable(stored, {2026, 6}, fetched + days{3}, 2),
            "Solar table fetched 2026-12-20 08:05 UTC (3 days ago) from https://example.org\n"
            // Within 80 columns: what the months are on a line of its own.
            "Smoothed 10.7 cm flux and sunspot number, 2026-01 to 2027-06:\n"
            "  observed to 2026-06, then forecast from 2026-07.\n"
            "\n"
            "  Month      Flux  from      Sunspots  from      Forecast flux\n"
            "  2026-04   146.0  observed     104.0  observed\n"
            "  2026-05   144.4  observed     102.5  observed  110.5 to 170.5\n"
            "> 2026-06   143.0  observed     100.0  observed  110.5 to 170.5\n"
            "  2026-07   140.9  forecast      97.0  forecast  110.5 to 170.5\n"
            "  2026-08   139.6  forecast      95.0  forecast  110.5 to 170.5\n");
  // At the table's end only the months it has.
  const std::string end = showTable(stored, {2027, 6}, fetched, 6);
  // Six months before 2027-06 is 2026-12; the six after it are not in the table, so the marked row
  // is the last one printed.
  EXPECT_THAT(end, HasSubstr("  2026-12   135.0  forecast"));
  EXPECT_THAT(end, HasSubstr("> 2027-06   128.1  forecast"));
  EXPECT_THAT(end, ::testing::EndsWith("2027-06   128.1  forecast      75.0  forecast  110.5 to 170.5\n"));
  // When none of the months asked for exists, a sentence takes the place of the rows, so the
  // reader is not left with bare headings.
  EXPECT_THAT(showTable(stored, {2030, 1}, fetched, 6), HasSubstr("(the table has no month within 6 months of 2030-01)\n"));
}

}  // namespace
// What an update says it stored: where, when and from where, and the
// months each file covered.
TEST(Show, SummarisesWhatAnUpdateStored) {
  StoredTable stored =
      checkDownload(fixtures::predicted, fixtures::observed, fetched, "https://example.org").stored;
  EXPECT_EQ(storedTableSummary(stored, "/cache/quorvex/solar-table.json"),
            "Stored the solar table in /cache/quorvex/solar-table.json,\n"
            "fetched 2026-12-20 08:05 UTC from https://example.org:\n"
            "  observations  2026-01 to 2026-11 (11 months), smoothed flux to 2026-06\n"
            "  forecast      2026-05 to 2027-06 (14 months)\n");
  // Only the list of observations is changed; the merged table in stored keeps its observed
  // values. The new wording therefore shows that the summary reads the months from that list.
  for (ObservedMonth& month : stored.observed) month.smoothedFlux.reset();
  EXPECT_THAT(storedTableSummary(stored, "t"), HasSubstr(", no smoothed flux\n  forecast  "));
}

}  // namespace quorvex::solar
