// The words a user reads from the command line: every refusal and error in
// its exact words, with the case that produces it, so that a changed word
// fails its row; and every example of the help texts and the manual run as
// it is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../sky/fixtures.h"
#include "e2e_support.h"
#include "fixtures.h"
#include "local_server.h"
#include "run_program.h"
#include "settings/environment.h"
#include "solar/stored_table.h"

namespace quorvex {
namespace {

using testing::RunOptions;
using testing::RunResult;

// Put before the refusal in the expected words of the predict rows that end with status 2. The
// status 1 rows carry no usage line, so a refusal that changes its status has to change its words
// as well.
const std::string predictUsage = "usage: quorvex predict [FROM] TO [--date DAY,MONTH] [--ssn N | --flux F] [OPTIONS]\n";
const std::string planUsage =
    "usage: quorvex plan [--from FROM] [FROM] TO... [--presets] [--to-file FILE] [--band BAND] [OPTIONS]\n";
const std::string positionForms =
    "  accepted: latitude and longitude with hemisphere letters, 42.36N,71.06W or\n"
    "  33.9S,18.4E; a Maidenhead locator of 4, 6 or 8 characters, FN42, FN31pr or\n"
    "  JO62qm15\n";
// A word that could be a callsign or a prefix as well.
const std::string entityForms =
    "  accepted: latitude and longitude with hemisphere letters, 42.36N,71.06W or\n"
    "  33.9S,18.4E; a Maidenhead locator of 4, 6 or 8 characters, FN42, FN31pr or\n"
    "  JO62qm15;\n"
    "  a callsign or prefix (JA1ABC, F/W1AW, VK2) or a DXCC entity's name (\"south\n"
    "  africa\") of the country file; call:WORD or entity:NAME to say which it is\n";
// The order counts: the config rows compare this list as one string, so a setting added or moved
// in the program must be added or moved here too.
const std::string settingNames =
    "callsign, station, printer, paper, format, solar.url, solar.ca_file, solar.giro_url, tz, activity, country_file";

// One run of the program and how it must end. The arguments leave out the program's name. Status 2
// stands for a command line that cannot be taken as given, status 1 for a value or a state that
// fails after that.
struct Refusal {
  std::vector<std::string> arguments;
  int status;
  std::string words;  // the whole of standard error; {config} is the settings file
};

// `{config}` in `text` as the settings file's path.
std::string withConfig(std::string text, const std::string& config) {
  const std::string mark = "{config}";
  // The search starts again from the beginning after each replacement, so several marks are all
  // filled in. For the same reason `config` must not contain the mark itself, or the loop would
  // never end.
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), config);
  return text;
}

// A new refusal needs only a new row. The rows run in order against one settings path, so a row
// whose command succeeded in writing a setting could change what the later rows see.
TEST(Messages, EachRefusalInItsExactWords) {
  const Refusal refusals[] = {
      {{"predict"}, 2, predictUsage + "quorvex: FROM and TO are required\n"},
      {{"predict", "FN42"},
       2,
       predictUsage + "quorvex: no home station: give FROM, or set one with \"quorvex config set station FN31pr\"\n"},
      {{"predict", "FN42y", "paris", "--date", "15,3", "--ssn", "100"}, 1,
       "quorvex: FROM \"FN42y\": a locator has 4, 6 or 8 characters\n" + entityForms},
      {{"predict", "YZ42", "paris", "--date", "15,3", "--ssn", "100"}, 1,
       "quorvex: FROM \"YZ42\": not a position;\n  no prefix of the country file begins it\n" + entityForms},
      {{"predict", "91N,71W", "paris", "--date", "15,3", "--ssn", "100"}, 1,
       "quorvex: FROM \"91N,71W\": the latitude must lie in 0 to 90, N or S\n"},
      {{"predict", "FN42", "paris", "--date", "32,3", "--ssn", "100"}, 1,
       "quorvex: --date \"32,3\": the day must lie in 1 to 31 in March\n"},
      {{"predict", "FN42", "paris", "--date", "15,13", "--ssn", "100"}, 1,
       "quorvex: --date \"15,13\": the month must lie in 1 to 12\n"},
      {{"predict", "FN42", "paris", "--date", "2027-02-30", "--ssn", "100"}, 1,
       "quorvex: --date \"2027-02-30\": the day must lie in 1 to 28 in February (no leap years: February always "
       "has 28 days)\n"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--flux", "150"}, 2,
       predictUsage + "quorvex: --ssn and --flux exclude each other: give one\n"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "-5"}, 1,
       "quorvex: --ssn \"-5\": the sunspot number must be 0 or more\n"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--flux", "20"}, 1,
       "quorvex: --flux \"20\": the 10.7-cm flux must be 65 or more\n"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "xml"}, 2,
       predictUsage + "quorvex: --format: the format is report, bands, csv, json or words, not xml\n"},
      {{"predict", "FN42", "paris", "--date", "15,3"}, 1,
       "quorvex: there is no solar table yet; run `quorvex solar update` to fetch the forecast, or give --ssn N or "
       "--flux F\n"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--tz", "Mars/Base"}, 1,
       "quorvex: --tz \"Mars/Base\": not a time zone of the tz database; accepted: Area/City, such as "
       "America/New_York or Europe/London\n"},
      {{"predict", "--batch", "/nonexistent/cases.txt"}, 1, "quorvex: /nonexistent/cases.txt: No such file or directory\n"},
      {{"predict", "FN42", "paris", "--batch", "-"}, 2,
       predictUsage + "quorvex: with --batch the cases' words go on the lines of -\n"},
      {{"predict", "--nosuch"}, 2, predictUsage + "quorvex: The following argument was not expected: --nosuch\n"},
      {{"plan", "FN42", "--sort", "--ssn", "100", "--date", "15,3"}, 2,
       planUsage + "quorvex: --sort needs --band: it orders by the band's open hours\n"},
      {{"plan", "FN42", "paris", "--band", "19m", "--ssn", "100", "--date", "15,3"}, 2,
       planUsage + "quorvex: --band: \"19m\" is not a band; accepted: 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m\n"},
      {{"plan", "FN42", "paris", "--format", "xml", "--ssn", "100", "--date", "15,3"}, 2,
       planUsage + "quorvex: --format: the format is text, csv, json or words, not xml\n"},
      {{"plan", "FN42", "--ssn", "100", "--date", "15,3"}, 1,
       "quorvex: no destination: give TO, --presets or --to-file FILE\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "xml"}, 2,
       "quorvex map: --format xml is not one of terminal, png, svg, csv, words, geojson, geotiff\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--output", "muf.xyz"}, 2,
       "quorvex map: cannot tell the format from the name muf.xyz; give --format png, svg, csv, geojson or geotiff\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "terminal", "--output", "x.png"}, 2,
       "quorvex map: the terminal map is not written to a file; give --format png, svg, csv, geojson or geotiff "
       "with --output\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--hours", "5"}, 2,
       "quorvex map: --hours takes only \"all\" (the day on one sheet); give --hour H for one hour\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--projection", "mercator"}, 2,
       "quorvex map: --projection mercator is not one of azimuthal, plate-carree\n"},
      {{"map", "FN42", "--date", "15,3", "--ssn", "100", "--grid", "3"}, 2,
       "quorvex map: --grid must be 2, 1 or 0.5 degrees\n"},
      {{"solar", "show", "--month", "2027-13"}, 2,
       "usage: quorvex solar (update | show [--month YYYY-MM])\n"
       "quorvex: --month: a month is YYYY-MM, such as 2027-03, not 2027-13\n"},
      {{"config", "set", "nosuchkey", "x"}, 1, "quorvex: nosuchkey: not a setting; settings: " + settingNames + "\n"},
      {{"config", "unset", "nosuch"}, 1,
       "quorvex: nosuch: not a setting, nor a key in {config}; settings: " + settingNames + "\n"},
      {{"config", "set", "station", "ZZZZ"}, 1,
       "quorvex: station: \"ZZZZ\": not a position; accepted: latitude and longitude with hemisphere letters, "
       "42.36N,71.06W or 33.9S,18.4E; a Maidenhead locator of 4, 6 or 8 characters, FN42, FN31pr or JO62qm15\n"},
      {{"config", "set", "solar.url", "ftp://x"}, 1,
       "quorvex: solar.url: \"ftp://x\" is not an http or https address; accepted: an address http://HOST[/PATH] "
       "or https://HOST[/PATH]\n"},
      {{"bogus"}, 2,
       "usage: quorvex [--help] [--version] [--plain] [COMMAND [ARGS]]\n"
       "quorvex: \"bogus\" is not a command (the commands: predict, plan, map, solar, config, entities)\n"},
  };
  // The folder is new and no settings file is written into it, which the row for predict with FROM
  // alone relies on: with a station set, the words would not be about a missing home station.
  e2e::TempDir folder;
  const std::string config = folder / "config.toml";
  for (const Refusal& r : refusals) {
    // This joined text is only for the failure message. The program gets the words as a vector, so
    // nothing here needs quoting for a shell.
    std::string command;
    for (const std::string& word : r.arguments) command += " " + word;
    RunOptions options;
    options.arguments = r.arguments;
    // The settings path given here is the one put in place of {config} below, so the two must stay
    // the same variable. The printer points at a path that does not exist, so no row depends on a
    // device of the machine.
    options.environment = {{"QUORVEX_CONFIG", config}, {"TZ", "UTC"}, {"QUORVEX_PRINTER", "/nonexistent/printer"}};
    const RunResult run = testing::runQuorvex("", options);
    EXPECT_EQ(run.status, r.status) << command;
    // The whole of standard error is compared, not a part of it, so an extra warning or a missing
    // line end fails the row too. Being an EXPECT, it lets the remaining rows run after a failure.
    EXPECT_EQ(run.err, withConfig(r.words, config)) << command;
  }
}

// The program without its data beside it (nor installed): the map says
// where it looked.
TEST(Messages, TheMissingCoastlineDataSaysWhereItWasLookedFor) {
  e2e::TempDir folder;
  std::filesystem::create_directory(folder / "bin");
  // Copied, where the examples test below makes a symbolic link: the program's own file then
  // really lies in this folder's bin, and no link leads back to the build's folder and the data
  // there.
  std::filesystem::copy_file(testing::programUnderTest(), folder / "bin/quorvex");
  RunOptions options;
  options.arguments = {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "svg"};
  options.environment = {{"QUORVEX_CONFIG", "/dev/null"}};
  const RunResult run = testing::runProgram(folder / "bin/quorvex", "", options);
  // A success means the data was found in some place outside this folder, so there is no message
  // to check.
  if (run.status == 0) GTEST_SKIP() << "the data is installed on this machine";
  EXPECT_EQ(run.status, 1);
  // Two places follow from where the program lies: share/quorvex beside its bin folder, and
  // share/quorvex inside it. The blank at the end demands that the list goes on after these two.
  const std::string looked = "quorvex map: the coastline data (coastlines.txt) is not installed; looked in " +
                             (folder / "share/quorvex") + " " + (folder / "bin/share/quorvex") + " ";
  // Only the beginning is compared, since the places named after it are not fixed by this test. An
  // output shorter than expected does no harm: substr from 0 gives what there is, and the
  // comparison fails.
  EXPECT_EQ(run.err.substr(0, looked.size()), looked) << run.err;
  EXPECT_EQ(run.out, "");
}

// Each variable a help text names is one the program reads, so that a
// user who sets it as written is heard.
TEST(Messages, TheHelpTextsNameOnlyVariablesTheProgramReads) {
  namespace variable = settings::variable;
  // The names come from the settings' own constants, so a renamed variable is followed here
  // without an edit. A variable newly named in a help text must be added to this set, or its row
  // fails.
  const std::set<std::string, std::less<>> read = {
      std::string(variable::config),     std::string(variable::printer),      std::string(variable::paper),
      std::string(variable::solarUrl),   std::string(variable::solarCaFile),  std::string(variable::solarGiroUrl),
      std::string(variable::today),      std::string(variable::plain),        std::string(variable::scrollback),
      std::string(variable::configHome), std::string(variable::cacheHome),    std::string(variable::noColour),
      std::string(variable::colourTerminal)};
  // A word in capitals with an underscore, as every variable's name is.
  const std::regex named("\\b([A-Z][A-Z0-9]*_[A-Z0-9_]+|COLORTERM)\\b");
  // Counts the names found over all the help texts. Without it the test would pass having checked
  // nothing, should the pattern stop matching.
  std::size_t names = 0;
  // The first, empty entry is the program's own help: its arguments become just --help. The push
  // below also makes sure that arguments[0], used in the messages, exists for that entry.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {}, {"predict"}, {"plan"}, {"map"}, {"solar"}, {"solar", "update"}, {"solar", "show"}, {"config"},
           {"config", "set"}}) {
    RunOptions help;
    help.arguments = command;
    help.arguments.push_back("--help");
    const RunResult run = testing::runQuorvex("", help);
    ASSERT_EQ(run.status, 0) << help.arguments[0];
    // The iterator points into run.out and into the pattern, so both must outlive the loop.
    // YYYY-MM in a help text is passed over, having no underscore, while QUORVEX_TODAY is taken;
    // COLORTERM has no underscore either and is spelled out in the pattern.
    for (auto m = std::sregex_iterator(run.out.begin(), run.out.end(), named); m != std::sregex_iterator(); ++m) {
      ++names;
      EXPECT_EQ(read.count((*m)[1].str()), 1u) << (*m)[1] << " in the help of quorvex " << help.arguments[0];
    }
  }
  EXPECT_GT(names, 0u);
}

// The example lines of a text: "  quorvex ..." under "Examples:" in a help
// text, "quorvex ..." between .nf and .fi in the manual (its "\-" read as
// "-").
std::vector<std::string> helpExamples(const std::string& help) {
  std::vector<std::string> examples;
  // The heading must stand on a line of its own. A help text without it gives an empty list and no
  // failure here; the caller checks that the texts together gave some.
  const std::size_t start = help.find("\nExamples:\n");
  if (start == std::string::npos) return examples;
  for (const std::string& line : e2e::rows(help.substr(start + 1))) {
    // rfind from position 0 tests the beginning of the line only. Exactly two blanks are expected
    // and then cut, so "  quorvex map" gives "quorvex map". An example carried over to a second
    // line would lose that part.
    if (line.rfind("  quorvex ", 0) == 0) examples.push_back(line.substr(2));
  }
  return examples;
}
std::vector<std::string> manualExamples() {
  // If the manual cannot be opened, the loop does not run and the list is empty, which the caller
  // notices because the examples do not grow.
  std::ifstream manual(QUORVEX_SOURCE_DIR "/doc/quorvex.1");
  std::vector<std::string> examples;
  bool unfilled = false;
  for (std::string line; std::getline(manual, line);) {
    if (line == ".nf") unfilled = true;
    if (line == ".fi") unfilled = false;
    if (unfilled && line.rfind("quorvex ", 0) == 0) {
      // The pattern is a backslash followed by a hyphen, so "\-\-hours" becomes "--hours". Other
      // escapes of the manual's markup would reach the shell as they stand.
      examples.push_back(std::regex_replace(line, std::regex("\\\\-"), "-"));
    }
  }
  return examples;
}

// Each runs as written by a shell in a folder with the files the examples
// name (a batch, a destinations file), the kept solar table, today pinned,
// and the solar servers on 127.0.0.1 for the update.
TEST(Examples, EveryExampleOfTheHelpTextsAndTheManualRunsAsWritten) {
  e2e::TempDir folder;
  solar::testing::ScratchFolder served;
  for (const char* name : {"predicted-solar-cycle.json", "observed-solar-cycle-indices.json"}) {
    // The file's first letter chooses its content: predicted for the name in p, observed for the
    // one in o. The folders under the served root are the paths of the addresses the program asks
    // for.
    solar::testing::writeFile(served.path() / "json/solar-cycle" / name,
                              name[0] == 'p' ? solar::fixtures::predicted : solar::fixtures::observed);
  }
  solar::testing::writeFile(served.path() / "products/noaa-planetary-k-index.json", sky::fixtures::kpRows);
  solar::testing::writeFile(served.path() / "json/f107_cm_flux.json", sky::fixtures::flux);
  solar::testing::writeFile(served.path() / "api/essn.json", sky::fixtures::essn);
  solar::testing::writeFile(served.path() / "api/stations.json", sky::fixtures::stations);
  // Must live until the last example has run, since its address goes into the environment below,
  // for the solar and the ionosonde address alike.
  const solar::testing::LocalServer server(served.path());
  const auto download = solar::checkDownload(solar::fixtures::predicted, solar::fixtures::observed,
                                             std::chrono::system_clock::now(), server.url());
  // The program's cache folder under XDG_CACHE_HOME, set below. With the table kept there,
  // examples that give neither --ssn nor --flux have a forecast to read.
  solar::testing::writeFile(folder / "cache/quorvex/solar-table.json", download.fileText);
  solar::testing::writeFile(folder / "cases.txt", "FN42 paris --date 15,3 --ssn 100\nFN42 JO62 --date 1,12 --ssn 20\n");
  solar::testing::writeFile(folder / "contest.txt", "paris\nJO62\n33.9S,18.4E\n");
  std::filesystem::create_directory(folder / "bin");
  // With this folder first in PATH, the bare word quorvex in an example runs the program under
  // test, not one installed on the machine.
  std::filesystem::create_symlink(testing::programUnderTest(), folder / "bin/quorvex");
  const std::map<std::string, std::string> environment = {
      {"XDG_CACHE_HOME", folder / "cache"},
      {"QUORVEX_TODAY", "2027-03-15"},
      {"QUORVEX_SOLAR_URL", server.url()},
      {"QUORVEX_SOLAR_GIRO_URL", server.url()},
      {"QUORVEX_PRINTER", folder / "printed.prn"},
      {"TZ", "UTC"},
      {"PATH", (folder / "bin") + ":/usr/bin:/bin"},
  };

  std::vector<std::string> examples;
  for (const char* command : {"predict", "plan", "map", "solar", "config"}) {
    RunOptions help;
    help.arguments = {command, "--help"};
    const RunResult run = testing::runQuorvex("", help);
    ASSERT_EQ(run.status, 0) << command;
    for (const std::string& example : helpExamples(run.out)) examples.push_back(example);
  }
  // Also the border between the two sources: an index below it is an example of a help text, one
  // from it on an example of the manual, and the failure message says which.
  const std::size_t fromHelp = examples.size();
  EXPECT_GT(fromHelp, 0u);
  for (const std::string& example : manualExamples()) examples.push_back(example);
  EXPECT_GT(examples.size(), fromHelp);
  for (std::size_t i = 0; i < examples.size(); ++i) {
    RunOptions shell;
    // The quotes keep a folder name with blanks whole, and && makes a failed cd fail the example.
    // The example itself is not quoted, so the shell reads its quotes, pipes and redirections as a
    // user's would.
    shell.arguments = {"-c", "cd '" + (folder / "") + "' && " + examples[i]};
    // A copy for each example, so that the settings path added next does not stay in the shared
    // map.
    shell.environment = environment;
    // A settings file of its own: an example's settings never reach another's run.
    shell.environment["QUORVEX_CONFIG"] = folder / ("config-" + std::to_string(i) + ".toml");
    // The exit status is the only check; what an example prints is not compared. Files that one
    // example writes stay in the folder for those after it.
    const RunResult run = testing::runProgram("/bin/sh", "", shell);
    EXPECT_EQ(run.status, 0) << (i < fromHelp ? "--help: " : "the manual: ") << examples[i] << "\n" << run.err;
  }
}

}  // namespace
}  // namespace quorvex
