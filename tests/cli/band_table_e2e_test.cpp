// The band table through the real program: the report's figures hour by
// hour with the home station's clock, the bands they open, both ways round
// as the report has them, the hour now on today's date only; and the same
// facts in CSV and JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::RunResult;

const std::vector<std::string> example = {"FN42", "JO01", "--date", "2027-03-15", "--ssn", "100"};

RunResult predict(std::vector<std::string> extra, std::map<std::string, std::string> environment = {}) {
  testing::RunOptions options;
  options.arguments = {"predict"};
  options.arguments.insert(options.arguments.end(), example.begin(), example.end());
  options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
  options.environment = std::move(environment);
  options.environment.emplace("QUORVEX_TODAY", "2030-01-01");
  return testing::runQuorvex("", options);
}

// The hour rows of a band table: UTC hour, local time, MUF, the cells.
std::vector<std::smatch> hourRows(const std::string& table, std::vector<std::string>& keep) {
  keep = e2e::rows(table);
  static const std::regex row(R"(^ (\d\d)  (\d\d:\d\d) +(\d+\.\d)((?:  (?:\d\d| \d| -)){10}).*$)");
  std::vector<std::smatch> rows;
  for (const std::string& line : keep) {
    std::smatch m;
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
  for (const std::string& line : lines) EXPECT_LE(line.size() - std::count_if(line.begin(), line.end(), [](char c) {
                                                    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
                                                  }),
                                                  80u)
      << line;
  const double lowest[] = {3.5, 5.3, 7, 10.1, 14, 18.1, 21, 24.9, 28, 50};
  const char* metres[] = {"80", "60", "40", "30", "20", "17", "15", "12", "10", " 6"};
  for (int hour = 0; hour < 24; ++hour) {
    const std::smatch& m = rows[static_cast<std::size_t>(hour)];
    EXPECT_EQ(std::stoi(m[1]), hour);
    // 15 March 2027 is summer time in New York: UTC less four hours.
    char local[8];
    std::snprintf(local, sizeof local, "%02d:00", (hour + 20) % 24);
    EXPECT_EQ(m[2].str(), local);
    // The report's own figure for the hour.
    const std::regex reportRow("\n +" + m[3].str() + " +" + std::to_string(hour) + " +\\|");
    EXPECT_TRUE(std::regex_search(report.out, reportRow)) << "hour " << hour << ": " << m[3];
    const std::string cells = m[4];
    for (std::size_t band = 0; band < 10; ++band) {
      const std::string cell = cells.substr(band * 4 + 2, 2);
      EXPECT_EQ(cell, std::stod(m[3]) >= lowest[band] ? metres[band] : " -") << "hour " << hour;
    }
  }
  // Both ways round, as the report's bearing and distance have them.
  std::smatch bearing, distance;
  ASSERT_TRUE(std::regex_search(report.out, bearing, std::regex(R"(BEARING:  (\d+)  degrees east)")));
  ASSERT_TRUE(std::regex_search(report.out, distance, std::regex(R"(DISTANCE:  (\d+)  miles)")));
  const int miles = std::stoi(distance[1]);
  EXPECT_THAT(bands.out, HasSubstr("Short path:  " + bearing[1].str() + "\xc2\xb0 at home"));
  EXPECT_THAT(bands.out, HasSubstr("; " + std::to_string(miles) + " mi, " +
                                       std::to_string(std::lround(miles * 1.609344)) + " km\n"));
  EXPECT_THAT(bands.out, HasSubstr("Long path:  " + std::to_string(std::stoi(bearing[1]) + 180) + "\xc2\xb0 at home"));
  EXPECT_THAT(bands.out, HasSubstr("; " + std::to_string(24840 - miles) + " mi, "));
  EXPECT_THAT(bands.out, HasSubstr("MUF for the short path only."));
  // The sun at both ends, in UTC and on New York's clock.
  EXPECT_TRUE(std::regex_search(bands.out, std::regex(R"(\nSun at home: +rises 1\d:\d\d UTC \(0\d:\d\d EDT\), sets 2\d:\d\d UTC \(1\d:\d\d EDT\)\n)")))
      << bands.out;
  EXPECT_TRUE(std::regex_search(bands.out, std::regex(R"(\nSun at far end: rises 06:\d\d UTC \(02:\d\d EDT\), sets 18:\d\d UTC \(14:\d\d EDT\)\n)")))
      << bands.out;
}

TEST(BandTableOutput, TheHourNowIsMarkedOnTodaysDateOnly) {
  const auto nowRows = [](const RunResult& run) {
    std::vector<std::string> marked;
    for (const std::string& line : e2e::rows(run.out)) {
      if (line.size() > 4 && line.substr(line.size() - 4) == " now") marked.push_back(line.substr(0, 3));
    }
    return marked;
  };
  const RunResult today = predict({"--format", "bands"}, {{"QUORVEX_TODAY", "2027-03-15T14:20"}});
  ASSERT_EQ(today.status, 0) << today.err;
  EXPECT_EQ(nowRows(today), std::vector<std::string>{" 14"});
  EXPECT_THAT(today.out, HasSubstr("Grey line  Now\n"));
  const RunResult tomorrow = predict({"--format", "bands"}, {{"QUORVEX_TODAY", "2027-03-16T14:20"}});
  EXPECT_TRUE(nowRows(tomorrow).empty());
  // DAY,MONTH is this year's day.
  testing::RunOptions options;
  options.arguments = {"predict", "FN42", "JO01", "--date", "15,3", "--ssn", "100", "--format", "bands"};
  options.environment = {{"QUORVEX_TODAY", "2027-03-15T09:00"}};
  EXPECT_EQ(nowRows(testing::runQuorvex("", options)), std::vector<std::string>{" 09"});
}

TEST(BandTableOutput, TheHomeZoneIsTheMachinesUnlessTzNamesOne) {
  const RunResult kolkata = predict({"--format", "bands"}, {{"TZ", "Asia/Kolkata"}});
  ASSERT_EQ(kolkata.status, 0) << kolkata.err;
  EXPECT_THAT(kolkata.out, HasSubstr("local time Asia/Kolkata\n"));
  EXPECT_THAT(kolkata.out, HasSubstr("\n 00  05:30 "));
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
  std::ofstream(settings) << "format = \"bands\"\n";
  const RunResult run = predict({}, {{"QUORVEX_CONFIG", settings}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("Bands open hour by hour: Transmitter (FN42mm) to Receiver (JO01mm)\n"));
  EXPECT_THAT(predict({"--format", "report"}, {{"QUORVEX_CONFIG", settings}}).out, HasSubstr("SUNSPOT NUMBER"));
}

TEST(BandFacts, CsvAndJsonCarryTheLocalTimeTheBandsAndBothWaysRound) {
  const RunResult csv = predict({"--format", "csv", "--tz", "America/New_York"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = e2e::rows(csv.out);
  EXPECT_EQ(rows[0],
            "utc,muf_mhz,mark,local_time,open_80m,open_60m,open_40m,open_30m,open_20m,open_17m,open_15m,"
            "open_12m,open_10m,open_6m,solar_source,solar_month,flux,sunspot_number,from_entity,from_prefix,"
            "from_cq_zone,from_itu_zone,from_continent,to_entity,to_prefix,to_cq_zone,to_itu_zone,to_continent\r");
  EXPECT_THAT(rows[1], StartsWith("0,"));
  EXPECT_THAT(rows[1], HasSubstr(",2027-03-14T20:00-04:00,"));
  EXPECT_THAT(rows[1], EndsWith(",given,2027-03,,100,,,,,,,,,,\r"));

  const RunResult json = predict({"--format", "json", "--tz", "America/New_York"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["time_zone"], "America/New_York");
  EXPECT_EQ(j["hours"][0]["local_time"], "2027-03-14T20:00-04:00");
  EXPECT_EQ(j["solar"], nlohmann::json::parse(R"({"source": "given", "month": "2027-03", "flux": null, "sunspot_number": 100})"));
  const std::vector<std::pair<double, std::string>> bands = {
      {3.5, "80m"}, {5.3, "60m"}, {7, "40m"}, {10.1, "30m"}, {14, "20m"},
      {18.1, "17m"}, {21, "15m"}, {24.9, "12m"}, {28, "10m"}, {50, "6m"}};
  for (const nlohmann::json& hour : j["hours"]) {
    const double muf = hour["muf_mhz"];
    std::vector<std::string> open;
    for (const auto& [low, name] : bands) {
      if (muf >= low) open.push_back(name);
    }
    EXPECT_EQ(hour["bands_open"].get<std::vector<std::string>>(), open) << muf;
  }
  const nlohmann::json& shortPath = j["short_path"];
  EXPECT_EQ(shortPath["azimuth_deg"], j["bearing"]["degrees"]);  // "east of true north"
  EXPECT_EQ(shortPath["distance_mi"], j["distance_mi"]);
  EXPECT_EQ(j["long_path"]["distance_mi"].get<int>(), 24840 - j["distance_mi"].get<int>());
  EXPECT_EQ(j["long_path"]["azimuth_deg"].get<int>(), shortPath["azimuth_deg"].get<int>() + 180);
  EXPECT_TRUE(shortPath["back_azimuth_deg"].is_number_integer());
}

TEST(BandFacts, DueNorthIsNoughtDueSouth180AndOnePointHasNone) {
  const auto pathOf = [](const char* from, const char* to) {
    testing::RunOptions options;
    options.arguments = {"predict", from, to, "--date", "15,3", "--ssn", "100", "--format", "json"};
    return nlohmann::json::parse(testing::runQuorvex("", options).out);
  };
  const nlohmann::json north = pathOf("10N,20W", "50N,20W");
  EXPECT_EQ(north["short_path"]["azimuth_deg"], 0);
  EXPECT_EQ(north["short_path"]["back_azimuth_deg"], 180);
  EXPECT_EQ(north["long_path"]["azimuth_deg"], 180);
  EXPECT_EQ(north["bearing"]["degrees"], nullptr);  // the report's words stay as they are
  const nlohmann::json south = pathOf("50N,20W", "10N,20W");
  EXPECT_EQ(south["short_path"]["azimuth_deg"], 180);
  EXPECT_EQ(south["long_path"]["azimuth_deg"], 0);
  const nlohmann::json same = pathOf("10N,20W", "10N,20W");
  EXPECT_EQ(same["short_path"]["azimuth_deg"], nullptr);
  EXPECT_EQ(same["short_path"]["distance_mi"], 0);
  EXPECT_EQ(same["long_path"]["distance_mi"], 24840);
}

}  // namespace
}  // namespace quorvex
