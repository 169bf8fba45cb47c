// quorvex plan through the real program: each cell is what predict gives
// for the same path, the rows in the order asked, the destinations from
// the words, the presets and a file, the grid again as CSV and JSON, each
// destination written as it is computed, and --sort's limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::RunResult;

// Shared by plan and predictedFigures: the figures can be compared only because both programs get
// the same date, sunspot number and zone. UTC makes local hours equal UTC hours.
const std::vector<std::string> caseWords = {"--date", "15,3", "--ssn", "100", "--tz", "UTC"};

RunResult quorvex(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  options.environment = std::move(environment);
  // emplace adds the day only where the caller gave none, so a test can set its own. The default
  // is not the 15 March of caseWords, which keeps the marks for the current hour out of the other
  // tests.
  options.environment.emplace("QUORVEX_TODAY", "2027-01-01");
  return testing::runQuorvex("", options);
}

// The command goes in front and the shared options behind, so callers give just the destinations
// and the options they test.
RunResult plan(std::vector<std::string> words, std::map<std::string, std::string> environment = {}) {
  words.insert(words.begin(), "plan");
  words.insert(words.end(), caseWords.begin(), caseWords.end());
  return quorvex(std::move(words), std::move(environment));
}

// predict's figures for the path, hour by hour, as its CSV has them.
std::vector<double> predictedFigures(const std::string& from, const std::string& to) {
  std::vector<std::string> words = {"predict", from, to, "--format", "csv"};
  words.insert(words.end(), caseWords.begin(), caseWords.end());
  const RunResult run = quorvex(words);
  std::vector<double> figures;
  const std::vector<std::string> rows = e2e::rows(run.out);
  // Row 0 is the header. Of each later row only the first two columns, the hour and the MUF, are
  // read. The run's status is not checked here; a failed run shows as a list without its 24
  // figures.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::stringstream row(rows[i]);
    std::string utc, muf;
    std::getline(row, utc, ',');
    std::getline(row, muf, ',');
    figures.push_back(std::stod(muf));
  }
  return figures;
}

// The two arrays go by the same index: entry 4 is 14 MHz and "20". " 6" has a leading blank
// because each cell of the grid is two characters wide.
const double lowest[] = {3.5, 5.3, 7, 10.1, 14, 18.1, 21, 24.9, 28, 50};
const char* metres[] = {"80", "60", "40", "30", "20", "17", "15", "12", "10", " 6"};

// Open on most days: 0.85 of the printed figure reaches the band.
bool onMostDays(double muf, std::size_t band) {
  // Both sides are whole numbers in thousandths of a megahertz, so no rounding error decides a
  // figure at the limit. For 20 m, 16.5 gives 85 * 165 = 14025, which reaches 14000; 16.4 gives
  // 13940, which does not.
  return std::lround(lowest[band] * 1000) <= 85 * std::lround(muf * 10);
}

// The highest band open on most days, "~" where one is open on some days only.
std::string highestCell(double muf) {
  // The bands rise in frequency and the loop has no break, so the last match, the highest, stays.
  // 22.0 gives 18700, enough for 18100 but not for 21000: "17", although 22.0 itself is above 21.
  // " ~" is left only when not even 80 m is reached, that is from 3.5 to 4.1.
  std::string cell = muf >= lowest[0] ? " ~" : " -";
  for (std::size_t band = 0; band < 10; ++band) {
    if (onMostDays(muf, band)) cell = metres[band];
  }
  return cell;
}

// The grid's rows by label: the 24 cells of each.
std::map<std::string, std::vector<std::string>> gridRows(const std::string& text, std::vector<std::string>* order = nullptr) {
  std::map<std::string, std::vector<std::string>> rows;
  bool inGrid = false;
  for (const std::string& line : e2e::rows(text)) {
    // The line of local hours is the last heading above the cells. The rows begin after it and run
    // to the first blank line, so the key below the grid is not taken for rows.
    if (line.rfind("Local ", 0) == 0) {
      inGrid = true;
      continue;
    }
    if (!inGrid) continue;
    if (line.empty()) break;
    // The label is cut at its first blank, so "San Fr…" is filed under "San". Labels that repeat
    // share one entry, the last row winning, while order still gets each of them.
    const std::string label = line.substr(0, line.find(' '));
    // The cells start after eight characters, which a cut label's "…" makes more bytes.
    std::size_t start = 8;
    // The "…" is one character on the screen but three bytes in UTF-8, so the cells start at byte
    // 10 instead of 8. Without it find gives npos, which is not below 8.
    if (line.find("\xe2\x80\xa6") < 8) start += 2;
    std::vector<std::string> cells;
    // Each cell is two characters and one separator. The step of three passes over the separator,
    // so a mark put there does not reach the cells.
    for (std::size_t at = start; at + 2 <= line.size(); at += 3) cells.push_back(line.substr(at, 2));
    rows[label] = cells;
    // The map sorts its labels, so the order on the screen is kept separately.
    if (order) order->push_back(label);
  }
  return rows;
}

TEST(Plan, TheWorkedExampleGivesEachPresetsHoursOnTwentyMetres) {
  const RunResult run = plan({"FN42", "--presets", "--band", "20m"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const std::string& line : e2e::rows(run.out)) {
    // Counts characters, not bytes: UTF-8 continuation bytes, 10xxxxxx, are taken off, so "°" with
    // its two bytes counts as one column.
    EXPECT_LE(line.size() - std::count_if(line.begin(), line.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
              }),
              80u)
        << line;
  }
  EXPECT_THAT(run.out, StartsWith("20 m by the hour from Transmitter (FN42mm)\n"
                                  "15 Mar 2027, sunspot number 100 (given); local time UTC\n"
                                  "MUF for the short path only."));
  std::vector<std::string> order;
  const auto rows = gridRows(run.out, &order);
  ASSERT_EQ(rows.size(), 15u) << run.out;
  EXPECT_EQ(order.front(), "San");  // "San Fr…": the menu's order
  const struct {
    const char* label;
    const char* preset;
  } checked[] = {{"Paris", "paris"}, {"Japan", "japan"}, {"Kenya", "kenya"}, {"Hawaii", "hawaii"}};
  for (const auto& c : checked) {
    SCOPED_TRACE(c.preset);
    const std::vector<double> figures = predictedFigures("FN42", c.preset);
    // Fatal, because the loop below indexes 24 hours in both lists.
    ASSERT_EQ(figures.size(), 24u);
    const std::vector<std::string>& cells = rows.at(c.label);
    ASSERT_EQ(cells.size(), 24u);
    for (std::size_t hour = 0; hour < 24; ++hour) {
      // Index 4 is 20 m. A figure of 16.5 must give "20", 15.0 only " ~" since 85 * 150 = 12750 is
      // short of 14000, and 13.9 gives " -".
      EXPECT_EQ(cells[hour], onMostDays(figures[hour], 4) ? "20" : figures[hour] >= 14 ? " ~" : " -") << "hour " << hour;
    }
  }
  // The key names each row whole, with its open hours.
  EXPECT_THAT(run.out, HasSubstr("\nParis   to Paris (JN19aa): 56\xc2\xb0 5481 km, long path 236\xc2\xb0, "));
}

TEST(Plan, EachCellIsTheHighestBandTheHoursFigureOpens) {
  // FN42 is both the station and the last destination: it must keep its row in the grid, and the
  // key says "same location" instead of a bearing. The coordinates are labelled by their locator,
  // JF96ec.
  const RunResult run = plan({"FN42", "JO62qm", "33.9S,18.4E", "FN42"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> order;
  const auto rows = gridRows(run.out, &order);
  EXPECT_THAT(order, ElementsAre("JO62qm", "JF96ec", "FN42mm"));
  for (const auto& [label, to] : std::vector<std::pair<std::string, std::string>>{{"JO62qm", "JO62qm"},
                                                                                  {"JF96ec", "33.9S,18.4E"}}) {
    const std::vector<double> figures = predictedFigures("FN42", to);
    for (std::size_t hour = 0; hour < 24; ++hour) EXPECT_EQ(rows.at(label)[hour], highestCell(figures[hour]));
  }
  EXPECT_THAT(run.out, HasSubstr("\nFN42mm  same location\n"));
  EXPECT_THAT(run.out, HasSubstr("\nJF96ec  33.9S,18.4E (JF96ec): 117\xc2\xb0 "));
}

TEST(Plan, SortPutsTheDestinationsOpenLongestFirst) {
  const RunResult run = plan({"FN42", "--presets", "--band", "10m", "--sort"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> order;
  const auto rows = gridRows(run.out, &order);
  std::vector<int> open;
  for (const std::string& label : order) {
    const std::vector<std::string>& cells = rows.at(label);
    // With a band chosen a cell is its number, " ~" or " -". Hours open on some days count as open
    // too, so the order rests on the sum of the first two.
    open.push_back(static_cast<int>(std::count(cells.begin(), cells.end(), "10") + std::count(cells.begin(), cells.end(), " ~")));
  }
  // Read from the back the counts must not fall, so from the front they never rise and ties are
  // allowed. The next check rules out a plan where the counts are equal throughout, which would
  // pass unsorted.
  EXPECT_TRUE(std::is_sorted(open.rbegin(), open.rend())) << run.out;
  EXPECT_GT(open.front(), open.back());
  const RunResult unsorted = plan({"FN42", "paris", "--sort"});
  EXPECT_EQ(unsorted.status, 2);
  EXPECT_THAT(unsorted.err, HasSubstr("--sort needs --band"));
}

TEST(Plan, FromIsTheOptionElseTheSettingsStationElseTheFirstWord) {
  const RunResult first = plan({"FN42", "paris"});
  const RunResult option = plan({"paris", "--from", "FN42"});
  // The whole output is compared, so --from must give the same heading, grid and key as FN42 in
  // first place.
  EXPECT_EQ(option.out, first.out);
  e2e::TempDir dir;
  const std::string settings = dir / "config.toml";
  std::ofstream(settings) << "station = \"FN42\"\ncallsign = \"W1AW\"\n";
  // With a station in the settings no word is taken as the start, so both words are destinations
  // and two rows come out. The callsign takes the place of "Transmitter" in the heading.
  const RunResult station = plan({"paris", "japan"}, {{"QUORVEX_CONFIG", settings}});
  ASSERT_EQ(station.status, 0) << station.err;
  EXPECT_THAT(station.out, StartsWith("Highest band open on most days by the hour from W1AW (FN42mm)\n"));
  EXPECT_EQ(gridRows(station.out).size(), 2u);
}

TEST(Plan, DestinationsFromAFileWithItsBadLinesNamedAndSkipped) {
  e2e::TempDir dir;
  const std::string list = dir / "contest.txt";
  std::ofstream(list) << "# the multipliers\nparis\n\n  JO62qm  \natlantis\r\n33.9S,18.4E\n";
  const RunResult run = plan({"FN42", "--to-file", list});
  // One bad line makes the status 1 although the good destinations are still planned and written.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, StartsWith("quorvex: " + list + " line 5: TO \"atlantis\": no preset destination"));
  std::vector<std::string> order;
  gridRows(run.out, &order);
  EXPECT_THAT(order, ElementsAre("Paris", "JO62qm", "JF96ec"));

  // A file that cannot be opened leaves no destination here, so both messages appear: the system's
  // reason first, then the lack of destinations.
  const RunResult missing = plan({"FN42", "--to-file", dir / "none.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "quorvex: " + (dir / "none.txt") +
                            ": No such file or directory\n"
                            "quorvex: no destination: give TO, --presets or --to-file FILE\n");
}

TEST(Plan, NoDestinationAtAllIsABadValueAndABadBandAWrongCommandLine) {
  // Status 1 stands for a value that cannot be used and 2 for a command line that is wrong in
  // itself, as with the band below.
  const RunResult none = plan({"FN42"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "quorvex: no destination: give TO, --presets or --to-file FILE\n");
  const RunResult band = plan({"FN42", "paris", "--band", "19m"});
  EXPECT_EQ(band.status, 2);
  EXPECT_THAT(band.err, HasSubstr("\"19m\" is not a band; accepted: 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m"));
  // The unit may be left out, set apart by a blank or written as a capital, and the output must
  // not differ by a byte from that for "20m".
  for (const char* typed : {"20", "20 m", "20M"}) {
    EXPECT_EQ(plan({"FN42", "paris", "--band", typed}).out, plan({"FN42", "paris", "--band", "20m"}).out) << typed;
  }
}

// Today the plan marks the hour now's column and ends its heading with the
// first row's now line, on the home station's clock; a zone off the hour
// says its offset, as the grid's two places show the hour only.
TEST(Plan, TodayTheHourNowIsMarkedAndItsNowLineSaid) {
  // Goes past plan() because caseWords would add --tz UTC. The time given in QUORVEX_TODAY sets
  // the current hour as well as the day.
  const auto run = [](const char* today, const char* zone) {
    return quorvex({"plan", "FN42", "paris", "JO62", "--date", "15,3", "--ssn", "100", "--tz", zone},
                   {{"QUORVEX_TODAY", today}});
  };
  const RunResult today = run("2027-03-15T21:40", "America/New_York");
  ASSERT_EQ(today.status, 0) << today.err;
  // Daylight time has begun by 15 March 2027, so New York is four hours behind and 21 UTC is 17
  // EDT.
  EXPECT_THAT(today.out, HasSubstr("\nThe hour now is marked \">\"; now on the path to Paris:\nNow 21 UTC (17 EDT): best "));
  // The ">" replaces the blank before the column, so the width of the line and the place of the
  // later columns do not change.
  EXPECT_THAT(today.out, HasSubstr("\nUTC     00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20>21 22 23\n"));
  // The planned date stays 15 March while the current day moves to the 16th, so no hour may be
  // marked.
  const RunResult tomorrow = run("2027-03-16T21:40", "America/New_York");
  EXPECT_THAT(tomorrow.out, ::testing::Not(HasSubstr("hour now")));
  EXPECT_THAT(tomorrow.out, ::testing::Not(HasSubstr(">")));
  const RunResult kolkata = run("2027-03-16T21:40", "Asia/Kolkata");
  EXPECT_THAT(kolkata.out, HasSubstr("\nLocal hours are UTC+5:30 (the hour as each UTC hour begins).\n"));
  // 00 UTC is 05:30 in Kolkata and the grid shows only the 05, which is why the line above it has
  // to state the offset.
  EXPECT_THAT(kolkata.out, HasSubstr("\nLocal   05 06 07 "));
}

TEST(Plan, CsvAndJsonAreTheSameGrid) {
  // The text grid is the reference: its cells are compared with the CSV fields and the JSON values
  // hour by hour.
  const RunResult text = plan({"FN42", "paris", "FN42", "--band", "20m"});
  const auto rows = gridRows(text.out);
  const RunResult csv = plan({"FN42", "paris", "FN42", "--band", "20m", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = e2e::rows(csv.out);
  // The header and 24 rows for each of the two destinations. The one at the station itself gets
  // its rows too, with the figures left empty.
  ASSERT_EQ(lines.size(), 1u + 2 * 24);
  EXPECT_EQ(lines[0],
            "destination,to_label,to_lat,to_lon,to_locator,same_location,utc,local_time,muf_mhz,highest_band,"
            "band_open,now,solar_source,solar_month,flux,sunspot_number,solar_time,kp,kp_time,disturbed,"
            "to_entity,to_prefix,to_cq_zone,to_itu_zone,to_continent,highest_band_most_days,band_days\r");
  for (std::size_t hour = 0; hour < 24; ++hour) {
    const std::string& line = lines[1 + hour];
    EXPECT_THAT(line, StartsWith("paris,to Paris,49,2,JN19aa,0," + std::to_string(hour) + ",2027-03-15T"));
    const std::string& cell = rows.at("Paris")[hour];
    const bool open = cell == "20" || cell == " ~";
    // The first number is band_open and the second is now, which is 0 since the run's day is 1
    // January. An hour open on some days still has band_open 1; only band_days at the end of the
    // row tells it from one open on most days.
    EXPECT_THAT(line, HasSubstr(open ? ",1,0,given,2027-03,,100,,,,,,,,,," : ",0,0,given,2027-03,,100,,,,,,,,,,")) << line;
    EXPECT_THAT(line, EndsWith(cell == "20" ? ",most_days\r" : cell == " ~" ? ",some_days\r" : ",closed\r")) << line;
  }
  // Row 25 is the first of the second destination, after the header and the 24 rows of Paris.
  EXPECT_THAT(lines[25], StartsWith("FN42,Receiver,42.5,-71,FN42mm,1,0,2027-03-15T00:00+00:00,,,,0,given,"));

  const RunResult json = plan({"FN42", "paris", "FN42", "--band", "20m", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  // Written a destination at a time, laid out as the document made whole.
  EXPECT_EQ(json.out, nlohmann::ordered_json::parse(json.out).dump(2) + "\n");
  EXPECT_EQ(j["band"], "20m");
  ASSERT_EQ(j["destinations"].size(), 2u);
  const nlohmann::json& paris = j["destinations"][0];
  EXPECT_EQ(paris["destination"], "paris");
  int open = 0;
  for (std::size_t hour = 0; hour < 24; ++hour) {
    const std::string& cell = rows.at("Paris")[hour];
    EXPECT_EQ(paris["hours"][hour]["open"].get<bool>(), cell == "20" || cell == " ~");
    EXPECT_EQ(paris["hours"][hour]["band_days"], cell == "20" ? "most_days" : cell == " ~" ? "some_days" : "closed");
    // Counted here from the hours, to be compared with the total the program writes in open_hours.
    open += paris["hours"][hour]["open"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(paris["open_hours"], open);
  EXPECT_EQ(paris["short_path"]["azimuth_deg"], 56);
  EXPECT_TRUE(j["destinations"][1]["same_location"].get<bool>());
  EXPECT_TRUE(j["destinations"][1]["hours"][0]["muf_mhz"].is_null());
}

TEST(Plan, CsvQuotesAFieldWithACommaAsRfc4180Does) {
  const RunResult csv = plan({"FN42", "--presets", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Both the name typed and its label hold a comma. Unquoted, each would split in two and shift
  // the columns behind it.
  EXPECT_THAT(csv.out, HasSubstr("\r\n\"lima, peru\",\"to Lima, Peru\",-12,-77,FH18ma,0,0,"));
}

// Each destination's output leaves before the next line of a file that
// comes as it is written: the second destination is given only once the
// first one's rows have arrived, which a plan holding its output till the
// end never sees.
TEST(Plan, EachDestinationIsWrittenAsItIsComputed) {
  // Each firstRow is text found only in the output of the first destination, and it is what the
  // run waits for before sending the second.
  const struct {
    const char* format;
    const char* firstRow;
    const char* secondRow;
  } cases[] = {
      {"text", "\nParis   ", "\nJapan   "},
      {"csv", "\r\nparis,to Paris,", "\r\njapan,to Japan,"},
      {"json", "\"destination\": \"paris\",", "\"destination\": \"japan\","},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    testing::RunOptions options;
    options.arguments = {"plan", "FN42", "--to-file", "/dev/stdin", "--format", c.format};
    options.arguments.insert(options.arguments.end(), caseWords.begin(), caseWords.end());
    // The second line is held back until firstRow has been seen. A plan that wrote nothing before
    // the end of its input would wait for this line while the test waits for the plan, and the
    // time limit is there to end that.
    options.steps = {{"", "paris\n"}, {c.firstRow, "japan\n"}};
    options.timeoutSeconds = 60;
    const RunResult run = testing::runQuorvex("", options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.secondRow));
  }
}

// Every option's value is refused before the destinations file is opened,
// even one that never ends or that nobody writes.
TEST(Plan, ABadValueIsRefusedBeforeTheDestinationsAreRead) {
  e2e::TempDir dir;
  // Opening a fifo for reading waits until someone opens it for writing, which nobody does here.
  // /dev/zero opens at once but never gives an end of line or of file. Either would hold up a plan
  // that turned to its destinations first.
  const std::string fifo = dir / "destinations";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::vector<std::string> words;
    const char* file;
    const char* refusal;
  } cases[] = {
      {{"--ssn", "-1", "--date", "15,3"}, "/dev/zero", "quorvex: --ssn \"-1\": the sunspot number must be 0 or more\n"},
      {{"--ssn", "-1", "--date", "15,3"}, fifo.c_str(), "quorvex: --ssn \"-1\": the sunspot number must be 0 or more\n"},
      {{"--flux", "10", "--date", "15,3"}, fifo.c_str(), "quorvex: --flux \"10\": the 10.7-cm flux must be 65 or more\n"},
      {{"--ssn", "100", "--date", "31,2"}, "/dev/zero", "quorvex: --date \"31,2\": "},
      {{"--ssn", "100", "--date", "15,3", "--callsign", "W1,AW"}, fifo.c_str(), "quorvex: --callsign \"W1,AW\": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.words[0] + " " + c.words[1]);
    // paris is a good destination given on the command line, so the empty output checked below
    // shows that the refusal comes before any planning.
    std::vector<std::string> words = {"plan", "FN42", "paris", "--to-file", c.file};
    words.insert(words.end(), c.words.begin(), c.words.end());
    testing::RunOptions options;
    options.arguments = words;
    options.environment = {{"QUORVEX_TODAY", "2027-01-01"}};
    options.timeoutSeconds = 60;
    const RunResult run = testing::runQuorvex("", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, StartsWith(c.refusal));
  }
}

// --sort holds what it orders: 10,000 destinations, the key naming the
// first 500; one more is refused with the number and nothing written.
TEST(Plan, SortOrdersAtMostTenThousandDestinations) {
  e2e::TempDir dir;
  const std::string list = dir / "many.txt";
  {
    // The inner block closes the file, so its lines are on disk before the program reads them.
    std::ofstream file(list);
    // The two names alternate, and repeats count as destinations of their own. That makes 10000
    // entries, of which the key names 500 and leaves 9500 for the closing line.
    for (int n = 0; n < 10000; ++n) file << (n % 2 == 0 ? "paris\n" : "JO62qm\n");
  }
  const RunResult most = plan({"FN42", "--to-file", list, "--band", "20m", "--sort"});
  ASSERT_EQ(most.status, 0) << most.err;
  EXPECT_EQ(most.err, "");
  EXPECT_THAT(most.out, HasSubstr("\nAnd 9500 more destinations: --format json gives the headings of all.\n"));
  std::ofstream(list, std::ios::app) << "# a bad line takes no room\natlantis\njapan\n";
  const RunResult over = plan({"FN42", "--to-file", list, "--band", "20m", "--sort", "--format", "csv"});
  EXPECT_EQ(over.status, 1);
  // Unlike a bad line, which is skipped, going over the limit leaves no partial output: not even
  // the CSV header may be written.
  EXPECT_EQ(over.out, "");
  EXPECT_THAT(over.err, StartsWith("quorvex: " + list + " line 10002: TO \"atlantis\": no preset destination"));
  EXPECT_THAT(over.err, EndsWith("\nquorvex: " + list +
                                 " line 10003: --sort orders at most 10000 destinations; nothing written\n"));
}

TEST(Plan, ItsHelpFits80ColumnsWithItsOptionsAndExamples) {
  const RunResult help = quorvex({"plan", "--help"});
  EXPECT_EQ(help.status, 0);
  // This counts bytes, which are never fewer than the characters, so a line that passes fits 80
  // columns.
  for (const std::string& line : e2e::rows(help.out)) EXPECT_LE(line.size(), 80u) << line;
  for (const char* word : {"--from", "--presets", "--to-file", "--band", "--sort", "--format", "--tz", "--plain",
                           "Exit status", "quorvex plan FN42 --presets --band 20m --ssn 100 --date 15,3"}) {
    EXPECT_THAT(help.out, HasSubstr(word));
  }
  const RunResult program = quorvex({"--help"});
  EXPECT_THAT(program.out, HasSubstr("\n  plan "));
}

}  // namespace
}  // namespace quorvex
