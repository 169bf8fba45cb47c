// The band table through the real program: the report's figures hour by
// hour with the home station's clock, the bands they open, both ways round
// as the report has them, the hour now on today's date only; and the same
// facts in CSV and JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::Not;
using testing::RunResult;

// Runs the real program with fixed arguments and checks its exit status, output and messages. Most
// tests go through predict(), which puts this example case ahead of a test's own options; tests
// that need another command, date or path fill in their own RunOptions. Expected cells are worked
// out again from the MUF each hour prints, and that MUF is matched against the text report, so
// table, CSV, JSON and report are held to the same figures. A time zone and a "today" are pinned
// wherever the expected text depends on them.
const std::vector<std::string> example = {"FN42", "JO01", "--date", "2027-03-15", "--ssn", "100"};

// The extra words follow the example's, so a test can add options but shares the stations, date
// and sunspot number.
RunResult predict(std::vector<std::string> extra, std::map<std::string, std::string> environment = {}) {
  testing::RunOptions options;
  options.arguments = {"predict"};
  options.arguments.insert(options.arguments.end(), example.begin(), example.end());
  options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
  options.environment = std::move(environment);
  // emplace leaves an existing key alone, so a test's own QUORVEX_TODAY wins. The default lies
  // years from the example's date, which keeps the now mark out of runs that don't ask for it.
  options.environment.emplace("QUORVEX_TODAY", "2030-01-01");
  return testing::runQuorvex("", options);
}

// The hour rows of a band table: UTC hour, local time, MUF, the cells, and
// the far end's time.
std::vector<std::smatch> hourRows(const std::string& table, std::vector<std::string>& keep) {
  // The matches returned hold iterators into these strings, not copies, so the caller's vector
  // must outlive them and stay unchanged while they are in use.
  keep = e2e::rows(table);
  // Groups: 1 UTC hour, 2 local time, 3 the far end's time if there is one, 4 the MUF with one
  // decimal, 5 the ten band cells. Nine cells are exactly four characters wide; the tenth may lack
  // its closing blank. Whatever follows is accepted, such as the now mark.
  static const std::regex row(
      R"(^ (\d\d)  (\d\d:\d\d)  (?:(\d\d:\d\d) )? *(\d+\.\d) ((?: \d\d |\(\d\d\)|  \d | \(\d\)|  - ){9}(?: \d\d|\(\d\d\)|  \d| \(\d\)|  -)).*$)");
  std::vector<std::smatch> rows;
  for (const std::string& line : keep) {
    std::smatch m;
    // The whole line has to match, so headings and notes drop out, and so does an hour row with a
    // misplaced column. That is why a count of 24 proves the layout.
    if (std::regex_match(line, m, row)) rows.push_back(m);
  }
  return rows;
}

TEST(BandTableOutput, TheWorkedExampleIsTheReportsHoursWithTheLocalClockAndTheBands) {
  const RunResult report = predict({});
  ASSERT_EQ(report.status, 0) << report.err;
  const RunResult bands = predict({"--format", "bands", "--tz", "America/New_York"});
  ASSERT_EQ(bands.status, 0) << bands.err;
  EXPECT_EQ(bands.err, "");
  EXPECT_EQ(bands.out.find('\x1b'), std::string::npos);  // a pipe gets plain text

  std::vector<std::string> lines;
  const std::vector<std::smatch> rows = hourRows(bands.out, lines);
  ASSERT_EQ(rows.size(), 24u) << bands.out;
  // Width is counted in characters, not bytes: UTF-8 continuation bytes (binary 10xxxxxx) are
  // taken off. The degree sign is two bytes, C2 B0, and counts as one.
  for (const std::string& line : lines) EXPECT_LE(line.size() - std::count_if(line.begin(), line.end(), [](char c) {
                                                    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
                                                  }),
                                                  80u)
      << line;
  // Lower band edges in MHz, in step with the names in metres below. The blank in " 6" keeps each
  // name two characters wide and also tells the bracketed form which shape to take.
  const double lowest[] = {3.5, 5.3, 7, 10.1, 14, 18.1, 21, 24.9, 28, 50};
  const char* metres[] = {"80", "60", "40", "30", "20", "17", "15", "12", "10", " 6"};
  for (int hour = 0; hour < 24; ++hour) {
    const std::smatch& m = rows[static_cast<std::size_t>(hour)];
    EXPECT_EQ(std::stoi(m[1]), hour);
    // 15 March 2027 is summer time in New York: UTC less four hours.
    char local[8];
    // Adding 20 instead of taking off 4 keeps the remainder from going negative: 00 UTC gives
    // 20:00, 04 UTC gives 00:00.
    std::snprintf(local, sizeof local, "%02d:00", (hour + 20) % 24);
    EXPECT_EQ(m[2].str(), local);
    // JO01mm lies at 1.04E: its mean solar time is UTC and 4 minutes.
    std::snprintf(local, sizeof local, "%02d:04", hour);
    EXPECT_EQ(m[3].str(), local);
    // The report's own figure for the hour.
    const std::regex reportRow("\n +" + m[4].str() + " +" + std::to_string(hour) + " +\\|");
    // A report row has the figure first, then the hour without a leading zero, then a bar.
    // Matching all three ties the figure to this hour, even when another hour has the same MUF.
    EXPECT_TRUE(std::regex_search(report.out, reportRow)) << "hour " << hour << ": " << m[4];
    // The added blank makes up for the one the tenth cell may lack, so that every cell can be cut
    // as four characters: a closing "  -" becomes "  - ".
    const std::string cells = m[5].str() + " ";
    for (std::size_t band = 0; band < 10; ++band) {
      // Metres on most days (0.85 of the figure reaches the band), in brackets on some days.
      const std::string cell = cells.substr(band * 4, 4);
      const double muf = std::stod(m[4]);
      const std::string most = " " + std::string(metres[band]) + " ";
      // The bracket sits tight against a one-digit band, " (6)", where a two-digit one gives
      // "(12)"; both fill four characters.
      const std::string some = metres[band][0] == ' ' ? " (" + std::string(metres[band] + 1) + ")"
                                                      : "(" + std::string(metres[band]) + ")";
      // Both sides are whole thousandths of a MHz, so a figure right on the limit isn't decided by
      // floating-point error. A MUF of 25.8 gives 85 * 258 = 21930: 15 m (21000) is open on most
      // days, while 12 m (24900) is past that but not above 25.8, so it gets brackets.
      EXPECT_EQ(cell, std::lround(lowest[band] * 1000) <= 85 * std::lround(muf * 10) ? most
                      : muf >= lowest[band]                                           ? some
                                                                                      : "  - ")
          << "hour " << hour;
    }
  }
  // Both ways round, as the report's bearing and distance have them.
  std::smatch bearing, distance;
  ASSERT_TRUE(std::regex_search(report.out, bearing, std::regex(R"(BEARING:  (\d+)  degrees east)")));
  ASSERT_TRUE(std::regex_search(report.out, distance, std::regex(R"(DISTANCE:  (\d+)  miles)")));
  const int miles = std::stoi(distance[1]);
  // A hex escape runs on through any hex digits after it; here the blank ends it. A letter from a
  // to f in that place would be swallowed.
  EXPECT_THAT(bands.out, HasSubstr("Short path:  " + bearing[1].str() + "\xc2\xb0 at home"));
  // The kilometres are expected from the report's whole miles, so an unrounded distance converted
  // separately could differ by one.
  EXPECT_THAT(bands.out, HasSubstr("; " + std::to_string(miles) + " mi, " +
                                       std::to_string(std::lround(miles * 1.609344)) + " km\n"));
  // Adding 180 without wrapping works only because the example's far end lies to the east; a
  // bearing of 180 or more would need 180 taken off.
  EXPECT_THAT(bands.out, HasSubstr("Long path:  " + std::to_string(std::stoi(bearing[1]) + 180) + "\xc2\xb0 at home"));
  // The two ways round add up to the full circle, 24840 miles.
  EXPECT_THAT(bands.out, HasSubstr("; " + std::to_string(24840 - miles) + " mi, "));
  EXPECT_THAT(bands.out, HasSubstr("MUF for the short path only."));
  // The sun at both ends, in UTC, on New York's clock and on the far end's.
  EXPECT_THAT(bands.out, HasSubstr("\nFar end's clock: UTC+0:04, its mean solar time (by its longitude)\n"));
  // The back-references demand the same minutes in UTC and EDT, as the two differ by whole hours.
  // The far end runs four minutes ahead, so a sunrise late in hour 10 can read 11 there, hence
  // 1[01].
  EXPECT_TRUE(std::regex_search(bands.out, std::regex(R"(\nSun at home: +rises 10:(\d\d) UTC \(06:\1 EDT, 1[01]:\d\d far\),\n +sets 22:(\d\d) UTC \(18:\2 EDT, 22:\d\d far\)\n)")))
      << bands.out;
  EXPECT_TRUE(std::regex_search(bands.out, std::regex(R"(\nSun at far end: rises 06:(\d\d) UTC \(02:\1 EDT, 06:\d\d far\),\n +sets 18:(\d\d) UTC \(14:\2 EDT, 18:\d\d far\)\n)")))
      << bands.out;
}

TEST(BandTableOutput, TheHourNowIsMarkedOnTodaysDateOnly) {
  const auto nowRows = [](const RunResult& run) {
    std::vector<std::string> marked;
    for (const std::string& line : e2e::rows(run.out)) {
      // The length test comes first because size() - 4 is unsigned and would wrap on a shorter
      // line. What is kept is the leading blank and the two-digit hour, such as " 14".
      if (line.size() > 4 && line.substr(line.size() - 4) == " now") marked.push_back(line.substr(0, 3));
    }
    return marked;
  };
  // The time in QUORVEX_TODAY counts as UTC: 14:20 marks row 14, not row 18, even with New York as
  // the home clock.
  const RunResult today =
      predict({"--format", "bands", "--tz", "America/New_York"}, {{"QUORVEX_TODAY", "2027-03-15T14:20"}});
  ASSERT_EQ(today.status, 0) << today.err;
  EXPECT_EQ(nowRows(today), std::vector<std::string>{" 14"});
  EXPECT_THAT(today.out, HasSubstr("Grey line  Now\n"));
  // The heading ends with the now line, on the home station's clock.
  EXPECT_TRUE(std::regex_search(today.out, std::regex("\nNow 14 UTC \\(10 EDT\\): best \\d+ m (most|some) days[^\n]*\n\nUTC ")))
      << today.out;
  const RunResult tomorrow = predict({"--format", "bands"}, {{"QUORVEX_TODAY", "2027-03-16T14:20"}});
  EXPECT_TRUE(nowRows(tomorrow).empty());
  EXPECT_THAT(tomorrow.out, ::testing::Not(HasSubstr("\nNow ")));
  // DAY,MONTH is this year's day.
  testing::RunOptions options;
  // Built by hand because predict() already passes a full --date.
  options.arguments = {"predict", "FN42", "JO01", "--date", "15,3", "--ssn", "100", "--format", "bands"};
  options.environment = {{"QUORVEX_TODAY", "2027-03-15T09:00"}};
  EXPECT_EQ(nowRows(testing::runQuorvex("", options)), std::vector<std::string>{" 09"});
}

// CSV and JSON mark the hour now beside the report's mark, predict's and
// plan's alike, on today's date only.
TEST(BandFacts, CsvAndJsonMarkTheHourNowOnTodaysDateOnly) {
  // Besides an ordinary hour, the cases take in the first and last hours of the day, and the days
  // just after and just before the date asked for.
  const struct {
    const char* command;
    const char* format;
    const char* today;
    int now;  // -1: no hour
  } cases[] = {
      {"predict", "csv", "2027-03-15T14:20", 14}, {"predict", "json", "2027-03-15T14:20", 14},
      {"plan", "csv", "2027-03-15T14:20", 14},    {"plan", "json", "2027-03-15T14:20", 14},
      {"predict", "csv", "2027-03-15T00:05", 0},  {"plan", "json", "2027-03-15T23:59", 23},
      {"predict", "json", "2027-03-16T14:20", -1}, {"plan", "csv", "2027-03-14T14:20", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.format + " " + c.today);
    testing::RunOptions options;
    options.arguments = {c.command, "FN42", "JO01", "--date", "2027-03-15", "--ssn", "100", "--format", c.format};
    options.environment = {{"QUORVEX_TODAY", c.today}};
    const RunResult run = testing::runQuorvex("", options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> marked;
    if (std::string(c.format) == "csv") {
      const std::vector<std::string> rows = e2e::rows(run.out);
      const std::string header = rows[0];
      // The column's place by its name in the header.
      std::size_t column = 0;
      // Steps from comma to comma, counting columns: in "utc,muf_mhz,mark,now," it stops at offset
      // 17 with column 3. The comma in the comparison rules out longer names that begin alike, so
      // the column must be present and not the last.
      for (std::size_t at = 0; header.compare(at, 4, "now,") != 0; at = header.find(',', at) + 1) ++column;
      for (std::size_t row = 1; row < rows.size(); ++row) {
        std::vector<std::string> fields;
        std::stringstream split(rows[row]);
        // A plain split at commas that knows nothing of quoting, which holds as long as no field
        // up to the now column contains a comma.
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        ASSERT_TRUE(fields[column] == "0" || fields[column] == "1") << rows[row];
        // Row 0 is the header, so row 1 is hour 0.
        if (fields[column] == "1") marked.push_back(static_cast<int>(row) - 1);
      }
    } else {
      const nlohmann::json j = nlohmann::json::parse(run.out);
      // predict has its hours at the top level; plan has them under each destination, and there is
      // just one here.
      const nlohmann::json& hours = j.contains("hours") ? j["hours"] : j["destinations"][0]["hours"];
      for (std::size_t hour = 0; hour < hours.size(); ++hour) {
        if (hours[hour]["now"].get<bool>()) marked.push_back(static_cast<int>(hour));
      }
    }
    // Comparing whole lists also catches a second marked hour, not just a missing one.
    EXPECT_EQ(marked, c.now < 0 ? std::vector<int>{} : std::vector<int>{c.now});
  }
}

TEST(BandTableOutput, TheHomeZoneIsTheMachinesUnlessTzNamesOne) {
  const RunResult kolkata = predict({"--format", "bands"}, {{"TZ", "Asia/Kolkata"}});
  ASSERT_EQ(kolkata.status, 0) << kolkata.err;
  EXPECT_THAT(kolkata.out, HasSubstr("local time Asia/Kolkata\n"));
  EXPECT_THAT(kolkata.out, HasSubstr("\n 00  05:30 "));
  // With both given, --tz wins: London is still on UTC on 15 March, so hour 00 reads 00:00 and not
  // Kolkata's 05:30.
  const RunResult named = predict({"--format", "bands", "--tz", "Europe/London"}, {{"TZ", "Asia/Kolkata"}});
  EXPECT_THAT(named.out, HasSubstr("\n 00  00:00 "));
  const RunResult unknown = predict({"--format", "bands", "--tz", "Mars/Olympus_Mons"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "quorvex: --tz \"Mars/Olympus_Mons\": not a time zone of the tz database; accepted: Area/City, "
            "such as America/New_York or Europe/London\n");
}

TEST(BandTableOutput, TheSettingsFileCanMakeItPredictsFormat) {
  e2e::TempDir dir;
  const std::string settings = dir / "config.toml";
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the program starts.
  std::ofstream(settings) << "format = \"bands\"\n";
  const RunResult run = predict({}, {{"QUORVEX_CONFIG", settings}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("Bands open hour by hour: Transmitter (FN42mm) to Receiver (JO01mm)\n"));
  // A format on the command line overrides the one in the settings file.
  EXPECT_THAT(predict({"--format", "report"}, {{"QUORVEX_CONFIG", settings}}).out, HasSubstr("SUNSPOT NUMBER"));
}

TEST(BandFacts, CsvAndJsonCarryTheLocalTimeTheBandsAndBothWaysRound) {
  const RunResult csv = predict({"--format", "csv", "--tz", "America/New_York"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = e2e::rows(csv.out);
  // The carriage return belongs to the expected text: CSV lines end in CR LF, and the CR stays on
  // the row.
  EXPECT_EQ(rows[0],
            "utc,muf_mhz,mark,now,local_time,open_80m,open_60m,open_40m,open_30m,open_20m,open_17m,open_15m,"
            "open_12m,open_10m,open_6m,solar_source,solar_month,flux,sunspot_number,solar_time,kp,kp_time,"
            "disturbed,model_muf_mhz,from_entity,from_prefix,from_cq_zone,from_itu_zone,from_continent,to_entity,"
            "to_prefix,to_cq_zone,to_itu_zone,to_continent,days_80m,days_60m,days_40m,days_30m,"
            "days_20m,days_17m,days_15m,days_12m,days_10m,days_6m\r");
  EXPECT_THAT(rows[1], StartsWith("0,12.9,"));
  // Midnight UTC on the 15th is still the evening of the 14th in New York, so the local time
  // carries its own date and offset.
  EXPECT_THAT(rows[1], HasSubstr(",2027-03-14T20:00-04:00,"));
  // 12.9 MHz: 0.85 of it is 10.965, so 30 m on most days, 20 m closed.
  EXPECT_THAT(rows[1], EndsWith(",given,2027-03,,100,,,,,,,,,,,,,,,,most_days,most_days,most_days,most_days,closed,"
                                "closed,closed,closed,closed,closed\r"));

  const RunResult json = predict({"--format", "json", "--tz", "America/New_York"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["time_zone"], "America/New_York");
  EXPECT_EQ(j["hours"][0]["local_time"], "2027-03-14T20:00-04:00");
  // The whole object is compared, so an extra key fails too. The flux is null because only a
  // sunspot number was given.
  EXPECT_EQ(j["solar"], nlohmann::json::parse(R"({"source": "given", "month": "2027-03", "flux": null, "sunspot_number": 100})"));
  const std::vector<std::pair<double, std::string>> bands = {
      {3.5, "80m"}, {5.3, "60m"}, {7, "40m"}, {10.1, "30m"}, {14, "20m"},
      {18.1, "17m"}, {21, "15m"}, {24.9, "12m"}, {28, "10m"}, {50, "6m"}};
  for (const nlohmann::json& hour : j["hours"]) {
    const double muf = hour["muf_mhz"];
    std::vector<std::string> open;
    for (const auto& [low, name] : bands) {
      // bands_open takes in bands open on some days as well as on most: the bare MUF decides,
      // without the 0.85. At 25.8 MHz it would list 12m, which band_days calls some_days.
      if (muf >= low) open.push_back(name);
    }
    EXPECT_EQ(hour["bands_open"].get<std::vector<std::string>>(), open) << muf;
    for (const auto& [low, name] : bands) {
      const std::string days = std::lround(low * 1000) <= 85 * std::lround(muf * 10) ? "most_days"
                               : muf >= low                                         ? "some_days"
                                                                                    : "closed";
      EXPECT_EQ(hour["band_days"][name], days) << muf << " " << name;
    }
  }
  const nlohmann::json& shortPath = j["short_path"];
  EXPECT_EQ(shortPath["azimuth_deg"], j["bearing"]["degrees"]);  // "east of true north"
  EXPECT_EQ(shortPath["distance_mi"], j["distance_mi"]);
  EXPECT_EQ(j["long_path"]["distance_mi"].get<int>(), 24840 - j["distance_mi"].get<int>());
  EXPECT_EQ(j["long_path"]["azimuth_deg"].get<int>(), shortPath["azimuth_deg"].get<int>() + 180);
  // Only the type is checked here; the due north case below pins a value.
  EXPECT_TRUE(shortPath["back_azimuth_deg"].is_number_integer());
}

TEST(BandFacts, DueNorthIsNoughtDueSouth180AndOnePointHasNone) {
  // The exit status isn't looked at: a run that printed no JSON makes parse throw, which fails the
  // test. The year is left to the clock, since what is checked depends on the two places alone.
  const auto pathOf = [](const char* from, const char* to) {
    testing::RunOptions options;
    options.arguments = {"predict", from, to, "--date", "15,3", "--ssn", "100", "--format", "json"};
    return nlohmann::json::parse(testing::runQuorvex("", options).out);
  };
  const nlohmann::json north = pathOf("10N,20W", "50N,20W");
  EXPECT_EQ(north["short_path"]["azimuth_deg"], 0);
  EXPECT_EQ(north["short_path"]["back_azimuth_deg"], 180);
  EXPECT_EQ(north["long_path"]["azimuth_deg"], 180);
  // The report's bearing has no number for a due north path, though the short path's azimuth is 0.
  EXPECT_EQ(north["bearing"]["degrees"], nullptr);  // the report's words stay as they are
  const nlohmann::json south = pathOf("50N,20W", "10N,20W");
  EXPECT_EQ(south["short_path"]["azimuth_deg"], 180);
  // Here the opposite direction wraps: 180 + 180 comes out as 0, not 360.
  EXPECT_EQ(south["long_path"]["azimuth_deg"], 0);
  // From a point to itself no direction is defined, so the azimuth is null and not 0, which would
  // mean north. The long path is then the full circle.
  const nlohmann::json same = pathOf("10N,20W", "10N,20W");
  EXPECT_EQ(same["short_path"]["azimuth_deg"], nullptr);
  EXPECT_EQ(same["short_path"]["distance_mi"], 0);
  EXPECT_EQ(same["long_path"]["distance_mi"], 24840);
}

}  // namespace
}  // namespace quorvex

namespace quorvex {
namespace {
using ::testing::HasSubstr;
using ::testing::Not;
using testing::RunResult;

// TZ is UTC so that the local column repeats the UTC hour, and today is far from the date so that
// no now mark follows the cells; the Paris row is matched right up to its line end.
RunResult bandsOf(const std::string& to) {
  testing::RunOptions options;
  options.arguments = {"predict", "FN31pr", to, "--date", "2027-01-15", "--flux", "138.5", "--format", "bands", "--plain"};
  options.environment = {{"QUORVEX_TODAY", "2030-01-01"}, {"TZ", "UTC"}};
  return testing::runQuorvex("", options);
}

// Three states and the model's limits, where they bite and not elsewhere.
TEST(BandTableOutput, SaysHowOftenEachBandOpensAndWhereTheModelsLimitsBite) {
  const RunResult paris = bandsOf("paris");
  ASSERT_EQ(paris.status, 0) << paris.err;
  // 25.8 MHz at 14 UTC: 12 m on some days, 20 m (and up to 15 m) on most.
  EXPECT_THAT(paris.out, HasSubstr("\n 14  14:00  14:08  25.8  80  60  40  30  20  17  15 (12)  -   -\n")) << paris.out;
  EXPECT_THAT(paris.out, HasSubstr("\nThe model has no daytime absorption: 80 to 30 m"));
  // Paris lies well over 300 km beyond the change from one hop to two, so that note must stay
  // away.
  EXPECT_THAT(paris.out, Not(HasSubstr("one hop to two")));
  // 3,945 km is 57 km short of the change at 4,002 km, inside the 300 km margin.
  const RunResult nearHop = bandsOf("18.96N,40.56W");  // 3,945 km
  ASSERT_EQ(nearHop.status, 0) << nearHop.err;
  EXPECT_THAT(nearHop.out, HasSubstr("\nThe model changes from one hop to two at 4,002 km, within 300 km of this path:"));
  const RunResult near = bandsOf("FN42");  // 240 km: too short for the daylight line
  ASSERT_EQ(near.status, 0) << near.err;
  EXPECT_THAT(near.out, Not(HasSubstr("daytime absorption")));
  EXPECT_THAT(near.out, Not(HasSubstr("one hop to two")));
}

}  // namespace
}  // namespace quorvex
