// quorvex config through the real program: the path, the listing with its
// sources, changes of the file, and a faulty file that can still be mended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::RunResult;

// Each test works on a settings file in its own temporary folder and runs the real program on it,
// then looks at the status, both outputs and the file. The file does not exist until a test writes
// it or the program makes it.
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
    // The variables are set to empty, which the program treats as not set, so values from the
    // developer's own shell cannot leak into the results. HOME points into the temporary folder
    // for the same reason.
    options.environment = {{"QUORVEX_CONFIG", file()},  {"HOME", dir_ / "home"},
                           {"XDG_CONFIG_HOME", ""},     {"QUORVEX_PRINTER", ""},
                           {"QUORVEX_PAPER", ""},       {"QUORVEX_SOLAR_URL", ""},
                           {"QUORVEX_SOLAR_CA_FILE", ""}};
    // Applied last, so a test can replace any of the values above, also with an empty one to fall
    // back to the default places.
    for (auto& [name, value] : environment) options.environment[name] = value;
    return testing::runQuorvex("", options);
  }

  // The temporary stream is closed at the end of the statement, so the whole text is on disk
  // before the program starts. Earlier contents are replaced.
  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

  e2e::TempDir dir_;
};

// The order of choice is QUORVEX_CONFIG, then the quorvex folder under XDG_CONFIG_HOME, then
// .config/quorvex under HOME. An empty variable passes the choice on to the next.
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
  // The mask drops the file type. The file is readable and writable by its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The file's place passes 80 columns beside the value (column 49) for any
  // folder of temporary files: on the next line, under the value.
  const auto sourceOf = [&](std::size_t column, const std::string& line) {
    const std::string source = "file " + file() + line;
    // Guards the expectation itself: if the temporary path were short enough for the source to fit
    // beside the value, the listing would have another shape and the comparison would mislead.
    EXPECT_GT(column + source.size(), 80u);
    return "\n               " + source + "\n";
  };
  // The paper size comes from the environment here, so the listing shows each kind of origin:
  // file, environment, default and not set. The listing has its own order, with callsign before
  // station, whatever the order in the file.
  const RunResult run = config({"show"}, {{"QUORVEX_PAPER", "letter"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            // Each line within 80 columns: the file's place, a long one, under the value.
            "callsign       \"W1AW\"" + sourceOf(49, ":2") +
            "station        \"FN42\"" + sourceOf(49, ":1") +
            "printer        (not set)\n"
            "paper          \"letter\"                          environment QUORVEX_PAPER\n"
            "format         \"report\"                          default\n"
            "solar.url      \"http://127.0.0.1:8080/mirror\"" + sourceOf(49, ":5") +
            "solar.ca_file  (not set)\n"
            "solar.giro_url \"https://prop.kc2g.com\"           default\n"
            "tz             (not set)\n"
            "activity       \"month\"                           default\n"
            "country_file   (not set)\n");
}

TEST_F(Config, TheDefaultFileIsMadeInPrivateFolders) {
  // The home folder is made by the test; the folders below it are left for the program to create.
  fs::create_directory(dir_ / "home");
  const RunResult run = config({"set", "paper", "letter"}, {{"QUORVEX_CONFIG", ""}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(e2e::readFile(dir_ / "home/.config/quorvex/config.toml"), "paper = \"letter\"\n");
  struct stat info{};
  ASSERT_EQ(::stat((dir_ / "home/.config/quorvex").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Config, TheStationIsCheckedAsFromIsRead) {
  // Paris is a known destination, yet a station is where a path starts, and a preset cannot be
  // that. The value is refused before anything is written, so no file appears.
  RunResult run = config({"set", "station", "paris"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvex: station: \"paris\": a preset destination can only be TO; accepted: latitude "
            "and longitude with hemisphere letters, 42.36N,71.06W or 33.9S,18.4E; a Maidenhead "
            "locator of 4, 6 or 8 characters, FN42, FN31pr or JO62qm15\n");
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(config({"set", "station", "42.36N,71.06W"}).status, 0);
  // Eight characters in the right pattern, but the letters of a locator's third pair end at x, so
  // zz names no place. Written by hand it gets past set and is caught on reading, with the file
  // and line in the message.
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
  // Asking for the path does not depend on the contents, so a user can still find the file to
  // repair.
  EXPECT_EQ(config({"path"}).status, 0);

  run = config({"set", "paper", "letter"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Just the value is replaced; the spacing, the comment behind it and the other lines stay as
  // they were.
  EXPECT_EQ(e2e::readFile(file()),
            "# mine\npaper = \"letter\"   # as in the office\ncallsign = \"W1AW\"\n");
  // The fault is put back so that unset starts from the same file. It takes the whole line away,
  // together with the comment at its end.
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
    // What follows this prefix is the parser's own wording and is not fixed here, but it must stay
    // on one line.
    EXPECT_THAT(run.err, ::testing::StartsWith("quorvex: " + file() + ":2: not TOML: "));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  EXPECT_EQ(e2e::readFile(file()), broken);
}

TEST_F(Config, RefusalsChangeNothing) {
  write("paper = \"a4\"\n");
  // A value from the command line is reported by its key alone, one from the environment by the
  // variable's name, and one from the file by file and line. The same reason follows in each case.
  RunResult run = config({"set", "paper", "legal"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: paper: \"legal\" is not a paper size; accepted: a4, letter\n");
  run = config({"set", "colour", "blue"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: colour: not a setting; settings: callsign, station, printer, paper, "
                     "format, solar.url, solar.ca_file, solar.giro_url, tz, activity, country_file\n");
  // The null device stands for having no settings file, so a change has nowhere to go and must say
  // so instead of seeming to succeed.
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
  // The first two are refused by the address parser, whose reason is quoted in brackets; the other
  // two parse, but a path added after a query or a fragment would become part of it.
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
  // Closed brackets and a port in range make the same kind of address acceptable.
  EXPECT_EQ(config({"set", "solar.url", "http://[::1]:8080/mirror"}).status, 0);

  // Written by hand, such an address is told by show and by a change.
  write("[solar]\nurl = \"http://[::1\"\n");
  // The change concerns another key, yet it reports the faulty address too.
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
  // The link stands where the program expects its file. Replacing that name with a new file would
  // cut the link and leave the real file stale, so the change must follow it to the target.
  fs::create_symlink(dir_ / "dotfiles/quorvex.toml", file());
  EXPECT_EQ(config({"set", "format", "json"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(e2e::readFile(dir_ / "dotfiles/quorvex.toml"), "# kept in git\nformat = \"json\"\n");
  // The link now points to nothing. The program refuses instead of creating the target, and names
  // both the link and the missing file.
  fs::remove(dir_ / "dotfiles/quorvex.toml");
  const RunResult run = config({"set", "format", "csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: " + file() + ": a symbolic link to " + dir_ / "dotfiles/quorvex.toml" +
                         ", which does not exist\n");
}

// Status 2 is for a command line that cannot be understood, status 1 for a request that was
// understood and refused. The cases are no word at all, a missing value, a missing key and an
// unknown word.
TEST_F(Config, AWrongCommandLineIsAUsageError) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"set", "paper"}, {"unset"}, {"list"}}) {
    const RunResult run = config(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("usage: quorvex config (path | show | set KEY VALUE | unset KEY)"));
  }
}

// Some 30,000 dotted parts overflowed the TOML reader's stack in every
// command that reads the settings. Refused instead, as a file that is not
// TOML is: one line with the file and line, status 1; `config path` still
// answers, and the changes leave the file to be mended by hand.
TEST_F(Config, ADeeplyNestedFileIsRefusedByEveryReader) {
  // One part and 39,999 more give a key of 40,000 parts, far above the limit of 100.
  std::string key = "a";
  for (int i = 1; i < 40000; ++i) key += ".a";
  const std::string refusal =
      ": a key or table nested more than 100 levels deep; accepted: at most 100 levels, a "
      "table's header, the key's dotted parts and the arrays and inline tables around it "
      "counted together\n";
  for (const std::string& text : {"# deep\n" + key + " = 1\n", "# deep\n[" + key + "]\n"}) {
    write(text);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"config", "show"},
          {"config", "set", "paper", "a4"},
          {"config", "unset", "paper"},
          {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100"},
          {"plan", "FN42", "paris", "--date", "15,3", "--ssn", "100"},
          {"solar", "show"},
          {}}) {
      // Run directly and not through the fixture's helper, which would put config before each
      // command. The empty list starts the dialogue, and the callsign on its input must go
      // unanswered because the settings are read first.
      testing::RunOptions options;
      options.arguments = words;
      options.environment = {{"QUORVEX_CONFIG", file()}};
      const RunResult run = testing::runQuorvex("W1AW\n", options);
      EXPECT_EQ(run.status, 1) << ::testing::PrintToString(words);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "quorvex: " + file() + ":2" + refusal);
    }
    EXPECT_EQ(config({"path"}).status, 0);
    // The refused changes must not have touched the file.
    EXPECT_EQ(e2e::readFile(file()), text);
  }
}

// From a 1,000,002-byte file a 100,000-character value made a file that
// every command then refused as larger than 1 MiB.
TEST_F(Config, ASetThatWouldMakeTheFileTooLargeIsRefused) {
  // The hash sign, a million hyphens and the line feed make 1,000,002 bytes, just under 1 MiB,
  // which is 1,048,576.
  const std::string text = "#" + std::string(1000000, '-') + "\n";
  write(text);
  const RunResult run = config({"set", "printer", std::string(100000, 'p')});
  EXPECT_EQ(run.status, 1);
  // The new line takes 100,013 bytes: eleven up to the opening quote, the value, the closing quote
  // and the line feed. Added to 1,000,002 that gives 1,100,015.
  EXPECT_EQ(run.err, "quorvex: " + file() + ": the change would make it 1100015 bytes, larger than "
                                            "1 MiB; accepted: a settings file of up to 1 MiB\n");
  EXPECT_EQ(e2e::readFile(file()), text);
  // The file as it was stays within the limit and can still be read.
  EXPECT_EQ(config({"show"}).status, 0);
}

TEST_F(Config, AFileMadeReadOnlyIsLeftAsItIs) {
  write("paper = \"a4\"\n");
  // Replacing a file by renaming a new one over it needs permission on the folder alone, so the
  // file's own mode has to be looked at for this to be refused.
  ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
  const RunResult run = config({"set", "paper", "letter"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: " + file() +
                         ": not writable (mode 0444), so left as it is; make it writable to "
                         "change it\n");
  EXPECT_EQ(e2e::readFile(file()), "paper = \"a4\"\n");
  struct stat info{};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  // The wider mask takes in the special bits as well, so the mode must be exactly as it was set.
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// The test holds the lock and lets it go only once the change has said it
// waits: the change then goes on, and nothing depends on timing.
TEST_F(Config, AChangeSaysItWaitsForAHeldLock) {
  write("# mine\n");
  const std::string lock = file() + ".lock";
  // Closed on exec so that the program does not inherit the descriptor. The lock belongs to the
  // open file and not to one descriptor, so an inherited copy would keep it held after the test
  // closes its own.
  int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  testing::RunOptions options;
  options.arguments = {"config", "set", "paper", "letter"};
  options.environment = {{"QUORVEX_CONFIG", file()}};
  // Called when the program's error output contains these words. Closing the file releases the
  // lock, and -1 marks it as closed.
  options.onError = testing::RunOptions::ErrorCue{"waiting for", [&] {
                                                    ::close(held);
                                                    held = -1;
                                                  }};
  const RunResult run = testing::runQuorvex("", options);
  // Reached with the lock still held if the program never said that it was waiting; otherwise it
  // was closed in the callback and must not be closed twice.
  if (held >= 0) ::close(held);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quorvex: waiting for " + lock + ", held by another process (up to 10 s)\n");
  EXPECT_EQ(e2e::readFile(file()), "# mine\npaper = \"letter\"\n");
}

// Every word typed into a message comes escaped and cut short, whichever
// refusal it reaches: the terminal gets no escape sequence.
TEST_F(Config, TypedWordsAreShownEscapedAndCutShort) {
  // Sent raw to a terminal, this would change the window's title and clear the screen.
  const std::string sequence = "\x1b]0;PWNED\a\x1b[2J";
  const std::string shown = "\\x1b]0;PWNED\\x07\\x1b[2J";
  const std::string settingsList =
      "settings: callsign, station, printer, paper, format, solar.url, solar.ca_file, solar.giro_url, tz, "
      "activity, country_file\n";
  // The key itself holds an escape character, spelled as TOML spells it, and its value is an
  // inline table. The case that unsets a key inside that table thus has a real place in the file
  // to report.
  write("\"k\\u001B\" = { b = 1 }\n");
  const struct {
    std::vector<std::string> words;
    std::string err;
  } cases[] = {
      {{"set", "k" + sequence, "v"}, "quorvex: k" + shown + ": not a setting; " + settingsList},
      {{"unset", "k" + sequence},
       "quorvex: k" + shown + ": not a setting, nor a key in " + file() + "; " + settingsList},
      {{"unset", "k\x1b.b"},
       "quorvex: " + file() + ":1: k\\x1b.b is inside an inline table; change its line by hand\n"},
      {{"set", std::string(100, 'k'), "v"},
       "quorvex: " + std::string(60, 'k') + "\u2026: not a setting; " + settingsList},
      {{"set", "paper", sequence}, "quorvex: paper: \"\\u001B]0;PWNED\\u0007\\u001B[2J\" holds a "
                                   "control character; accepted: a4, letter\n"},
      {{"set", "paper", std::string(100, 'x')},
       "quorvex: paper: \"" + std::string(60, 'x') + "\u2026\" is not a paper size; accepted: a4, "
                                                      "letter\n"},
      {{"set", "callsign", "\xff\xfe"}, "quorvex: callsign: \"\\xff\\xfe\" holds bytes that are "
                                        "not UTF-8; accepted: a callsign, such as W1AW\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = config(c.words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(e2e::readFile(file()), "\"k\\u001B\" = { b = 1 }\n");
}

// The dialogue takes its printer and paper from the file, the environment
// before it; a faulty file stops every face but `config`, which can mend it.
TEST_F(Config, TheDialogueAndPredictTakeThePrinterFromTheFileAndStopOnAFault) {
  // The answers of one whole dialogue, one to a line; path 9 is the preset to Paris. The same
  // answers serve each run, so differences come from the settings.
  const std::string session = "W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\nD\n";
  const auto runDialogue = [&](std::map<std::string, std::string> environment) {
    testing::RunOptions options;
    // Both variables are empty unless a run sets them, which leaves the file's values in force.
    options.environment = {{"QUORVEX_CONFIG", file()}, {"QUORVEX_PRINTER", ""}, {"QUORVEX_PAPER", ""}};
    for (auto& [name, value] : environment) options.environment[name] = value;
    return testing::runQuorvex(session, options);
  };
  write("printer = \"" + dir_ / "copy.pdf" + "\"\npaper = \"letter\"\n");
  RunResult run = runDialogue({});
  EXPECT_EQ(run.status, 0) << run.err;
  // Letter paper is 8.5 by 11 inches, or 612 by 792 points at 72 to the inch. Finding it in the
  // PDF shows that both the printer and the paper of the file were used.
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
    // The first line feed is also the last character, so the message is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  // The command that stays usable with a faulty file takes the bad line out, and the rest of the
  // settings can be read again.
  EXPECT_EQ(config({"unset", "station"}).status, 0);
  EXPECT_EQ(config({"show"}).status, 0);
}

// tz is checked against the tz database as --tz is, and names the home
// station's clock of predict and plan unless --tz is given.
TEST_F(Config, TheZoneIsASettingThatTzOverrides) {
  RunResult run = config({"set", "tz", "Mars/Olympus_Mons"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvex: tz: \"Mars/Olympus_Mons\" is not a time zone of the tz database; accepted: a zone of the "
            "tz database, Area/City, such as America/New_York or Europe/London\n");
  // The zone was refused before a file was made.
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(config({"set", "tz", "America/New_York"}).status, 0);
  EXPECT_THAT(config({"show"}).out, HasSubstr("tz             \"America/New_York\"\n               file "));
  // Each command is run once without --tz, where the zone of the file must appear, and once with
  // it, where the option must win.
  const struct {
    std::vector<std::string> words;
    const char* zone;
  } cases[] = {
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "json"}, "America/New_York"},
      {{"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "json", "--tz", "Asia/Kolkata"},
       "Asia/Kolkata"},
      {{"plan", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "json"}, "America/New_York"},
      {{"plan", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "json", "--tz", "UTC"}, "UTC"},
  };
  for (const auto& c : cases) {
    testing::RunOptions options;
    options.arguments = c.words;
    // TZ names a third zone, so a program that used the process's own zone would give Europe/Paris
    // and fail both kinds of case.
    options.environment = {{"QUORVEX_CONFIG", file()}, {"TZ", "Europe/Paris"}};
    run = testing::runQuorvex("", options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\"time_zone\": \"" + std::string(c.zone) + "\"")) << c.words.back();
  }
  // A zone the file names that the database lacks stops the run, in the settings' words.
  write("tz = \"Nowhere/Atall\"\n");
  // Without --tz the zone of the file would be used, so the run stops with the reason set gives,
  // preceded by the file and line.
  testing::RunOptions options;
  options.arguments = {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100"};
  options.environment = {{"QUORVEX_CONFIG", file()}};
  run = testing::runQuorvex("", options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: " + file() + ":1: tz: \"Nowhere/Atall\" is not a time zone of the tz database; "
                     "accepted: a zone of the tz database, Area/City, such as America/New_York or Europe/London\n");
}

}  // namespace
}  // namespace quorvex
