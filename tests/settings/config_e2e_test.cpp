// quorvex config through the real program: the path, the listing with its
// sources, changes of the file, and a faulty file that can still be mended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::RunResult;

class Config : public ::testing::Test {
 protected:
  std::string file() const { return dir_ / "config.toml"; }

  // The program with QUORVEX_CONFIG naming the test's file, and none of the
  // variables of settings that the test's own environment may hold.
  RunResult config(std::vector<std::string> arguments,
                   std::map<std::string, std::string> environment = {}) {
    testing::RunOptions options;
    arguments.insert(arguments.begin(), "config");
    options.arguments = std::move(arguments);
    options.environment = {{"QUORVEX_CONFIG", file()},  {"HOME", dir_ / "home"},
                           {"XDG_CONFIG_HOME", ""},     {"QUORVEX_PRINTER", ""},
                           {"QUORVEX_PAPER", ""},       {"QUORVEX_SOLAR_URL", ""},
                           {"QUORVEX_SOLAR_CA_FILE", ""}};
    for (auto& [name, value] : environment) options.environment[name] = value;
    return testing::runQuorvex("", options);
  }

  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

  e2e::TempDir dir_;
};

TEST_F(Config, PathNamesTheFileTheEnvironmentChooses) {
  RunResult run = config({"path"});
  EXPECT_EQ(run.out, file() + "\n");
  EXPECT_EQ(run.status, 0);
  run = config({"path"}, {{"QUORVEX_CONFIG", ""}});
  EXPECT_EQ(run.out, dir_ / "home/.config/quorvex/config.toml\n");
  run = config({"path"}, {{"QUORVEX_CONFIG", ""}, {"XDG_CONFIG_HOME", dir_ / "xdg"}});
  EXPECT_EQ(run.out, dir_ / "xdg/quorvex/config.toml\n");
  run = config({"path"}, {{"QUORVEX_CONFIG", "/dev/null"}});
  EXPECT_EQ(run.out, "/dev/null\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(Config, SetThenShowGivesEachValueWithWhereItCameFrom) {
  EXPECT_EQ(config({"set", "station", "FN42"}).status, 0);
  EXPECT_EQ(config({"set", "callsign", "W1AW"}).status, 0);
  EXPECT_EQ(config({"set", "solar.url", "http://127.0.0.1:8080/mirror"}).status, 0);
  EXPECT_EQ(e2e::readFile(file()),
            "station = \"FN42\"\ncallsign = \"W1AW\"\n\n[solar]\nurl = \"http://127.0.0.1:8080/mirror\"\n");
  struct stat info{};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const RunResult run = config({"show"}, {{"QUORVEX_PAPER", "letter"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "callsign       \"W1AW\"                            file " + file() + ":2\n"
            "station        \"FN42\"                            file " + file() + ":1\n"
            "printer        (not set)\n"
            "paper          \"letter\"                          environment QUORVEX_PAPER\n"
            "format         \"report\"                          default\n"
            "solar.url      \"http://127.0.0.1:8080/mirror\"    file " + file() + ":5\n"
            "solar.ca_file  (not set)\n");
}

TEST_F(Config, TheDefaultFileIsMadeInPrivateFolders) {
  fs::create_directory(dir_ / "home");
  const RunResult run = config({"set", "paper", "letter"}, {{"QUORVEX_CONFIG", ""}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(e2e::readFile(dir_ / "home/.config/quorvex/config.toml"), "paper = \"letter\"\n");
  struct stat info{};
  ASSERT_EQ(::stat((dir_ / "home/.config/quorvex").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Config, TheStationIsCheckedAsFromIsRead) {
  RunResult run = config({"set", "station", "paris"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvex: station: \"paris\": a preset destination can only be TO; accepted: latitude "
            "and longitude with hemisphere letters, 42.36N,71.06W or 33.9S,18.4E; a Maidenhead "
            "locator of 4, 6 or 8 characters, FN42, FN31pr or JO62qm15\n");
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(config({"set", "station", "42.36N,71.06W"}).status, 0);
  write("station = \"AA00zz99\"\n");
  run = config({"show"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, ::testing::StartsWith("quorvex: " + file() + ":1: station: \"AA00zz99\": "));
  EXPECT_EQ(run.out, "");
}

TEST_F(Config, AFaultyFileStopsShowButCanBeMended) {
  const std::string faulty = "# mine\npaper = \"legal\"   # as in the office\ncallsign = \"W1AW\"\n";
  write(faulty);
  RunResult run = config({"show"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quorvex: " + file() +
                         ":2: paper: \"legal\" is not a paper size; accepted: a4, letter\n");
  EXPECT_EQ(config({"path"}).status, 0);

  run = config({"set", "paper", "letter"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(e2e::readFile(file()),
            "# mine\npaper = \"letter\"   # as in the office\ncallsign = \"W1AW\"\n");
  write(faulty);
  EXPECT_EQ(config({"unset", "paper"}).status, 0);
  EXPECT_EQ(e2e::readFile(file()), "# mine\ncallsign = \"W1AW\"\n");
  EXPECT_EQ(config({"show"}).status, 0);
}

TEST_F(Config, AFileThatIsNotTomlIsLeftToBeMendedByHand) {
  const std::string broken = "paper = \"a4\"\ncallsign = \"W1AW\n";
  write(broken);
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"set", "paper", "letter"}, std::vector<std::string>{"unset", "paper"}}) {
    const RunResult run = config(change);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, ::testing::StartsWith("quorvex: " + file() + ":2: not TOML: "));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  EXPECT_EQ(e2e::readFile(file()), broken);
}

TEST_F(Config, RefusalsChangeNothing) {
  write("paper = \"a4\"\n");
  RunResult run = config({"set", "paper", "legal"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: paper: \"legal\" is not a paper size; accepted: a4, letter\n");
  run = config({"set", "colour", "blue"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: colour: not a setting; settings: callsign, station, printer, paper, "
                     "format, solar.url, solar.ca_file\n");
  run = config({"set", "paper", "letter"}, {{"QUORVEX_CONFIG", "/dev/null"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: QUORVEX_CONFIG is /dev/null: there is no settings file to change\n");
  EXPECT_EQ(e2e::readFile(file()), "paper = \"a4\"\n");
  run = config({"show"}, {{"QUORVEX_PAPER", "legal"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: QUORVEX_PAPER: \"legal\" is not a paper size; accepted: a4, letter\n");
}

// The base of the solar files' addresses: read by libcurl's own parser
// when set, and refused with a query or a fragment, which the files'
// paths would follow.
TEST_F(Config, TheSolarAddressIsCheckedAsTheDownloadReadsIt) {
  write("paper = \"a4\"\n");
  const std::string accepted = "; accepted: an address http://HOST[/PATH] or https://HOST[/PATH]\n";
  for (const auto& [value, why] : std::vector<std::pair<std::string, std::string>>{
           {"http://[::1", "is not an address the download reads (Bad IPv6 address)"},
           {"http://127.0.0.1:99999/x", "is not an address the download reads (Port number was not a "
                                        "decimal number between 0 and 65535)"},
           {"https://mirror.example/good?x=1", "has a query (?...)"},
           {"https://mirror.example/good#frag", "has a fragment (#...)"}}) {
    const RunResult run = config({"set", "solar.url", value});
    EXPECT_EQ(run.status, 1) << value;
    EXPECT_EQ(run.err, "quorvex: solar.url: \"" + value + "\" " + why + accepted);
  }
  EXPECT_EQ(e2e::readFile(file()), "paper = \"a4\"\n");
  EXPECT_EQ(config({"set", "solar.url", "http://[::1]:8080/mirror"}).status, 0);

  // Written by hand, such an address is told by show and by a change.
  write("[solar]\nurl = \"http://[::1\"\n");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"show"}, std::vector<std::string>{"set", "paper", "letter"}}) {
    const RunResult run = config(words);
    EXPECT_THAT(run.err, ::testing::StartsWith("quorvex: " + file() + ":"));
    EXPECT_THAT(run.err, HasSubstr(": solar.url: \"http://[::1\" is not an address the download reads "
                                   "(Bad IPv6 address)"));
  }
}

TEST_F(Config, ALinkedFileIsChangedWhereItLies) {
  fs::create_directory(dir_ / "dotfiles");
  std::ofstream(dir_ / "dotfiles/quorvex.toml") << "# kept in git\n";
  fs::create_symlink(dir_ / "dotfiles/quorvex.toml", file());
  EXPECT_EQ(config({"set", "format", "json"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(e2e::readFile(dir_ / "dotfiles/quorvex.toml"), "# kept in git\nformat = \"json\"\n");
  fs::remove(dir_ / "dotfiles/quorvex.toml");
  const RunResult run = config({"set", "format", "csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: " + file() + ": a symbolic link to " + dir_ / "dotfiles/quorvex.toml" +
                         ", which does not exist\n");
}

TEST_F(Config, AWrongCommandLineIsAUsageError) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"set", "paper"}, {"unset"}, {"list"}}) {
    const RunResult run = config(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("usage: quorvex config (path | show | set KEY VALUE | unset KEY)"));
  }
}

// The dialogue takes its printer and paper from the file, the environment
// before it; a faulty file stops every face but `config`, which can mend it.
TEST_F(Config, TheDialogueAndPredictTakeThePrinterFromTheFileAndStopOnAFault) {
  const std::string session = "W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\nD\n";
  const auto runDialogue = [&](std::map<std::string, std::string> environment) {
    testing::RunOptions options;
    options.environment = {{"QUORVEX_CONFIG", file()}, {"QUORVEX_PRINTER", ""}, {"QUORVEX_PAPER", ""}};
    for (auto& [name, value] : environment) options.environment[name] = value;
    return testing::runQuorvex(session, options);
  };
  write("printer = \"" + dir_ / "copy.pdf" + "\"\npaper = \"letter\"\n");
  RunResult run = runDialogue({});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(testing::outputOf("pdfinfo '" + dir_ / "copy.pdf" + "'").find("612 x 792 pts (letter)"),
            std::string::npos);
  run = runDialogue({{"QUORVEX_PRINTER", dir_ / "env.prn"}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "env.prn")) << "the environment comes before the file";

  run = runDialogue({{"QUORVEX_PAPER", "legal"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "") << "nothing runs on a faulty setting";
  EXPECT_THAT(run.err, HasSubstr("QUORVEX_PAPER"));
  EXPECT_THAT(run.err, HasSubstr("a4, letter"));

  write("paper = \"letter\"\nstation = \"XX99\"\n");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100"}}) {
    testing::RunOptions options;
    options.arguments = words;
    options.environment = {{"QUORVEX_CONFIG", file()}};
    run = testing::runQuorvex(session, options);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(file() + ":2: station"));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  EXPECT_EQ(config({"unset", "station"}).status, 0);
  EXPECT_EQ(config({"show"}).status, 0);
}

}  // namespace
}  // namespace quorvex
