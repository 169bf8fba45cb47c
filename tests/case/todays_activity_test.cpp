// The activity of today's sky: the day's noon flux through the dialogue's
// flux conversion and the effective sunspot number of the last 24 hours,
// each with its time, refused for another date, when too old, when
// missing, or beside --ssn and --flux.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../sky/fixtures.h"
#include "case/case.h"
#include "rules/solar_activity.h"
#include "sky/kept_feed.h"

namespace quorvex {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono;

// A temporary directory that lives as long as the object and takes the place of the folder where
// fetched feeds are kept. Each one starts empty, so a test decides which feeds exist, and a run
// that reads it must end before the object does.
class Folder {
 public:
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "quorvex-activity-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters in place, so it needs the string's
    // own writable buffer. path_ is set only after it succeeds.
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp");
    path_ = name;
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  // The feed kept as an update fetched it at `fetched`.
  void keep(sky::Feed feed, const std::string& body, sky::Instant fetched) const {
    // The body goes through checkFeed first and the text it returns is written, so the tests read
    // a file of the form an update leaves. The stream is a temporary, closed at the end of the
    // statement, so the file is complete before anything reads it. The name depends on the feed,
    // which lets both lie in one folder.
    std::ofstream(path_ / sky::keptFileName(feed)) << sky::checkFeed(feed, body, fetched, "http://127.0.0.1/").fileText;
  }

 private:
  std::filesystem::path path_;
};

// The fixtures' day, at `now`.
struct SkyRun {
  // Held by reference: the folder must outlive the run, since its path is asked for on each
  // attempt.
  const Folder& folder;
  sky::Instant now = sky::fixtures::now;
  // The activity choice of the settings, used when the texts name none. Empty means that the
  // settings make no choice.
  std::string setting;

  // Builds fresh defaults for every attempt, with the date and the clock both taken from `now`.
  // Moving `now` in a test therefore moves today's date with it, and the two cannot disagree.
  Expected<DateAndActivity> attempt(const DateAndActivityTexts& texts) const {
    // Cuts the instant down to its UTC day, so the machine's time zone has no effect on what
    // counts as today.
    const auto day = floor<days>(now);
    const year_month_day date{day};
    CaseDefaults defaults(
        CaseDefaultSources{[date] {
                             return CalendarDate{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
                           },
                           [this] { return solar::SolarSettings{"", "", folder.path().string()}; },
                           [this] { return now; }, [this] { return setting; }},
        [](const std::string&) {});
    return readDateAndActivity(texts, &defaults);
  }
  DateAndActivity read(const DateAndActivityTexts& texts) const { return attempt(texts).value(); }
  // Turns any outcome into one string for the table of refusals: "accepted" for a success,
  // otherwise the text, with "usage: " in front when the options conflict. Bad values have no
  // prefix.
  std::string refusal(const DateAndActivityTexts& texts) const {
    const Expected<DateAndActivity> read = attempt(texts);
    if (read) return "accepted";
    return (read.refusal().kind == Refusal::Kind::usage ? "usage: " : "") + read.refusal().text;
  }
};

// Texts with only an activity choice and perhaps a date. An empty date leaves the day to the
// defaults, which is the day of `now`.
DateAndActivityTexts activity(std::string choice, std::string date = "") {
  DateAndActivityTexts texts;
  texts.activity = std::move(choice);
  texts.date = std::move(date);
  return texts;
}

// "today" goes by the flux and "now" by the effective number. The first keeps the flux beside the
// converted sunspot number, while the second has no flux at all.
TEST(TodaysActivity, TakesTheDaysFluxOrTheEffectiveSunspotNumberWithItsTime) {
  Folder folder;
  folder.keep(sky::Feed::flux, sky::fixtures::flux, sky::fixtures::now);
  folder.keep(sky::Feed::effectiveSunspots, sky::fixtures::essn, sky::fixtures::now);
  const SkyRun run{folder, sky::fixtures::now, ""};

  const DateAndActivity today = run.read(activity("today"));
  EXPECT_EQ(today.source.kind, ActivitySource::Kind::dailyFlux);
  EXPECT_STREQ(sourceName(today.source.kind), "daily-flux");
  // The noon report of the 14th, not the morning one after it.
  EXPECT_EQ(today.source.valueTime, sys_days{year{2026} / 7 / 14} + hours{20});
  ASSERT_TRUE(today.activity.solarFlux);
  EXPECT_EQ(*today.activity.solarFlux, 152.3f);
  // The kept value must convert exactly as the same figure typed after --flux would.
  EXPECT_EQ(today.activity.sunspotNumber, parseSolarFlux("152.3")->sunspotNumber);

  // Naming the date is fine so long as it is the day of `now`.
  const DateAndActivity now = run.read(activity("now", "2026-07-15"));
  EXPECT_EQ(now.source.kind, ActivitySource::Kind::effective24h);
  EXPECT_STREQ(sourceName(now.source.kind), "effective-24h");
  EXPECT_EQ(now.source.valueTime, sys_days{year{2026} / 7 / 15} + hours{11} + minutes{15});
  EXPECT_FALSE(now.activity.solarFlux);
  EXPECT_EQ(now.activity.sunspotNumber, 111.9f);  // the 24 hours' latest, not the 6 hours'

  // The setting chooses when the command line does not; --ssn wins over it.
  const SkyRun bySetting{folder, sky::fixtures::now, "now"};
  EXPECT_EQ(bySetting.read({}).source.kind, ActivitySource::Kind::effective24h);
  DateAndActivityTexts given;
  given.sunspotNumber = "50";
  // A choice from the settings gives way silently to a typed number, whereas the same choice typed
  // beside --ssn is refused as a usage fault.
  EXPECT_EQ(bySetting.read(given).source.kind, ActivitySource::Kind::given);
}

TEST(TodaysActivity, RefusesAnotherDateAStaleValueAMissingOneAndAGivenActivity) {
  Folder folder;
  folder.keep(sky::Feed::flux, sky::fixtures::flux, sky::fixtures::now);
  folder.keep(sky::Feed::effectiveSunspots, sky::fixtures::essn, sky::fixtures::now);
  Folder empty;
  // Holds a single noon report of 64.9, just under the 65 that the conversion accepts, to show
  // that a kept flux meets the same limit as a typed one.
  Folder lowFlux;
  lowFlux.keep(sky::Feed::flux,
               "[{\"time_tag\":\"2026-07-14T20:00:00\",\"frequency\":2800,\"flux\":64.9,"
               "\"reporting_schedule\":\"Noon\"}]",
               sky::fixtures::now);
  // The times of the two kept values. The rows below count from them, so each age limit is tried
  // at the exact second and one second past it.
  const sky::Instant essnTime = sys_days{year{2026} / 7 / 15} + hours{11} + minutes{15};
  const sky::Instant fluxTime = sys_days{year{2026} / 7 / 14} + hours{20};
  DateAndActivityTexts withSsn = activity("now");
  withSsn.sunspotNumber = "50";
  DateAndActivityTexts withFlux = activity("today");
  withFlux.solarFlux = "150";
  struct Row {
    const char* name;
    // A reference, because a copied Folder would delete the directory in its destructor while
    // other rows still need it.
    const Folder& folder;
    sky::Instant now;
    DateAndActivityTexts texts;
    const char* says;
  };
  // The limits are inclusive: the number of 11:15 is accepted at 17:15 and refused a second later,
  // and the flux of 14 July 20:00 is accepted until 16 July 20:00. Those rows give no date, so the
  // day moves with the clock and the age alone decides. "month" gets past the choice and fails
  // only for want of a table in the empty folder.
  const Row rows[] = {
      {"another date", folder, sky::fixtures::now, activity("today", "14,7"),
       "--activity today is today's sky, for 15 July only, not 14 July"},
      {"another year", folder, sky::fixtures::now, activity("now", "2025-07-15"), "not 15 July"},
      {"the number 6 hours old", folder, essnTime + hours{6}, activity("now"), "accepted"},
      {"the number older", folder, essnTime + hours{6} + seconds{1}, activity("now"),
       "the effective sunspot number of the last 24 hours is of 2026-07-15 11:15 UTC, more than 6 hours ago; "
       "run `quorvex solar update` to fetch today's sky, or give --activity month"},
      {"the flux 2 days old", folder, fluxTime + hours{48}, activity("today"), "accepted"},
      {"the flux older", folder, fluxTime + hours{48} + seconds{1}, activity("today"), "more than 48 hours ago"},
      {"no flux kept", empty, sky::fixtures::now, activity("today"),
       "there is no 10.7 cm flux yet; run `quorvex solar update`"},
      {"no number kept", empty, sky::fixtures::now, activity("now"), "there is no effective sunspot number yet"},
      {"a flux below 65", lowFlux, sky::fixtures::now, activity("today"),
       "the day's 10.7 cm flux, 64.9, is below 65, which the dialogue refuses"},
      {"an unknown choice", folder, sky::fixtures::now, activity("yesterday"),
       "--activity yesterday: accepted: month, today, now"},
      {"beside --ssn", folder, sky::fixtures::now, withSsn, "usage: --activity and --ssn exclude each other"},
      {"beside --flux", folder, sky::fixtures::now, withFlux, "usage: --activity and --flux exclude each other"},
      {"month reads the table", empty, sky::fixtures::now, activity("month"), "there is no solar table yet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string said = SkyRun{row.folder, row.now, ""}.refusal(row.texts);
    // Comparing as a string_view compares the characters and not the pointers. An accepted row
    // must match in full, while a refusal needs only to contain its words.
    if (std::string_view(row.says) == "accepted") {
      EXPECT_EQ(said, "accepted");
    } else {
      EXPECT_THAT(said, HasSubstr(row.says));
    }
  }
}

}  // namespace
}  // namespace quorvex
