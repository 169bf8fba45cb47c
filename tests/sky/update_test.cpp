// Today's sky updated end to end: the download module fetches each feed
// from the test's own server on 127.0.0.1, in each shape the services
// serve; a feed that fails (a bad record, a huge body, a stall, no server)
// says why and leaves its old copy while the others update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures.h"
#include "local_server.h"
#include "sky/update.h"

#ifndef SOLAR_FETCH_MODULE
#error "SOLAR_FETCH_MODULE must be defined by the build"
#endif

namespace quorvex::sky {
namespace {

using namespace std::chrono;
using solar::testing::LocalServer;
using solar::testing::ScratchFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The feeds' files under `root`/`name`, as the services' paths have them.
void writeFeeds(const std::filesystem::path& root, const std::string& name, const std::string& kp,
                const std::string& flux = fixtures::flux, const std::string& essn = fixtures::essn,
                const std::string& stations = fixtures::stations) {
  // The files carry bare names, though the GIRO feeds are asked for with a query
  // (`essn.json?days=1`). A new feed needs its file written here, or each update in these tests
  // would report it as failed.
  solar::testing::writeFile(root / name / "products/noaa-planetary-k-index.json", kp);
  solar::testing::writeFile(root / name / "json/f107_cm_flux.json", flux);
  solar::testing::writeFile(root / name / "api/essn.json", essn);
  solar::testing::writeFile(root / name / "api/stations.json", stations);
}

class SkyUpdate : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The served folders are written before the
  // server starts on them, and the module is opened last; the tests only read these, so they can
  // share them.
  static void SetUpTestSuite() {
    // The tests reach 127.0.0.1 itself, never through a proxy.
    for (const char* proxy :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
      // Changes the environment of the whole process, so it must come before the first fetch and
      // holds for the later tests too.
      unsetenv(proxy);
    }
    scratch_ = new ScratchFolder;
    const std::filesystem::path root = scratch_->path() / "served";
    writeFeeds(root, "rows", fixtures::kpRows);
    writeFeeds(root, "records", fixtures::kpRecords);
    // One reading is spoiled and the rest of the list stays good. Only the first "6.00" is
    // replaced; were the fixture to lose it, `find` would give npos and `replace` would throw
    // std::out_of_range instead of serving an unspoiled file.
    std::string badKp = fixtures::kpRows;
    badKp.replace(badKp.find("\"6.00\""), 6, "\"9.67\"");
    writeFeeds(root, "bad-kp", badKp);
    writeFeeds(root, "empty-stations", fixtures::kpRows, fixtures::flux, fixtures::essn, "[]");
    http_ = new LocalServer(root);
    std::string error;
    module_ = solar::FetchModule::open(SOLAR_FETCH_MODULE, error);
    ASSERT_TRUE(module_) << error;
  }

  static void TearDownTestSuite() {
    // The server is stopped before the folder it serves from is removed.
    delete http_;
    delete scratch_;
  }

  SkySettings settings(const std::string& noaa, const std::string& giro) const {
    return SkySettings{http_->url() + noaa, http_->url() + giro, "", cache_.path().string()};
  }

  static std::vector<FeedOutcome> update(const SkySettings& settings, Instant now = fixtures::now,
                                         const solar::FetchLimits& limits = feedLimits) {
    // Captures nothing, because `module_` is static; it must already hold the module, which the
    // suite's setup asserts.
    const solar::Fetcher fetch = [](const solar::FetchRequest& request, std::string& error) {
      return module_->fetch(request, error);
    };
    return updateSky(settings, limits, fetch, now);
  }

  // The kept copy's raw bytes, to compare before and after an update; "" when there is no such
  // file.
  std::string keptFile(Feed feed) const {
    return solar::testing::readFile(cache_.path() / keptFileName(feed));
  }

  // Not static: googletest builds a new fixture object for each test, so every test starts with an
  // empty cache folder, while updates within one test share it.
  ScratchFolder cache_;
  static ScratchFolder* scratch_;
  static LocalServer* http_;
  static std::optional<solar::FetchModule> module_;
};

ScratchFolder* SkyUpdate::scratch_ = nullptr;
LocalServer* SkyUpdate::http_ = nullptr;
std::optional<solar::FetchModule> SkyUpdate::module_;

TEST_F(SkyUpdate, KeepsEachFeedInEitherShapeOfTheKIndex) {
  for (const char* shape : {"rows", "records"}) {
    SCOPED_TRACE(shape);
    const std::vector<FeedOutcome> outcomes = update(settings(shape, shape));
    ASSERT_EQ(outcomes.size(), 4u);
    const TodaysSky kept = loadTodaysSky(cache_.path());
    for (const FeedOutcome& outcome : outcomes) {
      EXPECT_EQ(outcome.error, "") << feedWord(outcome.feed);
      // An ASSERT, since the next line dereferences `stored`.
      ASSERT_TRUE(outcome.stored);
      EXPECT_EQ(outcome.stored->fetched, fixtures::now);
      // What was written and read back equals what the update returned, so the file loses nothing
      // of the feed.
      EXPECT_EQ(kept[outcome.feed].feed, outcome.stored);
      EXPECT_EQ(kept[outcome.feed].damage, "");
    }
    // Outcomes come in the order of the `Feed` values: K index, flux, effective sunspots,
    // ionosondes.
    EXPECT_EQ(outcomes[0].url, http_->url() + shape + "/products/noaa-planetary-k-index.json");
    EXPECT_EQ(outcomes[2].url, http_->url() + shape + "/api/essn.json?days=1");
    EXPECT_EQ(outcomes[3].url, http_->url() + shape + "/api/stations.json?maxage=3600");
    // The reading counts thirds of a unit, so 6 here is Kp 2.00, just as 16 is 5.33 and 18 is
    // 6.00. Both shapes must end in this same reading.
    EXPECT_EQ(kept.kp()->back(), (KpReading{fixtures::now - hours{3}, 6}));
  }
}

TEST_F(SkyUpdate, AFeedThatFailsLeavesItsOldCopyAndTheOthersUpdate) {
  // Fills the cache first, so that there is an old copy for the failing feeds to leave alone.
  update(settings("rows", "rows"));
  const std::string oldKp = keptFile(Feed::kp);
  const std::string oldStations = keptFile(Feed::ionosondes);
  // An hour apart, so the fetch time alone tells which of the two updates a copy came from.
  const Instant later = fixtures::now + hours{1};
  // Each service fails in one feed and succeeds in its other: "bad-kp" still serves good flux, and
  // "empty-stations" good effective sunspots.
  const std::vector<FeedOutcome> outcomes = update(settings("bad-kp", "empty-stations"), later);
  EXPECT_FALSE(outcomes[0].stored);
  EXPECT_EQ(outcomes[0].error, http_->url() +
                                   "bad-kp/products/noaa-planetary-k-index.json: record 3: "
                                   "\"Kp\" is \"9.67\", outside 0 to 9");
  // The time of the copy left in place, that is of the first update, not of the failed attempt.
  EXPECT_EQ(outcomes[0].oldCopy, fixtures::now);
  EXPECT_EQ(keptFile(Feed::kp), oldKp);
  EXPECT_FALSE(outcomes[3].stored);
  EXPECT_THAT(outcomes[3].error, ::testing::EndsWith("/api/stations.json?maxage=3600: holds no stations"));
  EXPECT_EQ(keptFile(Feed::ionosondes), oldStations);
  // The other two are the later copies.
  for (const Feed feed : {Feed::flux, Feed::effectiveSunspots}) {
    EXPECT_EQ(outcomes[static_cast<std::size_t>(feed)].stored->fetched, later);
    EXPECT_EQ(loadTodaysSky(cache_.path())[feed].feed->fetched, later);
  }
}

TEST_F(SkyUpdate, AHugeBodyAStallAndNoServerAreRefusedWithTheirReasons) {
  // The K index and the flux come from "huge", the effective sunspots and the ionosondes from
  // "stall".
  SkySettings hostile = settings("huge", "stall");
  // Short bounds: the stall is given up after a second without a byte.
  solar::FetchLimits limits = feedLimits;
  limits.stallTime = seconds{1};
  limits.timeout = seconds{20};
  const auto start = steady_clock::now();
  const std::vector<FeedOutcome> outcomes = update(hostile, fixtures::now, limits);
  EXPECT_EQ(outcomes[0].error,
            http_->url() + "huge/products/noaa-planetary-k-index.json: too large: more than 1 MiB");
  // No update has succeeded in this test's folder, so there is no older copy to name.
  EXPECT_EQ(outcomes[0].oldCopy, std::nullopt);
  EXPECT_THAT(outcomes[2].error, StartsWith(http_->url() + "stall/api/essn.json?days=1: timed out: "));
  // Two stalled feeds, given up after about a second each, stay far below this ceiling; a stall
  // bound that was ignored for long would not.
  EXPECT_LT(steady_clock::now() - start, seconds{60});
  for (const FeedOutcome& outcome : outcomes) EXPECT_FALSE(outcome.stored) << feedWord(outcome.feed);

  // Port 1 on the loopback address, where no server is expected, so the connection is refused
  // rather than left waiting.
  hostile.noaaUrl = "http://127.0.0.1:1";
  EXPECT_THAT(update(hostile, fixtures::now, limits)[1].error,
              StartsWith("http://127.0.0.1:1/json/f107_cm_flux.json: cannot connect: "));
  // After both updates, not even a lock or a temporary file is in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(cache_.path()));
}

TEST_F(SkyUpdate, NeedsAFolderToKeepTheFeedsIn) {
  SkySettings nowhere = settings("rows", "rows");
  // The feeds served are good, so the missing folder is the only reason for all the outcomes to
  // fail.
  nowhere.cacheDir = "";
  for (const FeedOutcome& outcome : update(nowhere)) {
    EXPECT_EQ(outcome.error, "no folder to keep it in: neither XDG_CACHE_HOME nor HOME is set");
  }
}

TEST(FeedUrl, IsTheFeedsPathUnderItsServicesBaseAddress) {
  // One base address ends in a slash and the other does not; either way exactly one slash joins it
  // to the path.
  const SkySettings settings{"https://noaa.example/mirror/", "https://giro.example", "", ""};
  EXPECT_EQ(feedUrl(settings, Feed::kp), "https://noaa.example/mirror/products/noaa-planetary-k-index.json");
  EXPECT_EQ(feedUrl(settings, Feed::flux), "https://noaa.example/mirror/json/f107_cm_flux.json");
  EXPECT_EQ(feedUrl(settings, Feed::effectiveSunspots), "https://giro.example/api/essn.json?days=1");
  EXPECT_EQ(feedUrl(settings, Feed::ionosondes), "https://giro.example/api/stations.json?maxage=3600");
}

// A kept copy damaged by hand is said, never taken for none.
TEST_F(SkyUpdate, ADamagedCopyIsSaidWhenReadBack) {
  update(settings("rows", "rows"));
  // JSON cut off after its first member, as a half-written file would be.
  solar::testing::writeFile(cache_.path() / "sky-flux.json", "{\"quorvex-sky-feed\": 1,");
  const TodaysSky kept = loadTodaysSky(cache_.path());
  EXPECT_FALSE(kept[Feed::flux].feed);
  EXPECT_THAT(kept[Feed::flux].damage,
              StartsWith((cache_.path() / "sky-flux.json").string() + ": not JSON: "));
  // Damage to one copy does not keep the others from being read.
  EXPECT_TRUE(kept[Feed::kp].feed);
}

}  // namespace
}  // namespace quorvex::sky
