// Destinations of the country file through the real program: what a word
// was taken as in every output, another copy of the file named by the
// setting or the variable, the file read only by a word that needs it, and
// the labels of the ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::RunResult;

// Runs the program with fixed surroundings, so that no result hangs on the machine's clock, zone
// or settings. The defaults are put in with emplace, which leaves a key alone if it is there
// already: a test that passes its own QUORVEX_CONFIG keeps it, and one that passes none gets
// /dev/null.
RunResult quorvex(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  options.environment = std::move(environment);
  options.environment.emplace("QUORVEX_TODAY", "2027-01-15T21:00");
  options.environment.emplace("TZ", "America/New_York");
  options.environment.emplace("QUORVEX_CONFIG", "/dev/null");
  return testing::runQuorvex("", options);
}

// A settings file of the station (and what else is given) in a folder of the test's.
class WithSettings {
 public:
  // The folder member is built before this body runs, so path() can be used here. The stream is a
  // temporary, closed at the end of the statement, so the text is on disk before a program is
  // started on it.
  explicit WithSettings(const std::string& text) { std::ofstream(path()) << text; }
  std::string path() const { return dir_ / "config.toml"; }
  // Writes beside config.toml and gives back the full path, for a setting or a variable to name.
  std::string file(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

 private:
  e2e::TempDir dir_;
};

TEST(EntityOutputs, TheBandTableSaysWhatTheCallWasTakenAs) {
  const WithSettings settings("station = \"FN31pr\"\n");
  const RunResult run =
      quorvex({"predict", "JA1ABC", "--format", "bands", "--ssn", "100"}, {{"QUORVEX_CONFIG", settings.path()}});
  ASSERT_EQ(run.status, 0) << run.err;
  // One match over both lines pins that the destination's line comes straight after the heading.
  // The locator agrees with the position: 36.40N 138.38E lies in square PM96, subsquare ej.
  EXPECT_THAT(run.out, StartsWith("Bands open hour by hour: Transmitter (FN31pr) to JA1ABC (PM96ej)\n"
                                  "JA1ABC \u2192 Japan (JA), CQ 25, ITU 45, AS, 36.40N 138.38E\n"));
}

TEST(EntityOutputs, CsvAndJsonCarryEachEndsEntity) {
  // The destination is typed in small letters and is longer than the prefix: vk2 has to come out
  // as Australia under VK.
  const RunResult json = quorvex({"predict", "W1AW", "vk2", "--format", "json", "--ssn", "100"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["from"]["entity"], "United States of America");
  EXPECT_EQ(j["from"]["label"], "W1AW");
  EXPECT_EQ(j["to"]["entity"], "Australia");
  EXPECT_EQ(j["to"]["prefix"], "VK");
  EXPECT_EQ(j["to"]["cq_zone"], 30);
  EXPECT_EQ(j["to"]["itu_zone"], 59);
  EXPECT_EQ(j["to"]["continent"], "OC");
  // Row 0 is the header, so row 1 is the first hour. The six commas before the quoted name enclose
  // five empty fields, as many as the name, prefix, two zones and continent that follow: FN42 is a
  // locator and brings no entity.
  const RunResult csv = quorvex({"predict", "FN42", "entity:juan de nova, europa", "--format", "csv", "--ssn", "100"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // A name with a comma is quoted.
  EXPECT_THAT(e2e::rows(csv.out)[1], ::testing::HasSubstr(",,,,,,\"Juan de Nova, Europa\",FT/j,39,53,AF,"));
}

TEST(EntityOutputs, PlansKeySaysWhatEachWordWasTakenAs) {
  const RunResult run = quorvex({"plan", "FN42", "JA1ABC", "south africa", "paris", "--ssn", "100"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The leading line break ties the match to the start of a line, and the eight blanks set the
  // text under the column where the row above, such as the one for ZS, begins its label.
  EXPECT_THAT(run.out, HasSubstr("\n        JA1ABC \u2192 Japan (JA), CQ 25, ITU 45, AS, 36.40N 138.38E\n"));
  EXPECT_THAT(run.out, HasSubstr("\nZS      south africa (KG10hw): "));
  EXPECT_THAT(run.out, HasSubstr("\n        south africa \u2192 South Africa (ZS), CQ 38, ITU 57, AF, 29.07S 22.63E\n"));
}

TEST(PlanEntities, RanksTheDxccEntitiesByABand) {
  const RunResult run = quorvex({"plan", "FN31pr", "--entities", "--band", "10m", "--sort", "--top", "20", "--ssn", "100"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The key's lines of the 20 written: the most open first.
  const std::regex keyLine(R"(, (\d+) h open$)");
  std::vector<int> open;
  // Lines without the ending "h open" are passed over, so the hours are gathered in the order the
  // key is written.
  for (const std::string& line : e2e::rows(run.out)) {
    std::smatch m;
    if (std::regex_search(line, m, keyLine)) open.push_back(std::stoi(m[1]));
  }
  // Stops here on a wrong count, since front() below must not be called on an empty vector.
  ASSERT_EQ(open.size(), 20u) << run.out;
  // Read from the back the hours must not fall, so from the front they must not rise. Ties pass:
  // 12, 12, 9 is in order.
  EXPECT_TRUE(std::is_sorted(open.rbegin(), open.rend())) << run.out;
  // Twenty zeros would count as sorted too; this rules them out.
  EXPECT_GT(open.front(), 0);
}

TEST(PlanEntities, EveryEntityOnceAndTheFilters) {
  struct Row {
    std::vector<std::string> options;
    std::size_t destinations;
  };
  const Row rows[] = {
      {{"--entities"}, 340},
      {{"--all-entities"}, 346},
      {{"--entities", "--top", "7"}, 7},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = {"plan", "FN42", "--format", "json", "--ssn", "100"};
    // The row's options go last, after the arguments shared by the three runs.
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const RunResult run = quorvex(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["destinations"].size(), row.destinations) << row.options.back();
    // A set drops repeats, so its size equals the number of destinations only if no entity name
    // comes twice.
    std::set<std::string> names;
    for (const auto& d : j["destinations"]) names.insert(d["to"]["entity"].get<std::string>());
    EXPECT_EQ(names.size(), row.destinations);
  }
  const RunResult oceania = quorvex({"plan", "FN42", "--entities", "--continent", "oc", "--cq-zone", "32", "--format",
                                     "json", "--ssn", "100"});
  ASSERT_EQ(oceania.status, 0) << oceania.err;
  const nlohmann::json j = nlohmann::json::parse(oceania.out);
  // Without this an empty list would pass, as the loop below would check nothing.
  EXPECT_FALSE(j["destinations"].empty());
  for (const auto& d : j["destinations"]) {
    EXPECT_EQ(d["to"]["continent"], "OC");
    EXPECT_EQ(d["to"]["cq_zone"], 32);
  }
  const RunResult csv = quorvex({"plan", "FN42", "--entities", "--format", "csv", "--ssn", "100"});
  // One header and 24 hourly rows for each of the 340 entities: 8161 rows.
  EXPECT_EQ(e2e::rows(csv.out).size(), 1 + 340 * 24u);
}

TEST(PlanEntities, RefusesFiltersWithoutEntitiesAndUnknownValues) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  };
  // Status 2 is for arguments refused in themselves, such as zone 41 or continent XX. The last
  // row's values are both valid but no entity has the two together, which gives status 1.
  const Row rows[] = {
      {{"plan", "FN42", "paris", "--cq-zone", "5"}, 2, "--continent and --cq-zone choose among --entities"},
      {{"plan", "FN42", "--entities", "--continent", "XX"}, 2, "the continent is AF, AN, AS, EU, NA, OC or SA"},
      {{"plan", "FN42", "--entities", "--cq-zone", "41"}, 2, "--cq-zone"},
      {{"plan", "FN42", "--entities", "--continent", "an", "--cq-zone", "5"}, 1, "no entity of the country file"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = row.arguments;
    arguments.push_back("--ssn");
    arguments.push_back("100");
    const RunResult run = quorvex(arguments);
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_THAT(run.err, HasSubstr(row.says));
    // A refused run leaves standard output empty, so a pipe gets no partial table.
    EXPECT_EQ(run.out, "");
  }
}

TEST(EntitiesListing, NamesTheFileAndListsEachEntityOnce) {
  const RunResult all = quorvex({"entities"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> rows = e2e::rows(all.out);
  // The path, date and count are those of the installed country file. Another edition of it would
  // change this line, and may change the counts of 340 and 346 and the positions expected
  // elsewhere in these tests.
  EXPECT_EQ(rows[0], "Country file /usr/share/hamradio-files/cty.dat of 2023-05-02: 340 entities");
  EXPECT_EQ(rows.size(), 2 + 340u);
  EXPECT_THAT(all.out, HasSubstr("\nJA      Japan                      25  45  AS   36.40N 138.38E\n"));
  EXPECT_THAT(all.out, HasSubstr("\nG       England                    14  27  EU   52.77N   1.47W\n"));
  EXPECT_THAT(all.out, Not(HasSubstr("Sicily")));
  EXPECT_THAT(quorvex({"entities", "--all-entities"}).out, HasSubstr("\n*IT9    Sicily  "));
  const RunResult oceania = quorvex({"entities", "--continent", "oc", "--cq-zone", "32"});
  ASSERT_EQ(oceania.status, 0) << oceania.err;
  // Starts at 2 to pass the two lines above the entities, the same two as in the count of 2 + 340.
  for (std::size_t i = 2; i < e2e::rows(oceania.out).size(); ++i) {
    // The blanks on both sides keep the match to the zone column: a latitude such as 32.40N has no
    // blank after its 32.
    EXPECT_THAT(e2e::rows(oceania.out)[i], HasSubstr(" 32  ")) << oceania.out;
    EXPECT_THAT(e2e::rows(oceania.out)[i], HasSubstr("  OC  ")) << oceania.out;
  }
  // The listing cannot do without the file, so a missing one is a failure with status 1, while the
  // zone 0 below is a wrong argument with status 2.
  const RunResult missing = quorvex({"entities"}, {{"QUORVEX_COUNTRY_FILE", "/nonexistent/cty.dat"}});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_THAT(missing.err, HasSubstr("/nonexistent/cty.dat"));
  EXPECT_EQ(quorvex({"entities", "--cq-zone", "0"}).status, 2);
}

// A small file of the test's own, with each kind of override.
constexpr const char* ownFile =
    "Testland:                 14:  27:  EU:   10.00:    20.00:     1.0:  XT:\n"
    "    XT,=XT1OVR(3)[7]<-5.5/-30.25>{AF}~-2.0~,=VER20270101;\n";

TEST(CountryFileCopies, TheSettingOrTheVariableNamesAnother) {
  // Begins empty because the copy's path is known only once the folder exists. Opening config.toml
  // again below truncates it and writes the setting.
  const WithSettings settings("");
  const std::string own = settings.file("own.dat", ownFile);
  std::ofstream(settings.path()) << "country_file = \"" << own << "\"\n";
  // The same checks run for both ways of naming the copy. In the second, the helper's /dev/null
  // stands in for settings, so the variable alone does it.
  for (const auto& environment : std::vector<std::map<std::string, std::string>>{
           {{"QUORVEX_CONFIG", settings.path()}}, {{"QUORVEX_COUNTRY_FILE", own}}}) {
    const RunResult json = quorvex({"predict", "FN42", "XT1OVR", "--format", "json", "--ssn", "100"}, environment);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    // The name comes from the entity, the rest from the overrides on its exact callsign: (3)
    // replaces CQ zone 14, [7] ITU zone 27, {AF} the continent EU, and the angle brackets the
    // position.
    EXPECT_EQ(j["to"]["entity"], "Testland");
    EXPECT_EQ(j["to"]["cq_zone"], 3);
    EXPECT_EQ(j["to"]["itu_zone"], 7);
    EXPECT_EQ(j["to"]["continent"], "AF");
    // Exact comparison holds because 5.5 and 30.25 have exact binary forms.
    EXPECT_EQ(j["to"]["lat"], -5.5);
    EXPECT_EQ(j["to"]["lon"], 30.25);  // the file's west-positive -30.25
    // The date is read from the entry =VER20270101 in the copy.
    const RunResult version = quorvex({"--version"}, environment);
    EXPECT_THAT(version.out, HasSubstr("\ncountry file: " + own + ", of 2027-01-01\n"));
    // The copy replaces the usual file and is not added to it: it knows only XT, so a Japanese
    // call finds no prefix.
    EXPECT_THAT(quorvex({"predict", "FN42", "JA1ABC", "--ssn", "100"}, environment).err,
                HasSubstr("no prefix of the country file begins it"));
  }
}

TEST(CountryFileCopies, AFileThatCannotBeReadIsNamedOnlyWhenAWordNeedsIt) {
  const std::map<std::string, std::string> missing = {{"QUORVEX_COUNTRY_FILE", "/nonexistent/cty.dat"}};
  // A place name, locators and the presets are resolved without the country file, so these two
  // runs succeed though it is missing.
  EXPECT_EQ(quorvex({"predict", "FN42", "paris", "--ssn", "100"}, missing).status, 0);
  EXPECT_EQ(quorvex({"plan", "FN42", "JN19", "--presets", "--ssn", "100"}, missing).status, 0);
  const RunResult needed = quorvex({"predict", "FN42", "JA1ABC", "--ssn", "100"}, missing);
  EXPECT_EQ(needed.status, 1);
  EXPECT_THAT(needed.err, HasSubstr("the country file /nonexistent/cty.dat: No such file or directory"));
  // Here the failure is part of the answer: it is written on standard output, in the place of the
  // file's name and date.
  EXPECT_THAT(quorvex({"--version"}, missing).out,
              HasSubstr("\ncountry file: the country file /nonexistent/cty.dat: No such file or directory\n"));
}

// The settings' callsign names the settings' station only; a callsign
// given on the command line names FROM, whatever it is.
TEST(EndLabels, TheSettingsCallsignNamesTheSettingsStationOnly) {
  const WithSettings settings("station = \"FN42\"\ncallsign = \"W1AW\"\n");
  const std::map<std::string, std::string> environment = {{"QUORVEX_CONFIG", settings.path()}};
  struct Row {
    std::vector<std::string> arguments;
    const char* heading;
  };
  // With one word, predict takes it as TO and the settings' station as FROM, hence W1AW. A FROM
  // given as a locator is called Transmitter unless --callsign names it, and one given as a call
  // keeps that call. A four-character locator is shown with its middle subsquare, FN42 as FN42mm,
  // and JO62qm15 is shortened to six characters.
  const Row rows[] = {
      {{"predict", "paris"}, "Bands open hour by hour: W1AW (FN42mm) to Paris (JN19aa)\n"},
      {{"predict", "JO62qm15", "paris"}, "Bands open hour by hour: Transmitter (JO62qm) to Paris (JN19aa)\n"},
      {{"predict", "JO62qm15", "paris", "--callsign", "DL1ABC"},
       "Bands open hour by hour: DL1ABC (JO62qm) to Paris (JN19aa)\n"},
      {{"predict", "JA1ABC", "VK2"}, "Bands open hour by hour: JA1ABC (PM96ej) to Australia (PG66dh)\n"},
      {{"plan", "--from", "JO62", "paris", "--band", "20m"}, "20 m by the hour from Transmitter (JO62mm)\n"},
      {{"plan", "paris", "--band", "20m"}, "20 m by the hour from W1AW (FN42mm)\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = row.arguments;
    for (const char* word : {"--ssn", "100"}) arguments.push_back(word);
    // Only predict is asked for the band table here; the headings expected of plan are those it
    // writes without a format.
    if (arguments.front() == "predict") {
      arguments.push_back("--format");
      arguments.push_back("bands");
    }
    const RunResult run = quorvex(arguments, environment);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith(row.heading));
  }
}

}  // namespace
}  // namespace quorvex
