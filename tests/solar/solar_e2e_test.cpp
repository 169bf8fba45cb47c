// `quorvex solar update` and `quorvex solar show` through the real
// program, against the test's own server: what they print, their exit
// statuses, the kept table, and that only a download loads libcurl.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "../sky/fixtures.h"
#include "e2e_support.h"
#include "fixtures.h"
#include "local_server.h"
#include "run_program.h"

namespace quorvex::solar {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::LocalServer;
using testing::ScratchFolder;
using quorvex::testing::RunResult;

// Shares one folder of served files, one certificate and two servers across the suite, while each
// test gets a home folder of its own. The tests write only under that home, so one test's kept
// table cannot reach another and their order does not matter. A test calls solar() to run the real
// program with a controlled environment, then compares its status, its two outputs and the file at
// tableFile().
class SolarCommand : public ::testing::Test {
 protected:
  // Runs once, before the first test. The files are written first, then the certificate is made,
  // because the TLS server is constructed from it. The first folder under the served one ("good",
  // "csi-tag", "csi-text") picks the scenario: a test appends its name to a server's address to
  // choose what the update will receive.
  static void SetUpTestSuite() {
    served_ = new ScratchFolder;
    for (const char* name : {"predicted-solar-cycle.json", "observed-solar-cycle-indices.json"}) {
      // The first letter is enough to tell the two names apart: 'p' takes the forecast's body, the
      // other name the observations'.
      testing::writeFile(served_->path() / "good/json/solar-cycle" / name,
                         name[0] == 'p' ? fixtures::predicted : fixtures::observed);
    }
    // Bodies that quote a terminal's escape sequences back in a refusal:
    // a value of a record (U+009B, the one-byte CSI) and a parser's quote.
    std::string csiTag = fixtures::predicted;
    // The nine characters replaced are the seven of 2026-06 and its two quotes. The new value is
    // written as a JSON escape, so the body still parses and the refusal must come from the check
    // of the month, not from the parser.
    csiTag.replace(csiTag.find("\"2026-06\""), 9, "\"\\u009b2J\"");
    testing::writeFile(served_->path() / "csi-tag/json/solar-cycle/predicted-solar-cycle.json", csiTag);
    // An array cut off inside a string, so that the parser itself refuses it and may quote the
    // bytes. Here U+009B is sent raw, as its two UTF-8 bytes. The literal is split after \x9b
    // because a hex escape takes in the digits that follow: joined, the 2 would become part of it.
    testing::writeFile(served_->path() / "csi-text/json/solar-cycle/predicted-solar-cycle.json",
                       "[{\"time-tag\": \"\xc2\x9b" "2J\x1b");
    for (const char* scenario : {"csi-tag", "csi-text"}) {
      // The observations stay good in both scenarios, which leaves the forecast file as the one
      // cause of the table's refusal.
      testing::writeFile(served_->path() / scenario / "json/solar-cycle/observed-solar-cycle-indices.json",
                         fixtures::observed);
    }
    // Today's sky, which the update fetches with the table.
    const std::filesystem::path good = served_->path() / "good";
    // These paths must match what the update appends to its two base addresses: products/ and
    // json/ go under QUORVEX_SOLAR_URL, api/ under QUORVEX_SOLAR_GIRO_URL. The queries the program
    // adds, such as ?days=1, are no part of the file names.
    testing::writeFile(good / "products/noaa-planetary-k-index.json", sky::fixtures::kpRows);
    testing::writeFile(good / "json/f107_cm_flux.json", sky::fixtures::flux);
    testing::writeFile(good / "api/essn.json", sky::fixtures::essn);
    testing::writeFile(good / "api/stations.json", sky::fixtures::stations);
    certificate_ = new testing::Certificate(testing::makeSelfSignedCertificate(served_->path()));
    // Both servers offer the same folder, so a test moves from plain HTTP to TLS by changing the
    // address alone.
    http_ = new LocalServer(served_->path());
    https_ = new LocalServer(served_->path(), *certificate_);
  }

  // Undoes the set-up in reverse: the servers go before the certificate and the folder they were
  // given.
  static void TearDownTestSuite() {
    delete https_;
    delete http_;
    delete certificate_;
    delete served_;
  }

  // `outputFile`: standard output that file, not a pipe.
  RunResult solar(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {},
                  const std::string& outputFile = "") {
    // A run starts from the settings below, which keep it within the test's home folder and the
    // local servers; what the caller passes is laid over them.
    quorvex::testing::RunOptions options;
    options.outputFile = outputFile;
    arguments.insert(arguments.begin(), "solar");
    options.arguments = std::move(arguments);
    // The fixed day also stamps what is fetched, so messages can be compared whole: an update here
    // is dated 2027-01-15 00:00 UTC. The proxy variables are emptied in both spellings because
    // libcurl reads them, and a proxy set on the machine running the tests would come between the
    // program and the local server.
    options.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"},
                           {"QUORVEX_TODAY", "2027-01-15"},
                           {"QUORVEX_SOLAR_URL", http_->url() + "good"},
                           {"QUORVEX_SOLAR_GIRO_URL", http_->url() + "good"},
                           {"QUORVEX_SOLAR_CA_FILE", ""},
                           {"http_proxy", ""}, {"https_proxy", ""}, {"HTTP_PROXY", ""},
                           {"HTTPS_PROXY", ""}, {"ALL_PROXY", ""}, {"all_proxy", ""}};
    // Done after the defaults, so the caller's value wins for a name in both. Passing "" for a
    // name thus blanks its default, as the tests of HOME and of the settings file do.
    for (auto& [name, value] : environment) options.environment[name] = value;
    options.timeoutSeconds = 120;
    return quorvex::testing::runQuorvex("", options);
  }

  // Holds for runs that keep the default XDG_CACHE_HOME; a test that changes it has to build the
  // path itself.
  std::string tableFile() const { return home_.path().string() + "/cache/quorvex/solar-table.json"; }

  // Not static: GoogleTest constructs a new fixture object for each test, so each starts without a
  // kept table or a settings file.
  ScratchFolder home_;
  // Static, since SetUpTestSuite has no fixture object to work on, and pointers, so that
  // construction and deletion happen at the suite's start and end rather than at the program's.
  static ScratchFolder* served_;
  static testing::Certificate* certificate_;
  static LocalServer* http_;
  static LocalServer* https_;
};

ScratchFolder* SolarCommand::served_ = nullptr;
testing::Certificate* SolarCommand::certificate_ = nullptr;
LocalServer* SolarCommand::http_ = nullptr;
LocalServer* SolarCommand::https_ = nullptr;

// Follows the ordinary path: an update fills the cache, then a separate run of show reads it back.
// The figures come from the fixtures, so a change there has to be carried over here.
TEST_F(SolarCommand, UpdatesThenShowsTheMonthsAroundOne) {
  const RunResult update = solar({"update"});
  EXPECT_EQ(update.status, 0) << update.err;
  EXPECT_EQ(update.err, "");
  EXPECT_THAT(update.out, StartsWith("Stored the solar table in " + tableFile() + ",\nfetched "));
  // Counts both ends: January to November 2026 is 11 months, and May 2026 to June 2027 is 8 + 6 =
  // 14. The smoothed flux stops at 2026-06 although observations run to 2026-11, because the later
  // months have no smoothed value yet.
  EXPECT_THAT(update.out, HasSubstr(" from " + http_->url() + "good:\n"
                                    "  observations  2026-01 to 2026-11 (11 months), smoothed flux "
                                    "to 2026-06\n"
                                    "  forecast      2026-05 to 2027-06 (14 months)\n"));

  const RunResult show = solar({"show", "--month", "2026-07"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.err, "");
  EXPECT_THAT(show.out, StartsWith("Solar table fetched "));
  // Without a count, show prints six months on either side of the one asked for, so 2026-07 begins
  // at 2026-01. That row ends after the sunspots' source because the forecast, which starts in
  // 2026-05, has no range for it.
  EXPECT_THAT(show.out, HasSubstr("  Month      Flux  from      Sunspots  from      Forecast flux\n"
                                  "  2026-01   150.1  observed     110.2  observed\n"));
  // The change of source falls between these two rows. The mark > stands at the month asked for,
  // not at the change; here the two happen to meet.
  EXPECT_THAT(show.out, HasSubstr("  2026-06   143.0  observed     100.0  observed  110.5 to 170.5\n"
                                  "> 2026-07   140.9  forecast      97.0  forecast  110.5 to 170.5\n"));
  // Six months after 2026-07 is 2027-01, and the output stops there although the table goes on to
  // 2027-06.
  EXPECT_THAT(show.out, ::testing::EndsWith("  2027-01   133.8  forecast      85.0  forecast  110.5 to 170.5\n"));
}

TEST_F(SolarCommand, AFailedUpdateSaysWhyInOneLineAndChangesNothing) {
  // A first good update is needed: it leaves the copies whose time the refusals quote, and a table
  // that the failed run could spoil.
  ASSERT_EQ(solar({"update"}).status, 0);
  const std::string before = testing::readFile(tableFile());
  const std::string missing = http_->url() + "status/404";
  // Both base addresses have to be replaced. With only the first one changed, the sunspot number
  // and the ionosondes would still be fetched from the good folder and their two lines would be
  // absent.
  const RunResult failed =
      solar({"update"}, {{"QUORVEX_SOLAR_URL", missing}, {"QUORVEX_SOLAR_GIRO_URL", missing}});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  // The table's line, then each feed's, each keeping its copy.
  const std::string kept = ": HTTP 404; its copy fetched 2027-01-15 00:00 UTC is kept\n";
  const std::string said = "quorvex: solar update: ";
  // Compared whole, so order and count matter too: one line for the table and four for the feeds.
  // The table's line names only the forecast file, though the observations under the same base
  // could not be fetched either. The base has no slash at its end, and the program puts one in.
  EXPECT_EQ(failed.err,
            said + missing + "/json/solar-cycle/predicted-solar-cycle.json: HTTP 404\n" +
                said + "planetary K index: " + missing + "/products/noaa-planetary-k-index.json" + kept +
                said + "10.7 cm flux: " + missing + "/json/f107_cm_flux.json" + kept +
                said + "effective sunspot number: " + missing + "/api/essn.json?days=1" + kept +
                said + "ionosondes: " + missing + "/api/stations.json?maxage=3600" + kept);
  // Byte for byte the same, its time of fetching included.
  EXPECT_EQ(testing::readFile(tableFile()), before);
}

// Linux's /dev/full opens normally and fails each write with "No space left on device", which
// makes a full disk on standard output without filling one. Status 3 keeps this apart from a
// failed update, 1, and a wrong command line, 2.
TEST_F(SolarCommand, AnUpdateOrAShowThatCannotBeWrittenSaysSoWithStatus3) {
  // The update is made all the same: only its summary is lost.
  const RunResult update = solar({"update"}, {}, "/dev/full");
  EXPECT_EQ(update.status, 3);
  EXPECT_EQ(update.err, "quorvex: standard output: No space left on device\n");
  // The address in the file shows that the table was stored although the run ended with 3.
  EXPECT_THAT(testing::readFile(tableFile()), HasSubstr("\"url\": \"" + http_->url() + "good\""));
  const RunResult show = solar({"show", "--month", "2026-07"}, {}, "/dev/full");
  EXPECT_EQ(show.status, 3);
  EXPECT_EQ(show.err, "quorvex: standard output: No space left on device\n");
}

// Runs the same update twice against the TLS server, first without and then with its certificate
// named. Nothing else changes, so the second run's success is owed to QUORVEX_SOLAR_CA_FILE.
TEST_F(SolarCommand, TrustsASelfSignedServerOnlyThroughTheCaFile) {
  // Only QUORVEX_SOLAR_URL moves to TLS. The two feeds under QUORVEX_SOLAR_GIRO_URL still come
  // over plain HTTP and succeed, which is why three lines are expected below: the table, the K
  // index and the flux.
  const RunResult refused = solar({"update"}, {{"QUORVEX_SOLAR_URL", https_->url() + "good"}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, StartsWith("quorvex: solar update: " + https_->url() +
                                      "good/json/solar-cycle/predicted-solar-cycle.json: TLS failure: "));
  // The table's line, and one for each feed from the same server.
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 3);
  EXPECT_THAT(refused.err, HasSubstr("\nquorvex: solar update: 10.7 cm flux: " + https_->url() +
                                     "good/json/f107_cm_flux.json: TLS failure: "));
  EXPECT_EQ(testing::readFile(tableFile()), "");

  // A self-signed certificate is its own issuer, so the server's certificate file can serve as the
  // list of authorities.
  const RunResult trusted = solar({"update"}, {{"QUORVEX_SOLAR_URL", https_->url() + "good"},
                                               {"QUORVEX_SOLAR_CA_FILE", certificate_->certificate.string()}});
  EXPECT_EQ(trusted.status, 0) << trusted.err;
  EXPECT_THAT(testing::readFile(tableFile()), HasSubstr("\"url\": \"" + https_->url() + "good\""));
}

// Takes three causes in turn within one home folder: no table, a table without the month, and a
// damaged one. The order matters, as the first case needs the cache still empty and the last
// overwrites what the second used.
TEST_F(SolarCommand, ShowSaysInOneLineWhenThereIsNoTableToShow) {
  RunResult none = solar({"show"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "quorvex: solar show: no solar table yet in " + home_.path().string() +
                          "/cache/quorvex; run 'quorvex solar update'\n");

  ASSERT_EQ(solar({"update"}).status, 0);
  // The table is good here and only the month is outside it, so the message gives the covered
  // range and does not advise an update.
  const RunResult outside = solar({"show", "--month", "2030-01"});
  EXPECT_EQ(outside.status, 1);
  EXPECT_EQ(outside.err,
            "quorvex: solar show: 2030-01 is not in the solar table, which covers 2026-01 to 2027-06\n");

  // Cut off after the first member, as a file written only in part would be.
  testing::writeFile(tableFile(), "{\"quorvex-solar-table\": 1, ");
  const RunResult damaged = solar({"show", "--month", "2026-07"});
  EXPECT_EQ(damaged.status, 1);
  // The middle of the message is the JSON library's own wording, so only the program's parts
  // before and after it are fixed.
  EXPECT_THAT(damaged.err, StartsWith("quorvex: solar show: " + tableFile() + ": not JSON: "));
  EXPECT_THAT(damaged.err, ::testing::EndsWith("; run 'quorvex solar update'\n"));
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1);
}

TEST_F(SolarCommand, KeepsTheTableUnderTheHomeFolderWithoutXdgCacheHome) {
  // An empty XDG_CACHE_HOME counts as unset, which lets the test blank the default from solar()
  // and send the program to HOME/.cache.
  const RunResult update = solar({"update"}, {{"XDG_CACHE_HOME", ""}, {"HOME", home_.path().string()}});
  EXPECT_EQ(update.status, 0) << update.err;
  EXPECT_THAT(testing::readFile(home_.path() / ".cache/quorvex/solar-table.json"),
              HasSubstr("\"quorvex-solar-table\": 1"));
}

TEST_F(SolarCommand, RefusesAWrongCommandLine) {
  // In turn: no subcommand, a month number past 12, a word in place of a month, and a word too
  // many. They share status 2 and the usage text on standard error; help that was asked for goes
  // to standard output with status 0.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"show", "--month", "2026-13"}, {"show", "--month", "july"},
        {"update", "now"}}) {
    const RunResult result = solar(words);
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(words);
    EXPECT_THAT(result.err, StartsWith("usage: quorvex solar (update | show [--month YYYY-MM])\n"));
  }
}

TEST_F(SolarCommand, HelpFitsEightyColumns) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--help"}, {"show", "--help"}, {"update", "--help"}}) {
    const RunResult help = solar(words);
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: quorvex solar"));
    std::istringstream lines(help.out);
    // getline drops the newline, so 80 is the width of the text itself. size() counts bytes, which
    // equals columns as long as the help is plain ASCII.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// What a server or a file sends reaches the terminal escaped, however it
// comes: in a Location header on each of its refusals, in a body's value or
// the parser's quote of it, in the kept table.
TEST_F(SolarCommand, BytesFromOutsideReachTheTerminalEscaped) {
  // Checks a refused run in three ways: its status, the escaped form of the text, and that ESC,
  // BEL and the byte 0x9B do not occur raw. Looking for 0x9B alone also finds it inside the
  // two-byte UTF-8 form of U+009B.
  const auto escaped = [](const RunResult& run, const std::string& shown) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(shown)) << shown;
    for (const char raw : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    // One line for the table and one for each feed that failed with it,
    // never a line broken by what the server sent.
    std::istringstream lines(run.err);
    // A newline let through from outside would start a line without the program's name, and this
    // loop would catch it.
    for (std::string line; std::getline(lines, line);) {
      EXPECT_THAT(line, StartsWith("quorvex: ")) << run.err;
    }
  };
  // Percent-encoded to travel inside a request's address. Decoded it is ESC ]0;PWNED BEL ESC [2J,
  // which the messages below show as \x1b]0;PWNED\x07\x1b[2J.
  const std::string osc = "%1B%5D0%3BPWNED%07%1B%5B2J";  // retitles the terminal, clears it
  // Each copy of this prefix costs one redirect back to the same server, with the rest of the path
  // as the next request. Three copies use up the three redirects permitted, so the location that
  // follows them is the fourth.
  const std::string hop = "redirect/http/" + std::to_string(http_->port()) + "/";
  struct Path {
    std::string base;
    std::string shown;
    // Set for the case on the TLS server, which must be run with the certificate named.
    bool https = false;
  };
  // The cases reach different refusals. Both ftp addresses have a scheme that is not accepted, but
  // the first is refused for its control characters; the bytes C2 9B do not count as such, so the
  // second gets as far as the scheme. Then come the step down from https to http, the fourth
  // redirect, and the two bad bodies.
  for (const Path& path : std::vector<Path>{
           {http_->url() + "location/ftp%3A%2F%2Fx%2F" + osc,
            "refused a redirect to ftp://x/\\x1b]0;PWNED\\x07\\x1b[2J/json/solar-cycle/"
            "predicted-solar-cycle.json (the address holds control characters)"},
           {http_->url() + "location/ftp%3A%2F%2Fx%2F%C2%9B2J",
            "refused a redirect to ftp://x/\\xc2\\x9b2J/json/solar-cycle/predicted-solar-cycle.json "
            "(only http and https)"},
           {https_->url() + "location/http%3A%2F%2F127.0.0.1%3A1%2F%C2%9B2J",
            "refused a redirect from https to http://127.0.0.1:1/\\xc2\\x9b2J/json/", true},
           {http_->url() + hop + hop + hop + "location/http%3A%2F%2Fx%2F" + osc,
            "more than 3 redirects (the next to http://x/\\x1b]0;PWNED\\x07\\x1b[2J/json/"},
           {http_->url() + "csi-tag",
            "predicted-solar-cycle.json: record 2: \"time-tag\" is \"\\xc2\\x9b2J\", not a month"},
           {http_->url() + "csi-text", "predicted-solar-cycle.json: not JSON: "},
       }) {
    // Failures inside the helper are reported at the helper's lines; the trace adds which address
    // was being tried.
    SCOPED_TRACE(path.base);
    // Without the certificate the https case would end in a TLS failure before a redirect was
    // seen, and its expected text would not appear.
    const RunResult run = solar({"update"}, {{"QUORVEX_SOLAR_URL", path.base},
                                             {"QUORVEX_SOLAR_CA_FILE",
                                              path.https ? certificate_->certificate.string() : ""}});
    escaped(run, path.shown);
  }

  // The kept table's contents, read back by show and by predict.
  ASSERT_EQ(solar({"update"}).status, 0);
  std::string kept = testing::readFile(tableFile());
  // Alters a good kept table in one value only. As in the served body, the escape keeps the JSON
  // valid, so the month's check is what has to refuse it.
  kept.replace(kept.find("\"2026-06\""), 9, "\"\\u009b[2J\"");
  testing::writeFile(tableFile(), kept);
  escaped(solar({"show"}), "\"time-tag\" is \"\\xc2\\x9b[2J\", not a month");
  // Built by hand because solar() puts "solar" before the arguments. The cache folder leads this
  // run to the same altered table, so a second reader of the file is tested.
  quorvex::testing::RunOptions predict;
  predict.arguments = {"predict", "FN42", "paris"};
  predict.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"}};
  escaped(quorvex::testing::runQuorvex("", predict), "\"time-tag\" is \"\\xc2\\x9b[2J\", not a month");
}

// The kept table is read as the settings file is: nothing in its place
// holds the run or takes its memory.
TEST_F(SolarCommand, WhatIsNoKeptTableIsRefusedAtOnce) {
  // No update has run in this test, so the cache folder has to be made before something can be put
  // at the table's path.
  std::filesystem::create_directories(std::filesystem::path(tableFile()).parent_path());
  quorvex::testing::RunOptions predict;
  predict.arguments = {"predict", "FN42", "paris"};
  predict.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"}};
  predict.timeoutSeconds = 60;  // met only by a run that blocks or reads for ever
  // Tries both readers on whatever now stands at the path. They must give the same reason, each in
  // its own frame: show advises an update, while predict calls the table damaged and puts the path
  // and the reason in brackets.
  const auto refusedByBoth = [&](const std::string& why) {
    const RunResult show = solar({"show"});
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "quorvex: solar show: " + tableFile() + ": " + why +
                            "; run 'quorvex solar update'\n");
    const RunResult run = quorvex::testing::runQuorvex("", predict);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, StartsWith("quorvex: the solar table is damaged (" + tableFile() + ": " + why + ")"));
  };
  // Opening a FIFO to read normally waits for a writer, and there is none here. A reader that
  // opened it without care would hang until the time limit.
  ASSERT_EQ(::mkfifo(tableFile().c_str(), 0600), 0);
  refusedByBoth("not a regular file");
  std::filesystem::remove(tableFile());
  // The opposite trouble: /dev/zero opens at once but has no end, so a reader that went on to the
  // end of the file would fill its memory.
  std::filesystem::create_symlink("/dev/zero", tableFile());
  refusedByBoth("not a regular file");
  // Removes the link itself and not the device it points to, leaving the path free for an ordinary
  // file.
  std::filesystem::remove(tableFile());
  // One byte past the limit: 4 MiB is 4 << 20 = 4194304 bytes and the file has 4194305. Being only
  // spaces it is no JSON either, so the expected message shows that the size is judged first.
  testing::writeFile(tableFile(), std::string((4 << 20) + 1, ' '));
  refusedByBoth("larger than 4 MiB, the most a kept solar table may be");
}

// The base address is read by the download's parser before anything is
// fetched, wherever it came from, and the files' addresses are built on it.
TEST_F(SolarCommand, AnUpdateRefusesABaseAddressItCannotBuildOn) {
  // The first base cannot be parsed. The other two can, but a path put after them would end up in
  // the wrong part: after ?x=1 it would belong to the query, and after #frag to the fragment,
  // which is not sent to a server at all.
  for (const auto& [base, why] : std::vector<std::pair<std::string, std::string>>{
           {"http://[::1", "is not an address the download reads (Bad IPv6 address)"},
           {http_->url() + "good?x=1", "has a query (?...)"},
           {http_->url() + "good#frag", "has a fragment (#...)"}}) {
    const RunResult run = solar({"update"}, {{"QUORVEX_SOLAR_URL", base}});
    EXPECT_EQ(run.status, 1) << base;
    // Equality, not a search: the base is refused in one line, with no further line from a feed.
    EXPECT_EQ(run.err, "quorvex: QUORVEX_SOLAR_URL: \"" + base + "\" " + why +
                           "; accepted: an address http://HOST[/PATH] or https://HOST[/PATH]\n");
  }
  const std::string settingsFile = home_.path().string() + "/config.toml";
  testing::writeFile(settingsFile, "[solar]\nurl = \"http://[::1\"\n");
  const RunResult run = solar({"update"}, {{"QUORVEX_SOLAR_URL", ""}, {"QUORVEX_CONFIG", settingsFile}});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, StartsWith("quorvex: " + settingsFile + ":2: solar.url: \"http://[::1\" is not an "
                                  "address the download reads (Bad IPv6 address)"));
  EXPECT_EQ(testing::readFile(tableFile()), "");
}

// Which shared objects a run opened, from the dynamic loader's own account.
std::string loaded(const RunResult& result) { return result.err; }

// With LD_DEBUG=files glibc's loader reports on standard error each object it handles, so err
// serves here as the list of what was opened. An update must show both the fetch module and
// libcurl; show and --version must not show libcurl.
TEST_F(SolarCommand, OnlyADownloadLoadsLibcurl) {
  const RunResult update = solar({"update"}, {{"LD_DEBUG", "files"}});
  ASSERT_EQ(update.status, 0);
  EXPECT_THAT(loaded(update), HasSubstr("lib/quorvex/modules/quorvex-solar-fetch.so"));
  EXPECT_THAT(loaded(update), HasSubstr("libcurl"));
  const RunResult show = solar({"show", "--month", "2026-07"}, {{"LD_DEBUG", "files"}});
  ASSERT_EQ(show.status, 0);
  EXPECT_THAT(loaded(show), Not(HasSubstr("libcurl")));
  EXPECT_THAT(loaded(show), Not(HasSubstr("solar-fetch")));
  // A run without a subcommand's work checks that the program itself is not linked to libcurl.
  quorvex::testing::RunOptions version;
  version.arguments = {"--version"};
  version.environment = {{"LD_DEBUG", "files"}};
  const RunResult versionRun = quorvex::testing::runQuorvex("", version);
  ASSERT_EQ(versionRun.status, 0);
  EXPECT_THAT(loaded(versionRun), Not(HasSubstr("libcurl")));
}

// The first answer: with the station in the settings file and a table
// fetched, `predict TO` needs nothing else; the month's flux goes through
// the dialogue's conversion exactly as a typed --flux does, and JSON says
// where it came from.
TEST_F(SolarCommand, PredictTakesTheStationTodayAndTheMonthsFluxFromTheTable) {
  ASSERT_EQ(solar({"update"}).status, 0);
  const std::string settingsFile = home_.path().string() + "/config.toml";
  testing::writeFile(settingsFile, "station = \"FN42\"\n");
  // Gives predict the cache, the settings file and a day, but no server address, since the table
  // has to come from the cache. The day is 15 March 2027, two months after the update's.
  const auto predict = [&](std::vector<std::string> arguments, std::map<std::string, std::string> more = {}) {
    quorvex::testing::RunOptions options;
    arguments.insert(arguments.begin(), "predict");
    options.arguments = std::move(arguments);
    options.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"},
                           {"QUORVEX_CONFIG", settingsFile}, {"QUORVEX_TODAY", "2027-03-15"}};
    for (auto& [name, value] : more) options.environment[name] = value;
    return quorvex::testing::runQuorvex("", options);
  };

  const RunResult json = predict({"paris", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // The table is 59 days old by these dates, 2027-01-15 to 2027-03-15, and that must not yet bring
  // a warning.
  EXPECT_EQ(json.err, "");
  const auto solarOf = [](const std::string& text) { return nlohmann::json::parse(text)["solar"]; };
  EXPECT_EQ(solarOf(json.out)["source"], "forecast");
  EXPECT_EQ(solarOf(json.out)["month"], "2027-03");
  EXPECT_EQ(solarOf(json.out)["flux"], 131.6);
  // The same case with its station, day and flux typed: 15,3 is 15 March and 131.6 is the forecast
  // for 2027-03. Equal reports show that the values found by the program are treated like typed
  // ones.
  const RunResult typed = predict({"FN42", "paris", "--date", "15,3", "--flux", "131.6"});
  EXPECT_EQ(predict({"paris"}).out, typed.out) << "the report of the same case, typed";
  const RunResult typedJson = predict({"FN42", "paris", "--date", "15,3", "--flux", "131.6", "--format", "json"});
  EXPECT_EQ(solarOf(typedJson.out)["source"], "given");
  // The source differs, "given" against "forecast", but the sunspot number must agree: it is
  // worked out from the flux by one conversion in both runs.
  EXPECT_EQ(solarOf(typedJson.out)["sunspot_number"], solarOf(json.out)["sunspot_number"]);

  // The map too: its station and activity from the same places.
  quorvex::testing::RunOptions map;
  // Neither a station nor an activity is named, so the run can succeed only by finding both; the
  // header line is enough to tell that a map was printed.
  map.arguments = {"map", "--format", "csv", "--hour", "3"};
  map.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"},
                     {"QUORVEX_CONFIG", settingsFile}, {"QUORVEX_TODAY", "2027-03-15"}};
  const RunResult mapRun = quorvex::testing::runQuorvex("", map);
  EXPECT_EQ(mapRun.status, 0) << mapRun.err;
  EXPECT_THAT(mapRun.out, StartsWith("lat,lon,utc,muf_mhz"));

  // June 2026 is the last month with an observed smoothed flux, so its source is "observed"
  // although the forecast covers it too.
  const RunResult observed = predict({"paris", "--date", "2026-06-15", "--format", "json"});
  ASSERT_EQ(observed.status, 0) << observed.err;
  EXPECT_EQ(solarOf(observed.out)["source"], "observed");
  EXPECT_EQ(solarOf(observed.out)["flux"], 143);

  // Past the table's end the run is refused, not given a neighbouring month's flux. The message
  // has to name the month and both ways on: an update, or a number typed with --ssn.
  const RunResult uncovered = predict({"paris", "--date", "2030-01-15"});
  EXPECT_EQ(uncovered.status, 1);
  EXPECT_EQ(uncovered.out, "");
  EXPECT_THAT(uncovered.err, HasSubstr("2030-01"));
  EXPECT_THAT(uncovered.err, HasSubstr("quorvex solar update"));
  EXPECT_THAT(uncovered.err, HasSubstr("--ssn"));

  // 29 February is the model's 28th, said once.
  const RunResult leap = predict({"paris", "--ssn", "100"}, {{"QUORVEX_TODAY", "2028-02-29"}});
  // The typed --ssn makes the table unnecessary, which matters because 2028-02 lies after its last
  // month. What is left to test is the day.
  EXPECT_EQ(leap.status, 0) << leap.err;
  EXPECT_THAT(leap.out, HasSubstr("DATE: 28 FEB"));
  EXPECT_THAT(leap.err, HasSubstr("29 February"));

  // A table fetched long ago: one warning for a whole batch.
  std::string kept = testing::readFile(tableFile());
  const std::size_t at = kept.find("\"fetched\"");
  // Stops here if the member is absent, as the searches below would otherwise start from npos.
  ASSERT_NE(at, std::string::npos) << kept.substr(0, 300);
  // Finds the colon after the name, then the quote that opens the value, and steps past it to the
  // year's first digit. Replacing four characters turns 2027-01-15 into 2025-01-15 and leaves the
  // rest of the time as it was.
  const std::size_t value = kept.find('"', kept.find(':', at)) + 1;
  kept.replace(value, 4, "2025");
  testing::writeFile(tableFile(), kept);
  quorvex::testing::RunOptions batch;
  batch.arguments = {"predict", "--batch", "-", "--format", "csv"};
  batch.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"},
                       {"QUORVEX_CONFIG", settingsFile}, {"QUORVEX_TODAY", "2027-03-15"}};
  // Two destinations on standard input, both without a station, so that a warning given per
  // prediction would appear twice.
  const RunResult old = quorvex::testing::runQuorvex("paris\nJO01\n", batch);
  EXPECT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(e2e::rows(old.err).size(), 1u) << old.err;
  EXPECT_THAT(old.err, HasSubstr("days ago"));
}

}  // namespace
}  // namespace quorvex::solar
