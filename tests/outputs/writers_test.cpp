// The writers of predict and plan, called on cases read from their words,
// each through a table of cases: what each writes of the case and of its
// forecast, without the program or the dialogue around them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bands/amateur_bands.h"
#include "case/case.h"
#include "case/locator.h"
#include "forecast/forecast.h"
#include "forecast/now_line.h"
#include "outputs/case_facts.h"
#include "outputs/plan_output.h"
#include "outputs/predict_output.h"
#include "zone/local_time.h"

namespace quorvex::outputs {
namespace {

struct Row {
  const char* name;
  const char* from;
  const char* to;
  const char* date;
  const char* ssn;
  const char* flux;
  const char* flag;
};

// FN42 to Paris; the same location; a flag and a flux; a date with its year;
// due north.
const Row rows[] = {
    {"a preset", "FN42", "paris", "15,3", "100", "", ""},
    {"the same location", "FN42", "FN42", "15,3", "100", "", ""},
    {"a flag and a flux", "FN42", "JO62", "2027-07-01", "", "150", "14"},
    {"due north", "0.5N,10E", "60.5N,10E", "1,12", "20", "", ""},
};

// The value is taken without a check, so a row must hold words that can be read. The braces fill
// dateAndActivity by position: date, sunspot number, flux, then a fourth word no row uses.
Case caseOf(const Row& row) {
  CaseWords words;
  words.from = row.from;
  words.to = row.to;
  words.dateAndActivity = {row.date, row.ssn, row.flux, ""};
  words.flag = row.flag;
  return caseFromWords(words).value();
}

class Writers : public ::testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test's body, so the tests can use the zone
  // without checking it again.
  void SetUp() override {
    std::string why;
    zone_ = zone::Zone::named("UTC", why);
    ASSERT_TRUE(zone_) << why;
    // The clock keeps a pointer into zone_, so zone_ must stay filled and unchanged for as long as
    // clock_ is in use.
    clock_.homeZone = &*zone_;
    // The same day as the rows' "15,3" once the year is filled in, so those rows are today's and
    // the July and December rows are not.
    clock_.today = CalendarDate{2027, 3, 15};
    clock_.hourNow = 9;
  }
  std::optional<zone::Zone> zone_;
  OutputClock clock_;
  const ModelConstants constants_ = startUpModelConstants();
};

// Splits at every comma and knows nothing of quotes, so it suits only rows without quoted fields.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline yields nothing after a final comma, so the empty last field is added by hand: "a,b,"
  // has three fields, not two.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// Expects every line to end in CR LF. The pair is dropped and stepped over, so "a\r\nb\r\n" gives
// two lines and no empty third.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST_F(Writers, CaseFactsTakeTheCasesDateSourceAndTheHourNowOnTodayOnly) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Case c = caseOf(row);
    const CaseFacts facts = caseFacts(c, clock_);
    // Read without defaults, a DAY,MONTH date takes the clock's year.
    EXPECT_EQ(facts.date.year, c.yearGiven ? c.year : 2027);
    EXPECT_EQ(facts.date.month, static_cast<int>(c.month));
    EXPECT_EQ(facts.solar.source, "given");
    EXPECT_EQ(facts.solar.flux.has_value(), *row.flux != '\0');
    EXPECT_EQ(facts.currentHour.has_value(), facts.date == clock_.today);
    // With UTC as the home zone the local day is the UTC day, so its first timestamp cannot slip
    // into a neighbouring year.
    EXPECT_EQ(facts.local->iso[0].rfind(std::to_string(facts.date.year) + "-", 0), 0u) << facts.local->iso[0];
  }
}

TEST_F(Writers, CsvRowsAreTheForecastsHoursMarksAndBands) {
  const std::vector<std::string> columns = csvColumns(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Case c = caseOf(row);
    const Forecast forecast = forecastOf(c, constants_);
    std::string out;
    // The 7 is an arbitrary case number, looked for again in the first field of each row.
    appendCsvRows(out, c, forecast, caseFacts(c, clock_), 7);
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 24u);
    for (std::size_t hour = 0; hour < lines.size(); ++hour) {
      const std::vector<std::string> fields = fieldsOf(lines[hour]);
      // Fatal, because the checks below index into fields.
      ASSERT_EQ(fields.size(), columns.size()) << lines[hour];
      EXPECT_EQ(fields[0], "7");
      EXPECT_EQ(fields[1], std::to_string(hour));
      const Single muf = forecast.prediction.muf[hour];
      // Without a flag each hour is marked "*". With the flag at 14, a MUF of 13.9 gives "." and
      // exactly 14 still gives "*".
      EXPECT_EQ(fields[3], c.flagOn && muf < c.flagFrequency ? "." : "*");
      // The hour now on today's date (15 March, 09 UTC on the test's clock).
      EXPECT_EQ(fields[4], caseFacts(c, clock_).currentHour == static_cast<int>(hour) ? "1" : "0");
      // With no open band, -1 makes each band column expect "0". Bands open from the lowest up: a
      // highest band of 2 means "1" in fields 6 to 8 and "0" from field 9 on.
      const int highest = forecast.highestBand(hour).value_or(-1);
      for (int band = 0; band < bandCount; ++band) {
        EXPECT_EQ(fields[6 + static_cast<std::size_t>(band)], band <= highest ? "1" : "0");
      }
    }
  }
}

TEST_F(Writers, JsonCarriesBothEndsTheYearAndBothWaysRoundOfTheForecast) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Case c = caseOf(row);
    const Forecast forecast = forecastOf(c, constants_);
    const CaseFacts facts = caseFacts(c, clock_);
    std::string line;
    appendCaseJson(line, c, forecast, facts);
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(json["year"], facts.date.year);
    EXPECT_EQ(json["flag_mhz"].is_null(), !c.flagOn);
    // Compared without a tolerance, so the distances must be written with enough digits to read
    // back as the same number. The geometry is read for the same location too, so a forecast must
    // have one there.
    EXPECT_EQ(json["distance_km"], forecast.geometry()->shortPath.kilometres);
    EXPECT_EQ(json["long_path"]["distance_km"], forecast.geometry()->longPath.kilometres);
    EXPECT_EQ(json["bearing"]["kind"] == "same_location", forecast.sameLocation());
    EXPECT_EQ(json["hours"].size(), 24u);
    // The highest band's index plus one is the number of open bands: index 4 means five entries,
    // and no band gives -1 + 1 = 0.
    EXPECT_EQ(json["hours"][12]["bands_open"].size(),
              static_cast<std::size_t>(forecast.highestBand(12).value_or(-1) + 1));
  }
}

TEST_F(Writers, TheBandTableCaseIsTheForecastsOnTheRunsClock) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Case c = caseOf(row);
    const Forecast forecast = forecastOf(c, constants_);
    const tables::BandTableCase table = bandTableCase(c, forecast, caseFacts(c, clock_), clock_, 0);
    EXPECT_EQ(table.muf, forecast.prediction.muf);
    EXPECT_EQ(table.geometry.longPath.miles, forecast.geometry()->longPath.miles);
    EXPECT_EQ(table.zoneName, "UTC");
    // The index is the UTC hour, which a UTC home clock shows unchanged.
    EXPECT_EQ(table.localTimes[5], "05:00");
    EXPECT_NE(table.path.find(locatorOf(BasicEarthPoint<Extended>(c.transmitter))), std::string::npos) << table.path;
  }
}

// The far end's clock: its entity's standard time when the end has an
// offset (a hand-made end here), else its mean solar time, said which.
TEST_F(Writers, TheFarEndsClockIsItsStandardTimeOrItsMeanSolarTime) {
  // A given offset is added to the UTC hour: 05:00 and 5.5 hours make 10:30, and sunrise at 06:06
  // becomes 11:36. Without one, each degree of longitude counts four minutes: 73.75W is 295
  // minutes, so UTC-4:55 and 00:05.
  const struct {
    const char* name;
    const char* to;
    std::optional<Single> offsetHours;
    const char* clock;
    const char* atHourFive;
    // Null where the row's place is not the preset Paris, since the 06:06 sunrise holds only
    // there.
    const char* farSunrise;
  } cases[] = {
      {"an entity off the half hour", "paris", 5.5f,
       "UTC+5:30, its standard time (country file; no summer time)", "10:30", "11:36"},
      {"an entity west of Greenwich", "paris", -3.5f,
       "UTC-3:30, its standard time (country file; no summer time)", "01:30", "02:36"},
      {"a whole hour", "paris", 9.0f, "UTC+9, its standard time (country file; no summer time)", "14:00",
       "15:06"},
      {"a position: 2E is 8 minutes", "paris", std::nullopt, "UTC+0:08, its mean solar time (by its longitude)",
       "05:08", "06:14"},
      {"a position west", "40N,73.75W", std::nullopt, "UTC-4:55, its mean solar time (by its longitude)", "00:05",
       nullptr},
      {"Greenwich", "51.5N,0E", std::nullopt, "UTC, its mean solar time (by its longitude)", "05:00", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Case path = caseOf({"", "FN42", c.to, "15,3", "100", "", ""});
    // Set after the words are read and before the table is built, so it replaces whatever offset
    // "paris" brought; nullopt forces the mean solar clock.
    path.rxUtcOffsetHours = c.offsetHours;
    const Forecast forecast = forecastOf(path, constants_);
    const tables::BandTableCase table = bandTableCase(path, forecast, caseFacts(path, clock_), clock_, 0);
    EXPECT_EQ(table.farClock, c.clock);
    EXPECT_EQ(table.farTimes[5], c.atHourFive);
    // The preset Paris (49N 2E) sees the sun rise at 06:06 UTC on 15 March; each end's on both clocks.
    if (c.farSunrise) {
      ASSERT_TRUE(table.sun[1].sunrise);
      EXPECT_EQ(table.sun[1].sunrise->utc, "06:06 UTC");
      EXPECT_EQ(table.sun[1].sunrise->far, c.farSunrise);
    }
    // Entry 0 is the station's end and entry 1 the far end. The station's sunrise must have a far
    // clock reading as well.
    ASSERT_TRUE(table.sun[0].sunrise);
    EXPECT_FALSE(table.sun[0].sunrise->far.empty());
  }
}

// Zero has no sign or figure and whole hours have no minutes; -570 is nine and a half hours, so
// "UTC-9:30".
TEST(FarClock, TheOffsetsAndTheDayOnTheFarClock) {
  const struct {
    int minutes;
    const char* text;
  } offsets[] = {{0, "UTC"}, {60, "UTC+1"}, {-300, "UTC-5"}, {345, "UTC+5:45"}, {-570, "UTC-9:30"}, {765, "UTC+12:45"}};
  for (const auto& o : offsets) EXPECT_EQ(offsetText(o.minutes), o.text);
  const CalendarDate date{2027, 3, 15};
  // The day is named only when the far clock's date differs from the case's. 20:00 plus 600
  // minutes is 30:00, so 06:00 on the 16th; 03:15 less 300 is 22:15 on the 14th. The last row
  // shifts nothing, but its instant already lies on the 14th.
  const struct {
    int offset;
    sun::UtcInstant utc;
    const char* reading;
  } readings[] = {
      {600, {date, 20 * 60}, "06:00 16 Mar"},
      {-300, {date, 3 * 60 + 15}, "22:15 14 Mar"},
      {330, {date, 6 * 60}, "11:30"},
      {0, {CalendarDate{2027, 3, 14}, 23 * 60}, "23:00 14 Mar"},
  };
  for (const auto& r : readings) {
    EXPECT_EQ(farClockReading(FarClock{FarClock::Kind::standardTime, r.offset}, r.utc, date), r.reading);
  }
  // A longitude beyond 180 is the same place's.
  EXPECT_EQ(farClockOf(EarthPoint::fromWestLongitude(10, -200), std::nullopt).offsetMinutes, -640);
  // Four minutes a degree makes 90W -360. The 200E of the check before is 160W, so -640 and not
  // +800.
  EXPECT_EQ(farClockOf(EarthPoint::fromWestLongitude(10, 90), std::nullopt).offsetMinutes, -360);
}

// The band table's now line is the forecast's at the hour now, on the home
// station's clock, on today's date only.
TEST_F(Writers, TheNowLineOnTodaysDateOnly) {
  std::string why;
  const std::optional<zone::Zone> kolkata = zone::Zone::named("Asia/Kolkata", why);
  ASSERT_TRUE(kolkata) << why;
  OutputClock clock;
  clock.homeZone = &*kolkata;
  clock.today = clock_.today;
  // A UTC hour: 21:00 plus 5:30 is 02:30 on the next day in Kolkata, yet the case of 15 March
  // still counts as today's.
  clock.hourNow = 21;
  const Case today = caseOf(rows[0]);
  const Forecast forecast = forecastOf(today, constants_);
  const tables::BandTableCase table = bandTableCase(today, forecast, caseFacts(today, clock), clock, 0);
  EXPECT_EQ(table.nowLine, nowLine(forecast, 21, "02:30 IST"));
  // Checks the wording by itself, as the comparison with nowLine would also pass if both sides
  // were wrong alike.
  EXPECT_EQ(table.nowLine.rfind("Now 21 UTC (02:30 IST): best ", 0), 0u) << table.nowLine;
  // The 16th is already the date in Kolkata at that hour, but the case's date is held against the
  // clock's today, so there is no now line.
  const Case other = caseOf({"", "FN42", "paris", "16,3", "100", "", ""});
  EXPECT_EQ(bandTableCase(other, forecastOf(other, constants_), caseFacts(other, clock), clock, 0).nowLine, "");
}

TEST_F(Writers, ThePlansCsvAndJsonPiecesMakeOneDocument) {
  const Case station = stationCase(parsePosition("FN42", End::from).value(), readDateAndActivity({"15,3", "100", "", ""}).value(),
                                   std::string("W1AW"));
  PlanHead head;
  head.fromLabel = station.txLabel;
  head.from = station.transmitter;
  head.facts = caseFacts(station, clock_);
  head.band = 4;
  // The pieces are joined by appending, so the header and the opening come first, then each
  // destination in turn, and the closing last.
  std::string csv = planCsvHeader();
  std::string json = planJsonOpening(head);
  bool first = true;
  // An ordinary path, the station's own square, and a label whose comma needs quoting in CSV.
  for (const char* to : {"paris", "FN42", "JO62,comma"}) {
    SCOPED_TRACE(to);
    const std::string given = to;
    // Only the part before the comma is read as a position, while the whole text stays the label.
    // Without a comma, find gives npos and the whole word is taken.
    const std::string word = given.substr(0, given.find(','));
    const Case c = caseTo(station, parsePosition(word, End::to).value(), std::string("W1AW"));
    const Forecast forecast = forecastOf(c, constants_);
    PlanDestination d{given, c, {}};
    d.row.sameLocation = forecast.sameLocation();
    // Left unset for the same location, which is what the null MUF and open hours below rest on.
    if (!d.row.sameLocation) d.row.muf = forecast.prediction.muf;
    d.row.geometry = *forecast.geometry();
    appendPlanCsvRows(csv, head, d);
    appendPlanJsonDestination(json, head, d, first);
    // Tells the JSON writer whether a destination comes before this one; the parse below fails if
    // the separators are wrong.
    first = false;
  }
  json += planJsonClosing();
  const std::vector<std::string> lines = linesOf(csv);
  ASSERT_EQ(lines.size(), 1u + 3 * 24);
  EXPECT_EQ(lines[1 + 24].substr(0, 5), "FN42,");
  EXPECT_EQ(lines[1 + 48].substr(0, 13), "\"JO62,comma\",");  // RFC 4180's quotes
  // ordered_json keeps the keys in the order they were written; a plain json would sort them and
  // break the byte comparison.
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
  EXPECT_EQ(parsed.dump(2) + "\n", json);  // byte for byte what dump(2) writes
  ASSERT_EQ(parsed["destinations"].size(), 3u);
  EXPECT_EQ(parsed["destinations"][1]["same_location"], true);
  EXPECT_TRUE(parsed["destinations"][1]["hours"][0]["muf_mhz"].is_null());
  EXPECT_TRUE(parsed["destinations"][1]["open_hours"].is_null());
  // From a place to itself the long way is once round the whole Earth.
  EXPECT_EQ(parsed["destinations"][1]["long_path"]["distance_mi"], circumferenceMiles);
  EXPECT_EQ(parsed["band"], "20m");
}

}  // namespace
}  // namespace quorvex::outputs
