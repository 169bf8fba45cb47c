// quorvex predict through the real program: the same case gives the same
// report as the dialogue, the CSV and JSON figures are the report's, and
// the exit statuses and streams are those a script relies on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/format.h"
#include "e2e_support.h"
#include "program_under_test.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::RunResult;

// Puts "predict" in front of the arguments and gives the run a printer path of its own, so a test
// lists only the words that follow the subcommand. Both containers are taken by value and moved
// on, which leaves the caller's vectors, such as the shared parameter's, unchanged.
RunResult predict(std::vector<std::string> arguments, const std::string& input = "",
                  std::map<std::string, std::string> environment = {}) {
  testing::RunOptions options;
  arguments.insert(arguments.begin(), "predict");
  options.arguments = std::move(arguments);
  options.environment = std::move(environment);
  // emplace adds the entry only when the key is absent, so a test that names its own
  // QUORVEX_PRINTER keeps it. The other runs get a path that does not exist, and a case that
  // prints then fails in a known way instead of reaching the machine's printer.
  options.environment.emplace("QUORVEX_PRINTER", "/nonexistent/printer");
  return testing::runQuorvex(input, options);
}

// The report's rows in a dialogue's transcript: from the last heading to
// the last row before the next-case prompt that is not blank.
std::string reportInTranscript(const std::string& transcript) {
  const std::vector<std::string> rows = e2e::rows(transcript);
  const std::string rule(79, '=');
  // Both bounds begin at the end of the rows. Without a heading the copied range is therefore
  // empty and the result is "", which the caller must rule out before comparing.
  std::size_t start = rows.size();
  std::size_t prompt = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A rule counts as a heading only when the row below it holds the title. The test on i + 1
    // comes first because a rule may be the last row.
    if (rows[i] == rule && i + 1 < rows.size() && rows[i + 1].find("QUORVEX") != std::string::npos) {
      // A later heading replaces an earlier one, so the last report in the transcript is the one
      // returned.
      start = i;
    }
    // The last prompt wins too. If it stood above the last heading, start would exceed prompt and
    // the loop below would copy nothing.
    if (rows[i].rfind("Your choice:", 0) == 0) prompt = i;
  }
  while (prompt > start && rows[prompt - 1].empty()) --prompt;
  std::string report;
  // The newline that splitting removed is put back on each row, since the result is compared byte
  // for byte with the command's output.
  for (std::size_t i = start; i < prompt; ++i) report += rows[i] + "\n";
  return report;
}

// One case written twice. The dialogue counts west longitudes as positive, so 71W is typed as 71
// and 18.4E as -18.4. A locator stands for the middle of its square: FN42 covers 42 to 43 N and 72
// to 70 W and is typed as 42.5,71, and JO62 is typed as 52.5,-13.
struct SameCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters that GoogleTest accepts there, hence no spaces or hyphens.
  const char* name;
  std::vector<std::string> arguments;  // after "predict"
  // One element answers one prompt, so the order is the dialogue's. After the sunspot number or
  // flux come the answer on printing, the answer on a flag frequency, the flag itself if that was
  // Y, and last the D that ends the session.
  std::vector<std::string> typed;      // the dialogue's answers
};

// Each case as the command line gives it and as the dialogue is answered.
// Without --callsign a preset's station is "Transmitter": the dialogue
// shows the same when that is the callsign typed.
const std::vector<SameCase> sameCases = {
    {"PresetWithCallsign",
     {"42N,71W", "paris", "--callsign", "W1AW", "--date", "15,3", "--ssn", "100", "--flag", "14"},
     {"W1AW", "9", "42,71", "15,3", "S", "100", "N", "Y", "14", "D"}},
    {"PresetFromALocatorWithAFlux",
     {"FN42", "Buenos Aires", "--date", "2026-06-21", "--flux", "150"},
     {"Transmitter", "3", "42.5,71", "21,6", "F", "150", "N", "N", "D"}},
    {"TwoPointsAcrossTheHemispheres",
     {"33.9S,18.4E", "42.36N,71.06W", "--date", "1,1", "--ssn", "0"},
     {"", "17", "-33.9,-18.4", "42.36,71.06", "1,1", "S", "0", "N", "N", "D"}},
    {"AGivenPointSeenFromTheCallsign",
     {"JO62", "10n,170e", "--callsign", "DL1ABC", "--date", "28,2", "--ssn", "250", "--flag",
      "20"},
     {"DL1ABC", "16", "52.5,-13", "10,-170", "28,2", "s", "250", "n", "y", "20", "d"}},
    {"TheSameLocation",
     {"10N,20W", "10N,20W", "--date", "15,7", "--ssn", "50"},
     {"x", "17", "10,20", "10,20", "15,7", "S", "50", "N", "N", "D"}},
    {"DueNorth",
     {"10N,20W", "50N,20W", "--date", "15,7", "--ssn", "50"},
     {"x", "17", "10,20", "50,20", "15,7", "S", "50", "N", "N", "D"}},
    {"AFractionalSunspotNumber",
     {"45S,170W", "pretoria", "--date", "15,2", "--ssn", "12.5"},
     {"Transmitter", "15", "-45,170", "15,2", "S", "12.5", "N", "N", "D"}},
    {"ALongCallsignWrapsItsLine",
     {"60N,150W", "japan", "--callsign", "A-CALLSIGN-FAR-TOO-LONG-FOR-ITS-FIELD", "--date",
      "31,12", "--ssn", "400"},
     {"A-CALLSIGN-FAR-TOO-LONG-FOR-ITS-FIELD", "6", "60,150", "31,12", "S", "400", "N", "N",
      "D"}},
};

// Holds no state of its own. Both TEST_P bodies run once for each element of sameCases, and each
// run starts the program afresh.
class SameAsTheDialogue : public ::testing::TestWithParam<SameCase> {};

// Runs the case through the dialogue first, cuts the report out of the transcript, and then
// demands exactly these bytes from the command line, spacing and final newline included.
TEST_P(SameAsTheDialogue, TheReportsRowsAreThoseOfPipeMode) {
  const SameCase& c = GetParam();
  const RunResult dialogue = testing::runQuorvex(e2e::typed(c.typed));
  ASSERT_EQ(dialogue.status, 0) << dialogue.err;
  const std::string expected = reportInTranscript(dialogue.out);
  // Guards the comparison below: an extraction that found no report gives "", which would equal a
  // command that printed nothing.
  ASSERT_THAT(expected, HasSubstr("SUNSPOT NUMBER"));

  // The same case is now given as arguments, with no input to read.
  const RunResult command = predict(c.arguments);
  EXPECT_EQ(command.status, 0) << command.err;
  EXPECT_EQ(command.out, expected);
  EXPECT_EQ(command.err, "");
}

// One hour's row of the report: the figure, the hour and the mark.
struct ReportRow {
  // Kept as text so that the CSV and JSON can be compared digit for digit, without a rounding step
  // in between.
  std::string muf;
  int hour;
  char mark;
};

// Picks the 24 hour rows out of a report by their shape and ignores the headings and other rows. A
// row such as "  14.2   7 |    *" becomes the figure "14.2", the hour 7 and the mark '*'.
std::vector<ReportRow> hourRows(const std::string& report) {
  // The whole row must match, so the mark has to be its last character. The pattern is static
  // because compiling a regex is slow and the function is called for each case.
  static const std::regex row(R"(^ +(\d+\.\d) +(\d+) +\| *([*.])$)");
  std::vector<ReportRow> rows;
  for (const std::string& line : e2e::rows(report)) {
    std::smatch m;
    if (std::regex_match(line, m, row)) rows.push_back({m[1], std::stoi(m[2]), m[3].str()[0]});
  }
  return rows;
}

TEST_P(SameAsTheDialogue, TheCsvAndJsonHoursAreTheReportsRows) {
  const SameCase& c = GetParam();
  const std::vector<ReportRow> report = hourRows(predict(c.arguments).out);
  // Has to be an ASSERT: the loops below index report[0] to report[23].
  ASSERT_EQ(report.size(), 24u);

  std::vector<std::string> csvArguments = c.arguments;
  csvArguments.insert(csvArguments.end(), {"--format", "csv"});
  const RunResult csv = predict(csvArguments);
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The report's figure and mark first, as always; then the bands that
  // figure opens (80 m from 3.5 MHz up to 6 m from 50), each line CRLF.
  const std::vector<std::string> csvRows = e2e::rows(csv.out);
  // One header and 24 hours; the loop reads csvRows[h + 1] without a further check.
  ASSERT_EQ(csvRows.size(), 25u);
  EXPECT_THAT(csvRows[0], StartsWith("utc,muf_mhz,mark,now,local_time,open_80m,"));
  // The lower edges in MHz, in the order of the open_ columns. Those begin at field 5, after utc,
  // muf_mhz, mark, now and local_time.
  const double lowest[] = {3.5, 5.3, 7, 10.1, 14, 18.1, 21, 24.9, 28, 50};
  for (std::size_t h = 0; h < 24; ++h) {
    const ReportRow& r = report[h];
    const std::string& row = csvRows[h + 1];
    EXPECT_THAT(row, StartsWith(std::to_string(r.hour) + "," + r.muf + "," + r.mark + ",0,"));
    // Splitting into rows removes only the line feed, so the carriage return is still there. It
    // must be checked and cut off, or it would stick to the last field.
    ASSERT_EQ(row.back(), '\r');
    std::vector<std::string> fields;
    std::stringstream split(row.substr(0, row.size() - 1));
    // getline yields no field after a trailing comma. The count of 44 holds because the row ends
    // in a band state, which is never empty.
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 44u) << row;  // the ten of the ends' entities empty for points
    for (std::size_t band = 0; band < 10; ++band) {
      // Reaching the edge exactly counts as open: with a figure of 14.0 the 20 m column is 1, with
      // 13.9 it is 0.
      EXPECT_EQ(fields[5 + band], std::stod(r.muf) >= lowest[band] ? "1" : "0") << row;
      // How often, by the report's figure: most days where 0.85 of it reaches the band.
      const long tenths = std::lround(std::stod(r.muf) * 10);
      const long band100 = std::lround(lowest[band] * 1000);
      // Whole numbers keep the 0.85 limit free of rounding: the figure is in tenths and the edge
      // in thousandths of a MHz, so 0.85 of the figure is 85 * tenths. For 20 m the edge is 14000.
      // A figure of 16.5 gives 14025, most_days; 16.4 gives 13940, some_days; 13.9 lies below the
      // edge itself, closed.
      EXPECT_EQ(fields[34 + band], band100 <= 85 * tenths                       ? "most_days"
                                   : std::stod(r.muf) >= lowest[band] ? "some_days"
                                                                      : "closed")
          << row;
    }
  }

  std::vector<std::string> jsonArguments = c.arguments;
  jsonArguments.insert(jsonArguments.end(), {"--format", "json"});
  const RunResult json = predict(jsonArguments);
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json object = nlohmann::json::parse(json.out);
  // The size is checked before the loop because operator[] on a const array does no bounds check.
  ASSERT_EQ(object["hours"].size(), 24u);
  for (std::size_t h = 0; h < 24; ++h) {
    const nlohmann::json& hour = object["hours"][h];
    EXPECT_EQ(hour["utc"], report[h].hour);
    // dump() writes the number as the library would print it, so a stored 14.199999 would show
    // here although it rounds to the same figure.
    EXPECT_EQ(hour["muf_mhz"].dump(), report[h].muf) << "hour " << h;
    EXPECT_EQ(hour["mark"], std::string(1, report[h].mark));
    // The stored single, read back, gives the report's figure through the
    // console's own format, and its mark.
    const float muf = hour["muf"].get<float>();
    // The format pads the figure with spaces to its fixed width. They are removed because
    // ReportRow::muf holds none.
    std::string figure = formatUsing("##.#", muf);
    figure.erase(0, figure.find_first_not_of(' '));
    EXPECT_EQ(figure, report[h].muf) << "hour " << h;
    // The mark is '.' exactly when a flag frequency was given and the figure lies below it. With a
    // flag of 14, 13.9 gets '.' and 14.0 gets '*'. Without a flag, flag_mhz is no number and each
    // hour must carry '*'.
    EXPECT_EQ(report[h].mark == '.', object["flag_mhz"].is_number() &&
                                         muf < object["flag_mhz"].get<float>())
        << "hour " << h;
  }
}

// The lambda names each instance after its case, so a failure reads as .../DueNorth instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Predict, SameAsTheDialogue, ::testing::ValuesIn(sameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks one ordinary path in full, then the bearing kinds that have no general direction. JSON
// longitudes are positive to the east, the opposite of what the dialogue takes.
TEST(PredictJson, NamesBothEndsEastPositiveAndTheBearingsKind) {
  const RunResult run = predict({"42.36N,71.06W", "33.9S,18.4E", "--date", "15,3", "--ssn",
                                 "100", "--callsign", "W1AW", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["from"]["label"], "W1AW");
  EXPECT_EQ(j["from"]["lat"], 42.36);
  EXPECT_EQ(j["from"]["lon"], -71.06);
  // Six characters are derived from the coordinates. Longitude -71.06 gives F, 4 and l, latitude
  // 42.36 gives N, 2 and i; a subsquare is 5 minutes of longitude by 2.5 of latitude.
  EXPECT_EQ(j["from"]["locator"], "FN42li");
  EXPECT_EQ(j["to"]["label"], "Receiver");
  EXPECT_EQ(j["to"]["lon"], 18.4);
  EXPECT_EQ(j["to"]["locator"], "JF96ec");
  EXPECT_EQ(j["day"], 15);
  EXPECT_EQ(j["month"], 3);
  EXPECT_EQ(j["sunspot_number"], 100);
  EXPECT_TRUE(j["flag_mhz"].is_null());
  EXPECT_EQ(j["bearing"]["kind"], "general");
  EXPECT_TRUE(j["bearing"]["degrees"].is_number_integer());
  EXPECT_THAT(j["bearing"]["side"].get<std::string>(), ::testing::AnyOf("east", "west"));
  EXPECT_TRUE(j["distance_mi"].is_number_integer());
  // The miles are a whole number, and the kilometres must match that rounded number: 1000 miles
  // allow 1608.84 to 1609.84 km.
  EXPECT_NEAR(j["distance_km"].get<double>(), j["distance_mi"].get<double>() * 1.609344, 0.5);

  // Returns the bearing object for two points on a fixed date and sunspot number, so the calls
  // below differ only in their ends.
  const auto kindOf = [](std::vector<std::string> ends) {
    ends.insert(ends.end(), {"--date", "15,3", "--ssn", "100", "--format", "json"});
    return nlohmann::json::parse(predict(ends).out)["bearing"];
  };
  EXPECT_EQ(kindOf({"10N,20W", "10N,20W"})["kind"], "same_location");
  // Both points share the meridian 20 W. Swapping the ends turns due_north into due_south, which
  // shows that the bearing is taken from the first point.
  EXPECT_EQ(kindOf({"10N,20W", "50N,20W"})["kind"], "due_north");
  EXPECT_EQ(kindOf({"50N,20W", "10N,20W"})["kind"], "due_south");
  // A kind that is a direction by itself carries null in degrees, not 180, so a reader of the JSON
  // must test the kind or the null.
  EXPECT_TRUE(kindOf({"50N,20W", "10N,20W"})["degrees"].is_null());
}

}  // namespace
}  // namespace quorvex

namespace quorvex {
namespace {

// Passes the arguments just as they are, without "predict" and without a printer path, for tests
// in which the first word itself is the subject.
RunResult quorvexWith(std::vector<std::string> arguments, const std::string& input = "") {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  return testing::runQuorvex(input, options);
}

// Counts bytes, not characters, so a character of several bytes makes the check stricter than the
// visible width.
bool everyLineFits80Columns(const std::string& text) {
  for (const std::string& line : e2e::rows(text)) {
    if (line.size() > 80) return false;
  }
  return true;
}

TEST(PredictStreams, HelpAndVersionGoToStandardOutputWithStatus0) {
  const std::vector<std::string> programWords = {"predict", "--help", "--version", "--plain"};
  const std::vector<std::string> predictWords = {"FROM",   "TO",       "--date",   "--ssn",
                                                 "--flux", "--flag",   "--callsign", "--format",
                                                 "--print", "--batch", "--tz", "--plain", "bands",
                                                 "Exit status"};
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"predict", "--help"}, {"predict", "-h"}}) {
    const RunResult run = quorvexWith(arguments);
    EXPECT_EQ(run.status, 0) << arguments.back();
    EXPECT_EQ(run.err, "");
    // A single argument is the program's own help and is searched for the subcommand and general
    // options. Two arguments are predict's help, with its operands and options.
    for (const std::string& word : arguments.size() == 1 ? programWords : predictWords) {
      EXPECT_THAT(run.out, HasSubstr(word));
    }
    EXPECT_TRUE(everyLineFits80Columns(run.out)) << run.out;
  }
  const RunResult version = quorvexWith({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  // The GNU form, which tools that read versions expect on the first line.
  EXPECT_TRUE(std::regex_search(version.out, std::regex(R"(^quorvex \(QUORVEX\) \d+\.\d+\.\d+\n)")))
      << version.out;
  // Asked alone it is answered before the parser; beside another word by it.
  EXPECT_EQ(quorvexWith({"--version", "--plain"}).out, version.out);
  // A version that cannot be written is a failure, said in one line.
  testing::RunOptions full;
  // The word after the script becomes $0, so the program's path reaches the shell without being
  // quoted into the script. On Linux each write to /dev/full fails with "No space left on device".
  full.arguments = {"-c", "\"$0\" --version > /dev/full", testing::programUnderTest()};
  const RunResult failed = testing::runProgram("/bin/sh", "", full);
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.err, "quorvex: standard output: No space left on device\n");
}

// Each entry breaks the grammar in its own way: an unknown word or option, a missing or surplus
// operand, an option without its value, two options that exclude each other, or words in the wrong
// order. Nothing may reach standard output, where a script would take it for a result.
TEST(PredictStreams, AWrongCommandLineIsAUsageLineAndTheReasonWithStatus2) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--frobnicate"},
      {"frobnicate"},
      {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--frob"},
      {"predict", "FN42", "paris", "--date"},
      {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "1", "--flux", "100"},
      {"predict", "FN42", "--date", "15,3", "--ssn", "100"},
      {"predict", "FN42", "paris", "extra", "--date", "15,3", "--ssn", "100"},
      {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "xml"},
      {"predict", "FN42", "paris", "--batch", "-"},
      {"--plain", "predict"},
      // An empty value is a missing one, never the option left out.
      {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--flag", ""},
      {"map", "FN42", "--date", "15,3", "--ssn", "100", "--hour", "", "--format", "csv"},
  };
  for (const auto& arguments : wrong) {
    const RunResult run = quorvexWith(arguments);
    // Joined only to name the failing command in the messages; an empty argument shows up as a
    // double space.
    std::string line;
    for (const std::string& a : arguments) line += a + " ";
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    const std::vector<std::string> rows = e2e::rows(run.err);
    // Stops before rows[0] and rows[1] are read, and also ensures that the reason stays on one
    // line.
    ASSERT_EQ(rows.size(), 2u) << line << "\n" << run.err;
    EXPECT_THAT(rows[0], StartsWith("usage: quorvex")) << line;
    EXPECT_THAT(rows[1], StartsWith("quorvex: ")) << line;
  }
}

// The command line is well formed here and only a value is unacceptable, so the status is 1, not
// the 2 of a usage error, and no usage line comes first.
TEST(PredictStreams, AValueTheDialogueRefusesIsNamedWithStatus1) {
  const RunResult run = predict({"FN42", "paris", "--date", "29,2", "--ssn", "100"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "quorvex: --date \"29,2\": the day must lie in 1 to 28 in February (no leap years: "
            "February always has 28 days)\n");
  // A sign alone is ambiguous, since the dialogue counts west as positive and the JSON counts east
  // as positive. The message therefore offers the same point with letters, reading the minus as
  // west.
  const RunResult bare = predict({"42.36,-71.06", "paris", "--date", "15,3", "--ssn", "100"});
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, "");
  EXPECT_THAT(bare.err, StartsWith("quorvex: FROM \"42.36,-71.06\": numbers without hemisphere"));
  EXPECT_THAT(bare.err, HasSubstr("42.36N,71.06W"));
}

TEST(PredictStreams, DayAndMonthAreWholeNumbersOnTheCommandLine) {
  // The dialogue takes 15.5,3 as it always has; a command line means a day.
  for (const char* date : {"15,2.6", "15.5,3", "1e1,3"}) {
    const RunResult run = predict({"FN42", "paris", "--date", date, "--ssn", "100"});
    EXPECT_EQ(run.status, 1) << date;
    EXPECT_EQ(run.out, "") << date;
    EXPECT_EQ(run.err, "quorvex: --date \"" + std::string(date) +
                           "\": the day and the month are whole numbers; accepted: DAY,MONTH such "
                           "as 15,3, or YYYY-MM-DD\n");
  }
}

// The warning goes to standard error and the report to standard output, so a script that reads the
// report never meets the warning, and the status stays 0.
TEST(PredictStreams, AFluxAbove245WarnsOnStandardErrorAndGoesOn) {
  const RunResult run = predict({"FN42", "paris", "--date", "15,3", "--flux", "300"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quorvex: --flux 300: RESULTS MAY BE INACCURATE FOR FLUX GREATER THAN 245.\n");
  EXPECT_THAT(run.out, HasSubstr("DISTANCE:"));
}

TEST(PredictStreams, AFaultOfTheArithmeticNamesTheCaseWithStatus3) {
  // The conversion of so large a flux overflows the single range.
  const RunResult run = predict({"FN42", "paris", "--date", "15,3", "--flux", "1e15"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  // The message repeats the case's own words as they were typed, without "predict", so the flux
  // stays 1e15.
  EXPECT_EQ(run.err, "quorvex: Overflow in the case FN42 paris --date 15,3 --flux 1e15\n");
}

const std::string batch =
    "# two good cases, one bad, one that faults, one good\n"
    "FN42\tparis  --date=15,3 --ssn 100 --flag 14\n"
    "\n"
    "FN42 atlantis --date 15,3 --ssn 100\n"
    "  42N,71W \"buenos aires\" --date 21,6 --flux 150 --callsign W1AW\n"
    "FN42 paris --date 15,3 --flux 1e15\n"
    "JO62qm15 33.9S,18.4E --date 2026-12-01 --ssn 20\n";

TEST(PredictBatch, RunsEveryGoodLineInOrderAndReportsTheOthersByNumber) {
  const RunResult run = predict({"--batch", "-", "--format", "json"}, batch);
  // A bad line does not stop the batch, but the status tells of it. The overflow, which gives 3 as
  // a single case, leaves the batch at 1 here.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvex: line 4: TO \"atlantis\": no preset destination has this name; the presets:\n"
            "  \"san francisco\", \"rio de janeiro\", \"buenos aires\", \"lima, peru\", hawaii,\n"
            "  japan, \"sydney, australia\", \"calcutta, india\", paris, warsaw, moscow, tunis,\n"
            "  liberia, kenya, pretoria;\n"
            "  neither a callsign, a prefix nor an entity's name of the country file\n"
            "  accepted: latitude and longitude with hemisphere letters, 42.36N,71.06W or\n"
            "  33.9S,18.4E; a Maidenhead locator of 4, 6 or 8 characters, FN42, FN31pr or\n"
            "  JO62qm15;\n"
            "  for TO also a preset destination by name: paris, \"buenos aires\", pretoria;\n"
            "  a callsign or prefix (JA1ABC, F/W1AW, VK2) or a DXCC entity's name (\"south\n"
            "  africa\") of the country file; call:WORD or entity:NAME to say which it is\n"
            "quorvex: line 6: Overflow in the case FN42 paris --date 15,3 --flux 1e15\n");
  const std::vector<std::string> lines = e2e::rows(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["to"]["label"], "to Paris");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["from"]["label"], "W1AW");
  // The case gives eight characters, JO62qm15; the locator in the output has six.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["from"]["locator"], "JO62qm");
}

TEST(PredictBatch, CsvHasOneHeaderAndTheLineNumberOfEachCase) {
  const RunResult run = predict({"--batch", "-", "--format", "csv"}, batch);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> rows = e2e::rows(run.out);
  // The header appears once, then 24 rows for each good case, 73 in all. The cases therefore begin
  // at rows 1, 25 and 49.
  ASSERT_EQ(rows.size(), 1u + 3 * 24);
  EXPECT_THAT(rows[0], StartsWith("case,utc,muf_mhz,mark,now,local_time,"));
  EXPECT_THAT(rows[1], StartsWith("2,0,"));
  EXPECT_THAT(rows[24], StartsWith("2,23,"));
  EXPECT_THAT(rows[25], StartsWith("5,0,"));
  EXPECT_THAT(rows[49], StartsWith("7,0,"));
}

// Runs each good line alone and joins the reports. The form feed stands between reports only: none
// follows the last, and the failed lines leave no empty page.
TEST(PredictBatch, ReportsAreThoseOfSingleCasesSeparatedByFormFeeds) {
  const RunResult run = predict({"--batch", "-"}, batch);
  EXPECT_EQ(run.status, 1);
  const std::string first =
      predict({"FN42", "paris", "--date", "15,3", "--ssn", "100", "--flag", "14"}).out;
  const std::string second = predict({"42N,71W", "buenos aires", "--date", "21,6", "--flux",
                                      "150", "--callsign", "W1AW"})
                                 .out;
  const std::string third =
      predict({"JO62qm15", "33.9S,18.4E", "--date", "2026-12-01", "--ssn", "20"}).out;
  EXPECT_EQ(run.out, first + "\f" + second + "\f" + third);
}

// A reader that takes one byte at a time gets every byte of each format's
// output, and nothing is said but the batch's own.
TEST(PredictBatch, AReaderTakingOneByteAtATimeGetsEveryByte) {
  // Twenty copies hold 60 good cases, which in CSV alone make 1440 hour rows, so a slow reader
  // lags far behind the writer.
  std::string cases;
  for (int n = 0; n < 20; ++n) cases += batch;
  for (const char* format : {"report", "bands", "csv", "json"}) {
    testing::RunOptions whole;
    // The fixed zone keeps the local times, and so the bytes compared, independent of the
    // machine's setting.
    whole.arguments = {"predict", "--batch", "-", "--format", format, "--tz", "UTC"};
    const RunResult expected = testing::runQuorvex(cases, whole);
    ASSERT_EQ(expected.status, 1) << format;
    testing::RunOptions slow = whole;
    slow.readByteAtATime = true;
    const RunResult run = testing::runQuorvex(cases, slow);
    EXPECT_EQ(run.status, 1) << format;
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, so that a failure prints two sizes and not two
    // long outputs.
    EXPECT_TRUE(run.out == expected.out) << format << ": " << run.out.size() << " of " << expected.out.size()
                                         << " bytes";
    EXPECT_EQ(run.err, expected.err) << format;
  }
}

// A missing file and a directory fail at different steps, the opening and the reading, but both
// must end with status 1, one line of reason and nothing on standard output.
TEST(PredictBatch, AFileThatCannotBeReadIsABadValue) {
  e2e::TempDir dir;
  const std::string folder = dir / "cases";
  std::filesystem::create_directory(folder);
  const std::vector<std::pair<std::string, std::string>> unreadable = {
      {"/nonexistent/cases.txt", "/nonexistent/cases.txt: No such file or directory"},
      {folder, "the batch could not be read to its end"},  // opens, fails at the first read
  };
  for (const auto& [file, reason] : unreadable) {
    const RunResult run = predict({"--batch", file});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.out, "") << file;
    EXPECT_EQ(run.err, "quorvex: " + reason + "\n");
  }
}

// The printed copy of the dialogue's answer Y for the case.
std::string dialoguesPrintout(const std::vector<std::string>& typed) {
  e2e::TempDir dir;
  // The path stands for the printer: the program writes the copy to this file. It is read into the
  // result while dir is still in scope.
  const std::string paper = dir / "paper.prn";
  testing::runQuorvex(e2e::typed(typed), {{"QUORVEX_PRINTER", paper}});
  return e2e::readFile(paper);
}

TEST(PredictPrint, SendsTheDialoguesPrintedCopyInEveryFormat) {
  const std::string expected =
      dialoguesPrintout({"W1AW", "9", "42,71", "15,3", "S", "100", "Y", "Y", "14", "D"});
  // Confirms that the dialogue really printed a page; otherwise an empty file could match another
  // empty file below.
  ASSERT_THAT(expected, HasSubstr("\f"));
  // The format governs standard output only. The paper must hold the same bytes for each of the
  // three.
  for (const char* format : {"report", "csv", "json"}) {
    e2e::TempDir dir;
    const std::string paper = dir / "paper.prn";
    const RunResult run = predict({"42N,71W", "paris", "--callsign", "W1AW", "--date", "15,3",
                                   "--ssn", "100", "--flag", "14", "--print", "--format", format},
                                  "", {{"QUORVEX_PRINTER", paper}});
    EXPECT_EQ(run.status, 0) << format << ": " << run.err;
    EXPECT_EQ(e2e::readFile(paper), expected) << format;
  }
}

TEST(PredictPrint, APrinterThatCannotBeOpenedIsTheDialoguesFault) {
  // Relies on the printer path that predict() sets by itself, which does not exist.
  const RunResult run =
      predict({"FN42", "paris", "--date", "15,3", "--ssn", "100", "--print", "--format", "csv"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  const std::string fault = "quorvex: Device unavailable in the case FN42 paris --date 15,3 --ssn 100 --print\n";
  // Only the beginning is compared because more lines follow. The case is named with --print but
  // without --format csv, which is not part of it.
  EXPECT_EQ(run.err.substr(0, fault.size()), fault);
  // Then why: the printer's reason.
  EXPECT_NE(run.err.find("\nquorvex: printer: /nonexistent/printer: No such file or directory\n"),
            std::string::npos)
      << run.err;
}

TEST(PredictPrint, ABatchPrintsEveryCaseOnOnePrinter) {
  const std::string one =
      dialoguesPrintout({"W1AW", "9", "42,71", "15,3", "S", "100", "Y", "Y", "14", "D"});
  e2e::TempDir dir;
  const std::string paper = dir / "paper.prn";
  const std::string line = "42N,71W paris --callsign W1AW --date 15,3 --ssn 100 --flag 14\n";
  const RunResult run = predict({"--batch", "-", "--format", "csv", "--print"}, line + line,
                                {{"QUORVEX_PRINTER", paper}});
  EXPECT_EQ(run.status, 0) << run.err;
  // The second case must continue where the first ended. Opening the printer anew for each case
  // and overwriting the file would leave only one copy.
  EXPECT_EQ(e2e::readFile(paper), one + one);
}

}  // namespace
}  // namespace quorvex
