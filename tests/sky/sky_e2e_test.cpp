// Today's sky through the real program: `solar update` says what it got of
// each feed, and which failed and kept their old copies; `solar show`
// prints the values with their ages and sources; the services' words
// reach the terminal escaped. Every feed comes from the test's own server
// on 127.0.0.1, at QUORVEX_TODAY's minute.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../solar/fixtures.h"
#include "fixtures.h"
#include "local_server.h"
#include "run_program.h"

namespace quorvex::sky {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using quorvex::testing::RunResult;
using solar::testing::LocalServer;
using solar::testing::ScratchFolder;

// Both services' files under `root`/`name`; a feed given as "" is not served.
void serve(const std::filesystem::path& root, const std::string& name, const std::string& stations,
           const std::string& flux = fixtures::flux) {
  // An empty body writes no file, and the server then answers 404 for that path: this is how a
  // test makes a single feed fail.
  const auto put = [&](const char* path, const std::string& body) {
    if (!body.empty()) solar::testing::writeFile(root / name / path, body);
  };
  // The solar table's two files are served as well, since `solar update` fetches the table along
  // with the sky. The paths of both services don't collide, so one folder can stand for both.
  put("json/solar-cycle/predicted-solar-cycle.json", solar::fixtures::predicted);
  put("json/solar-cycle/observed-solar-cycle-indices.json", solar::fixtures::observed);
  put("products/noaa-planetary-k-index.json", fixtures::kpRows);
  put("json/f107_cm_flux.json", flux);
  put("api/essn.json", fixtures::essn);
  put("api/stations.json", stations);
}

// The server and its folders are shared by the whole suite and only read by the tests, which pick
// a folder through the address they pass. Googletest makes a new Sky object for each test, so
// home_, and with it the cache, starts empty: a test that needs kept copies must run `solar
// update` first.
class Sky : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first because the server is given its path. Three variants lie side by side
    // in it: "good", "no-flux" without the flux file, and "hostile" with control sequences in a
    // station's name.
    served_ = new ScratchFolder;
    serve(served_->path(), "good", fixtures::stations);
    serve(served_->path(), "no-flux", fixtures::stations, "");
    std::string hostile = fixtures::stations;
    // As JSON escapes these pass through the file as plain text and become control characters only
    // in the program's parser.
    hostile.replace(hostile.find("Millstone Hill"), 14, "\\u001b]0;PWNED\\u0007\\u001b[2J");
    serve(served_->path(), "hostile", hostile);
    http_ = new LocalServer(served_->path());
  }

  static void TearDownTestSuite() {
    // The server goes before the folder it serves from.
    delete http_;
    delete served_;
  }

  // Puts "solar" in front of the arguments and leaves the rest to program(), so both run with the
  // same environment.
  RunResult solar(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
    arguments.insert(arguments.begin(), "solar");
    return program(std::move(arguments), std::move(environment));
  }

  // Any command, on the same cache, settings and clock.
  RunResult program(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
    quorvex::testing::RunOptions options;
    options.arguments = std::move(arguments);
    options.environment = {{"XDG_CACHE_HOME", home_.path().string() + "/cache"},
                           {"QUORVEX_CONFIG", "/dev/null"},
                           {"QUORVEX_SOLAR_URL", http_->url() + "good"},
                           {"QUORVEX_SOLAR_GIRO_URL", http_->url() + "good"},
                           {"QUORVEX_SOLAR_CA_FILE", ""},
                           {"QUORVEX_TODAY", fixtures::today},
                           {"http_proxy", ""}, {"https_proxy", ""}, {"HTTP_PROXY", ""},
                           {"HTTPS_PROXY", ""}, {"ALL_PROXY", ""}, {"all_proxy", ""}};
    // Laid over the defaults last, so that a test's own value wins, for example a later
    // QUORVEX_TODAY on the same cache.
    for (auto& [name, value] : environment) options.environment[name] = value;
    return quorvex::testing::runQuorvex("", options);
  }

  // The program makes its own folder under XDG_CACHE_HOME; the tests read, damage and remove the
  // kept files there directly.
  std::string folder() const { return home_.path().string() + "/cache/quorvex"; }
  // The kept copy of a feed: "kp", "flux", "essn", "ionosondes".
  std::string kept(const std::string& feed) const {
    return solar::testing::readFile(folder() + "/sky-" + feed + ".json");
  }

  ScratchFolder home_;
  // Static, because the suite's set-up and tear-down run without a test object.
  static ScratchFolder* served_;
  static LocalServer* http_;
};

ScratchFolder* Sky::served_ = nullptr;
LocalServer* Sky::http_ = nullptr;

TEST_F(Sky, TheUpdateSaysWhatItGotOfEachFeed) {
  const RunResult update = solar({"update"});
  EXPECT_EQ(update.status, 0) << update.err;
  EXPECT_EQ(update.err, "");
  EXPECT_THAT(update.out, StartsWith("Stored the solar table in "));
  // The sky's report comes after the solar table's and closes the output, with GIRO's licence as
  // its last words. The fetch time is QUORVEX_TODAY's, not the machine's, so the text can be
  // compared whole.
  EXPECT_THAT(update.out, EndsWith("Stored today's sky in " + folder() + ",\n"
                                   "fetched 2026-07-15 12:00 UTC:\n"
                                   "  planetary K index         2.00 at 2026-07-15 09:00 UTC (6 readings)\n"
                                   "  10.7 cm flux              152.3 at 2026-07-14 20:00 UTC (2 noon values)\n"
                                   "  effective sunspot number  111.9 at 2026-07-15 11:15 UTC (2 values, 24 h)\n"
                                   "  ionosondes                2 stations, the latest at 2026-07-15 11:45 UTC\n"
                                   "The effective sunspot number and the ionosondes' values are measurements of\n"
                                   "the GIRO ionosonde network, licensed CC BY-NC-SA by GIRO.\n"));
  // The four files are written separately, and each carries its own fetch time.
  for (const char* feed : {"kp", "flux", "essn", "ionosondes"}) {
    EXPECT_THAT(kept(feed), HasSubstr("\"fetched\": \"2026-07-15T12:00:00Z\"")) << feed;
  }
}

TEST_F(Sky, AFeedThatFailsKeepsItsOldCopyWhileTheOthersUpdate) {
  // Asserted rather than expected: without a first copy the comparisons below would mean nothing.
  ASSERT_EQ(solar({"update"}).status, 0);
  const std::string oldFlux = kept("flux");
  // The second update runs an hour later, so that a renewed copy can be told from an old one by
  // its fetch time alone.
  const RunResult update =
      solar({"update"}, {{"QUORVEX_SOLAR_URL", http_->url() + "no-flux"}, {"QUORVEX_TODAY", "2026-07-15T13:00"}});
  // One feed's failure makes the whole update's status 1, although the table and the three other
  // feeds are stored.
  EXPECT_EQ(update.status, 1);
  // The message names the feed, the full address, the reason and what is left to use. It is
  // compared whole, so nothing else may be reported.
  EXPECT_EQ(update.err, "quorvex: solar update: 10.7 cm flux: " + http_->url() +
                            "no-flux/json/f107_cm_flux.json: HTTP 404; its copy fetched 2026-07-15 12:00 UTC "
                            "is kept\n");
  EXPECT_THAT(update.out, HasSubstr("Stored the solar table in "));
  EXPECT_THAT(update.out, HasSubstr("fetched 2026-07-15 13:00 UTC:\n  planetary K index "));
  // The list of what was stored leaves the failed feed out, though an older copy of it is still
  // there.
  EXPECT_THAT(update.out, Not(HasSubstr("10.7 cm flux")));
  // The same text as before, its old fetch time included, while the Kp's copy moves on to 13:00.
  EXPECT_EQ(kept("flux"), oldFlux);
  EXPECT_THAT(kept("kp"), HasSubstr("\"fetched\": \"2026-07-15T13:00:00Z\""));

  // Never fetched: nothing is kept to fall back on, and it says so.
  ScratchFolder other;
  // The test's own cache already holds a flux by now, so a second, empty folder takes its place.
  const RunResult first = solar({"update"}, {{"XDG_CACHE_HOME", other.path().string()},
                                             {"QUORVEX_SOLAR_URL", http_->url() + "no-flux"}});
  EXPECT_EQ(first.status, 1);
  EXPECT_THAT(first.err, EndsWith("f107_cm_flux.json: HTTP 404; no copy is kept yet\n"));
}

// Five minutes are the clocks' difference: at 11:40 the station measured
// at 11:45 passes, at 11:39 it is after the time now and its feed refused.
TEST_F(Sky, AValueAfterTheTimeNowIsRefused) {
  // 11:40 and five minutes make 11:45, the station's very time: the limit itself still passes.
  // This run also leaves the copy that the refusal below falls back on.
  EXPECT_EQ(solar({"update"}, {{"QUORVEX_TODAY", "2026-07-15T11:40"}}).status, 0);
  const RunResult early = solar({"update"}, {{"QUORVEX_TODAY", "2026-07-15T11:39"}});
  EXPECT_EQ(early.status, 1);
  // One record too late refuses the whole feed, even though Athens, measured at 11:30, would pass.
  // The record's time is quoted as it was served, with its fraction, and records are counted from
  // 1. The other feeds' values are old enough, so this is the only error.
  EXPECT_EQ(early.err, "quorvex: solar update: ionosondes: " + http_->url() +
                           "good/api/stations.json?maxage=3600: record 1: \"time\" is "
                           "\"2026-07-15T11:45:00.000000\", after the time now, 2026-07-15T11:39:00Z; its copy "
                           "fetched 2026-07-15 11:40 UTC is kept\n");
}

TEST_F(Sky, ShowGivesTodaysValuesWithTheirAgesAndSources) {
  // The values are fetched at 12:00 and shown at 13:00: the ages must follow the clock of the
  // show, not the time of the fetch. The Kp of 09:00 is thus 4 hours old, and the station's 75
  // minutes print as 1 hour.
  ASSERT_EQ(solar({"update"}).status, 0);
  const RunResult show = solar({"show"}, {{"QUORVEX_TODAY", "2026-07-15T13:00"}});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.err, "");
  // The month's table as before, then the sky.
  EXPECT_THAT(show.out, StartsWith("Solar table fetched "));
  EXPECT_THAT(show.out, HasSubstr("> 2026-07   140.9  forecast"));
  EXPECT_THAT(show.out, HasSubstr("\n\nToday's sky at 2026-07-15 13:00 UTC:\n"
                                  "  Planetary K index         2.00   2026-07-15 09:00 UTC  4 hours ago\n"));
  EXPECT_THAT(show.out, HasSubstr("  MHJ45  Millstone Hill     42.6N 71.5W   6.20     19.22   100  "
                                  "1 hour ago\n"));
  // The source is the address as it was asked for, with the query the program adds to it.
  EXPECT_THAT(show.out, HasSubstr("    from " + http_->url() + "good/api/stations.json?maxage=3600\n"));
  EXPECT_THAT(show.out, EndsWith("licensed CC BY-NC-SA by GIRO.\n"));
  // A month asked for is the table's alone.
  const RunResult month = solar({"show", "--month", "2026-07"});
  EXPECT_EQ(month.status, 0);
  EXPECT_THAT(month.out, Not(HasSubstr("sky")));
}

TEST_F(Sky, ShowSaysWhatIsMissingOrDamaged) {
  ASSERT_EQ(solar({"update"}).status, 0);
  // Good JSON of the right format number, but naming another feed: the refusal comes from the
  // "feed" field and not from the parser.
  solar::testing::writeFile(folder() + "/sky-kp.json", "{\"quorvex-sky-feed\": 1, \"feed\": \"flux\"}");
  // A missing file counts as not fetched yet. Unlike the damaged one it is not an error, so the
  // exact text on stderr below speaks of the Kp alone.
  std::filesystem::remove(folder() + "/sky-essn.json");
  const RunResult show = solar({"show"});
  EXPECT_EQ(show.status, 1);
  EXPECT_EQ(show.err, "quorvex: solar show: " + folder() +
                          "/sky-kp.json: not the planetary K index (\"feed\" is not \"kp\"); run 'quorvex "
                          "solar update'\n");
  EXPECT_THAT(show.out, HasSubstr("  Planetary K index         its kept copy cannot be read\n"));
  EXPECT_THAT(show.out, HasSubstr("  Effective sunspots        not fetched yet\n"));
  EXPECT_THAT(show.out, HasSubstr("  10.7 cm flux at noon      152.3"));

  // The sky without the table is shown all the same, the table said missing.
  std::filesystem::remove(folder() + "/solar-table.json");
  // The damaged Kp copy is still in place, so the missing table is looked for within the error
  // text rather than compared with the whole of it.
  const RunResult noTable = solar({"show"});
  EXPECT_EQ(noTable.status, 1);
  EXPECT_THAT(noTable.err, HasSubstr("no solar table yet in " + folder()));
  EXPECT_THAT(noTable.out, StartsWith("Today's sky at 2026-07-15 12:00 UTC:\n"));
}

TEST_F(Sky, TheServicesWordsReachTheTerminalEscaped) {
  // Only GIRO's address leads to the hostile folder; the table and NOAA's feeds stay the good
  // ones. The update must store the name without complaint, as the escaping belongs to the output.
  ASSERT_EQ(solar({"update"}, {{"QUORVEX_SOLAR_GIRO_URL", http_->url() + "hostile"}}).status, 0);
  const RunResult show = solar({"show"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_THAT(show.out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(show.out, Not(HasSubstr("\x07")));
  // In the table the name is cut to its column, so the second sequence gives way to the mark ~.
  EXPECT_THAT(show.out, HasSubstr("  MHJ45  \\x1b]0;PWNED\\x07~  42.6N 71.5W"));
  // And the band table's ionosonde line alike.
  const RunResult bands = program({"predict", "FN31", "paris", "--ssn", "100", "--format", "bands"});
  EXPECT_EQ(bands.status, 0) << bands.err;
  EXPECT_THAT(bands.out, Not(HasSubstr("\x1b")));
  // This line has no column to keep to: the name is printed in full, both sequences escaped.
  EXPECT_THAT(bands.out, HasSubstr("\nIonosonde: \\x1b]0;PWNED\\x07\\x1b[2J, 1329 km, 15 min ago:\n"));
}

// The predictions read today's sky from the kept copies alone: their
// addresses here lead nowhere. The fixtures' Kp 6 ended at 00:00, so that
// it is within the last 12 hours at 11:50 and past them at 12:00.
TEST_F(Sky, PredictPlanAndMapTakeTodaysSkyFromTheKeptCopies) {
  // Fetched at 11:50, inside the last hour that still has the Kp 6. The copies lie in the test's
  // cache, where the runs below find them.
  ASSERT_EQ(solar({"update"}, {{"QUORVEX_TODAY", "2026-07-15T11:50"}}).status, 0);
  // Any request to these addresses would fail, so the values in the output can only come from the
  // kept copies.
  const auto run = [&](std::vector<std::string> arguments, const char* today = "2026-07-15T11:50") {
    return program(std::move(arguments), {{"QUORVEX_TODAY", today},
                                          {"QUORVEX_SOLAR_URL", "http://127.0.0.1:9/nowhere"},
                                          {"QUORVEX_SOLAR_GIRO_URL", "http://127.0.0.1:9/nowhere"}});
  };
  const RunResult now = run({"predict", "FN31", "moscow", "--activity", "now", "--format", "bands"});
  EXPECT_EQ(now.status, 0) << now.err;
  // "now" takes the latest value of the 24 h window, 111.9, as the sunspot number directly. The 6
  // h window's 104.2 has the same time and is not used.
  EXPECT_THAT(now.out, HasSubstr("15 Jul 2026, sunspot number 111.9 (effective-24h, 11:15 UTC)"));
  // At 11:50 the 12 hours begin at 23:50, and the reading of 21:00 lasts until 00:00. The storm is
  // given with the reading's own start, and whether the path is disturbed is said on a line of its
  // own.
  EXPECT_THAT(now.out, HasSubstr("\nGeomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC, the last 12 hours' highest.\n"
                                 "Disturbed: the path reaches "));
  const RunResult lima = run({"predict", "FN31", "lima", "--ssn", "100", "--format", "bands"});
  EXPECT_THAT(lima.out, HasSubstr("Geomagnetic storm: Kp 6.00"));
  // The storm is the same for both paths, the judgement is not: geomagnetic_test.cpp has the way
  // from FN31 to Lima at 50.71 degrees at most, below the 60 that count, and the way to Moscow at
  // 68.70.
  EXPECT_THAT(lima.out, HasSubstr("\nNot disturbed: the path stays below 60"));
  // The storm past the 12 hours, or another day: not a word of it.
  for (const RunResult& calm : {run({"predict", "FN31", "moscow", "--ssn", "100", "--format", "bands"}, "2026-07-15T12:00"),
                                run({"predict", "FN31", "moscow", "--ssn", "100", "--date", "14,7", "--format", "bands"})}) {
    EXPECT_EQ(calm.status, 0) << calm.err;
    // Without its first letter the word matches "Disturbed" and "Not disturbed" alike. At 12:00
    // the highest Kp left is 4.67, which is not reported as a storm.
    EXPECT_THAT(calm.out, Not(HasSubstr("isturbed")));
    EXPECT_THAT(calm.out, Not(HasSubstr("storm")));
  }

  const RunResult flux = run({"predict", "FN31", "moscow", "--activity", "today", "--format", "bands"});
  // "today" starts from the last noon flux, 152.3, and turns it into the sunspot number 107.46.
  // The flux is of the day before, so its date is printed too; the prediction's own date stays the
  // 15th.
  EXPECT_THAT(flux.out, HasSubstr("15 Jul 2026, flux 152.3 (daily-flux, 14 Jul 20:00 UTC), sunspot number 107.46"));
  const RunResult json = run({"predict", "FN31", "moscow", "--activity", "today", "--format", "json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_THAT(json.out, HasSubstr("\"source\": \"daily-flux\",\n    \"month\": \"2026-07\",\n    \"flux\": 152.3,"));
  // The solar value and the Kp each carry their own time, here an hour apart on the evening
  // before.
  EXPECT_THAT(json.out, HasSubstr("\"time\": \"2026-07-14T20:00:00Z\"\n  },\n  \"geomagnetic\": {\n    \"kp\": 6.0,\n"
                                  "    \"time\": \"2026-07-14T21:00:00Z\",\n    \"storm\": true,"));
  EXPECT_THAT(json.out, HasSubstr("\"disturbed\": true"));
  const RunResult csv = run({"predict", "FN31", "lima", "--activity", "today", "--format", "csv"});
  EXPECT_THAT(csv.out, HasSubstr(",sunspot_number,solar_time,kp,kp_time,disturbed,model_muf_mhz,from_entity,"));
  // During the storm the Kp and its time are filled in for Lima as well, and only the 0 says that
  // this path is not disturbed. The empty fields begin with model_muf_mhz, as no now-cast was
  // asked for.
  EXPECT_THAT(csv.out,
              HasSubstr(",daily-flux,2026-07,152.3,107.46,2026-07-14T20:00:00Z,6.00,2026-07-14T21:00:00Z,0,,,,,,,,,,,,most_days,"));

  const RunResult plan = run({"plan", "FN31", "moscow", "lima", "paris", "--ssn", "100"});
  EXPECT_EQ(plan.status, 0) << plan.err;
  EXPECT_THAT(plan.out, HasSubstr("\nGeomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC"));
  // C2 B0 is the degree sign in UTF-8. The long path is the opposite bearing, 35 and 180 degrees
  // making 215, and the word "disturbed" ends the line of the path it applies to.
  EXPECT_THAT(plan.out, HasSubstr("\nMoscow  to Moscow (KO96aa): 35\xc2\xb0 7380 km, long path 215\xc2\xb0, disturbed\n"));
  // The line break follows Lima's bearing at once, so there is no room for the word: in one plan
  // each path is judged by itself.
  EXPECT_THAT(plan.out, HasSubstr("\nLima    to Lima, Peru (FH18ma): 185\xc2\xb0 5955 km, long path 5\xc2\xb0\n        Ionosonde"));
  EXPECT_THAT(plan.out, Not(HasSubstr("long path 5\xc2\xb0, disturbed")));

  // The map goes to a file, so the storm's words are looked for in the SVG text read back from it
  // and not in the program's output.
  const std::string picture = home_.path().string() + "/map.svg";
  const RunResult map = run({"map", "FN31", "--to", "moscow", "--ssn", "100", "--hour", "12", "--format", "svg",
                             "--output", picture});
  EXPECT_EQ(map.status, 0) << map.err;
  const std::string svg = solar::testing::readFile(picture);
  EXPECT_THAT(svg, HasSubstr("geomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC"));
  EXPECT_THAT(svg, HasSubstr("the path to moscow is disturbed"));

  // The nearest ionosonde that measured within the hour, beside the model;
  // none near a path far from both stations. --nowcast applies the ratio
  // to the hour now alone, and says so.
  const RunResult paris = run({"predict", "FN31", "paris", "--ssn", "100", "--format", "bands", "--nowcast"});
  EXPECT_EQ(paris.status, 0) << paris.err;
  // The measured side is fixed by the fixture, 19.22 printed as 19.2 and 11:45 seen from 11:50.
  // The predicted MUF and the ratio are the model's, so only their form is checked; C3 97 is the
  // multiplication sign.
  EXPECT_THAT(paris.out, ::testing::ContainsRegex("\nIonosonde: Millstone Hill, 1329 km, 5 min ago:\n"
                                                  "  MUF\\(3000\\) 19\\.2 MHz measured, [0-9.]+ MHz predicted, "
                                                  "\xc3\x97[0-9.]+ \\(GIRO\\)\n"));
  // 11:50 belongs to the hour 11, so that row alone carries the mark. The next row must end in a
  // digit or a dash, and [^\n]* keeps that match from running on into later rows.
  EXPECT_THAT(paris.out, HasSubstr("\nNow-cast at 11 UTC: "));
  EXPECT_THAT(paris.out, ::testing::ContainsRegex("\n 11  11:00 .*  now-cast\n"));
  EXPECT_THAT(paris.out, ::testing::ContainsRegex("\n 12  12:00 [^\n]*[0-9-]\n"));  // the next hour the model's
  const RunResult cast = run({"predict", "FN31", "paris", "--ssn", "100", "--format", "json", "--nowcast"});
  // With the ratio applied, the model's own MUF is still given beside it, so that a reader of the
  // JSON can tell the two apart.
  EXPECT_THAT(cast.out, HasSubstr("\"nowcast\": true,\n      \"model_muf_mhz\": "));
  EXPECT_THAT(cast.out, HasSubstr("\"station\": \"Millstone Hill\",\n    \"code\": \"MHJ45\",\n    \"distance_km\": 1329,"));
  // Without the flag the measurement is still reported but changes nothing, and the word "nowcast"
  // is left out altogether, not written as false.
  const RunResult model = run({"predict", "FN31", "paris", "--ssn", "100", "--format", "json"});
  EXPECT_THAT(model.out, Not(HasSubstr("nowcast")));
  EXPECT_THAT(model.out, HasSubstr("\"ionosonde\": {"));
  const RunResult far = run({"predict", "JO62", "pretoria", "--ssn", "100", "--format", "bands"});
  // Finding no station is not silent: the line stays, with the limit of 2,000 km in it.
  EXPECT_THAT(far.out, HasSubstr("\nIonosonde: no ionosonde within 2,000 km (GIRO)\n"));
  // Back to the plan made above, whose third path is Paris: it names the same station at the same
  // distance as the prediction for that path.
  EXPECT_THAT(plan.out, HasSubstr("long path 234\xc2\xb0\n        Ionosonde: Millstone Hill, 1329 km"));

  // Too old for its use: refused with the command that refreshes it.
  const RunResult stale = run({"predict", "FN31", "moscow", "--activity", "now"}, "2026-07-15T17:16");
  // The age is counted from the value's time, not from the fetch: 11:15 and six hours make 17:15,
  // so 17:16 is the first minute too late, though the copy itself was fetched less than six hours
  // before.
  EXPECT_EQ(stale.status, 1);
  // An error and not a quiet fall back to the month's number: the user either refreshes the sky or
  // asks for the month by name.
  EXPECT_EQ(stale.err, "quorvex: the effective sunspot number of the last 24 hours is of 2026-07-15 11:15 UTC, "
                       "more than 6 hours ago; run `quorvex solar update` to fetch today's sky, or give "
                       "--activity month\n");
}

}  // namespace
}  // namespace quorvex::sky
