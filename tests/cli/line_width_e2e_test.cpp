// Every text face within 80 columns, whole: the band table, plan, solar
// show, config show and the help of every command, over cases with the
// longest zone names, labels and values, and the model's limit lines.
// (The terminal map's header at 80 columns is held in terminal_view_test.)
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "local_server.h"
#include "run_program.h"
#include "solar/stored_table.h"

namespace quorvex {
namespace {

// Display columns: every character the faces write is one column wide.
std::size_t columnsOf(const std::string& line) {
  std::size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// `labelColumns`: plan's row labels may be cut to their column (its key gives them whole).
void expectEveryLineWithin80(const std::string& what, const testing::RunResult& run, std::size_t labelColumns = 0) {
  SCOPED_TRACE(what);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(columnsOf(line), 80u) << line;
    const std::size_t cut = line.find("\xe2\x80\xa6");
    EXPECT_TRUE(cut == std::string::npos || columnsOf(line.substr(0, cut)) < labelColumns) << "cut: " << line;
  }
}

// A scratch home with a kept solar table and a settings file of long values.
class Scratch {
 public:
  Scratch() {
    const std::string path = folder_.path().string();
    const auto download = solar::checkDownload(solar::fixtures::predicted, solar::fixtures::observed,
                                               std::chrono::system_clock::now(), "http://127.0.0.1/");
    solar::testing::writeFile(path + "/cache/quorvex/solar-table.json", download.fileText);
    settings_ = path + "/config.toml";
    std::ofstream(settings_) << "station = \"FN31pr\"\ncallsign = \"VP2V/W1ABCD\"\n"
                                "solar.url = \"https://services.swpc.noaa.gov/json/solar-cycle\"\n";
    environment_ = {{"XDG_CACHE_HOME", path + "/cache"}, {"QUORVEX_CONFIG", settings_}, {"QUORVEX_TODAY", "2027-01-04"}};
  }
  testing::RunResult run(std::vector<std::string> arguments) const {
    testing::RunOptions options;
    options.arguments = std::move(arguments);
    options.environment = environment_;
    return testing::runQuorvex("", options);
  }

 private:
  solar::testing::ScratchFolder folder_;
  std::string settings_;
  std::map<std::string, std::string> environment_;
};

const char* const zones[] = {"America/Los_Angeles", "America/Argentina/ComodRivadavia", "America/New_York",
                             "Europe/London", "America/Chicago", "Asia/Kolkata"};

TEST(LineWidth, TheBandTableAndPlanWithTheLongestZonesLabelsAndValues) {
  const Scratch scratch;
  for (const char* zone : zones) {
    // Both limit lines (3,945 km), the far end's sun on other days (Japan), a
    // long callsign; the flux given and from the kept table.
    for (const char* to : {"paris", "18.96N,40.56W", "japan", "33.8688S,151.2093E"}) {
      for (const std::vector<std::string>& activity :
           {std::vector<std::string>{"--flux", "138.5"}, std::vector<std::string>{}}) {
        std::vector<std::string> arguments{"predict", "FN31pr", to, "--date", "2027-01-15", "--format", "bands",
                                           "--plain", "--tz", zone, "--callsign", "VP2V/W1ABCD"};
        arguments.insert(arguments.end(), activity.begin(), activity.end());
        expectEveryLineWithin80(std::string(zone) + " to " + to, scratch.run(arguments));
      }
    }
    for (const std::vector<std::string>& band : {std::vector<std::string>{}, std::vector<std::string>{"--band", "20m"}}) {
      std::vector<std::string> arguments{"plan", "FN31pr", "--presets", "33.8688S,151.2093E", "--date", "2027-01-15",
                                         "--plain", "--tz", zone};
      arguments.insert(arguments.end(), band.begin(), band.end());
      expectEveryLineWithin80(std::string("plan ") + zone, scratch.run(arguments), 7);
    }
  }
}

TEST(LineWidth, SolarShowConfigShowAndTheHelpOfEveryCommand) {
  const Scratch scratch;
  expectEveryLineWithin80("solar show", scratch.run({"solar", "show", "--month", "2026-07"}));
  expectEveryLineWithin80("config show", scratch.run({"config", "show"}));
  const std::vector<std::vector<std::string>> commands = {
      {},         {"predict"}, {"plan"},          {"map"},           {"solar"},          {"solar", "show"},
      {"solar", "update"}, {"config"}, {"config", "path"}, {"config", "show"}, {"config", "set"}, {"config", "unset"}};
  for (std::vector<std::string> command : commands) {
    std::string what = "--help of quorvex";
    for (const std::string& word : command) what += " " + word;
    command.push_back("--help");
    expectEveryLineWithin80(what, scratch.run(command));
  }
}

}  // namespace
}  // namespace quorvex
