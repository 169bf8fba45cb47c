/*
 * Supplies the values a case leaves out: the date, the month's flux from the kept solar table, and
 * the flux, sunspot number, Kp and ionosonde readings of the kept sky. The table and the sky are
 * loaded at first use and held in the object, so later cases of a run reuse them and references to
 * them stay valid. Values a case cannot do without raise BadValue with advice on what to run,
 * while the Kp and ionosonde extras simply come back empty. Flags in the object keep the leap-day
 * and flux notes to one each.
 */
#include "case/case_defaults.h"

#include "case/case_words.h"
#include "console/escaped_text.h"
#include "settings/error.h"
#include "sky/show.h"
#include "sky/update.h"
#include "solar/cache.h"

namespace quorvex {

namespace {

const std::string whatToDoForTheSky =
    "run `quorvex solar update` to fetch today's sky, or give --activity month";

// "2026-07-15 09:00 UTC".
std::string whenText(sky::Instant time) {
  // Takes the date from the first ten characters and hours and minutes from position 11, skipping
  // the separator: "2026-07-15T09:00:00Z" gives "2026-07-15 09:00 UTC".
  const std::string iso = sky::isoTime(time);
  return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

// Advice for faults of the monthly table. It cannot offer --activity month, as the sky's advice
// does, because that choice is the one that needs this table.
const std::string whatToDo =
    "run `quorvex solar update` to fetch the forecast, or give --ssn N or --flux F";

}  // namespace

std::string shownSolarFault(const solar::SolarError& error) {
  return escapedForMessage(error.message, std::string::npos);
}

const char* sourceName(ActivitySource::Kind kind) {
  // With no default case, a compiler can warn when a new kind is not handled; given leaves the
  // switch for the final return.
  switch (kind) {
    case ActivitySource::Kind::forecast: return "forecast";
    case ActivitySource::Kind::observed: return "observed";
    case ActivitySource::Kind::dailyFlux: return "daily-flux";
    case ActivitySource::Kind::effective24h: return "effective-24h";
    case ActivitySource::Kind::given: break;
  }
  return "given";
}

// note must hold a callable, since it is called without a test; an empty std::function would throw
// std::bad_function_call.
CaseDefaults::CaseDefaults(CaseDefaultSources sources, std::function<void(const std::string&)> note)
    : sources_(std::move(sources)), note_(std::move(note)) {}

CalendarDate CaseDefaults::today() {
  CalendarDate date = sources_.today();
  // The clock is asked on each call, but the note is given once: 2028-02-29 becomes 2028-02-28
  // every time, silently after the first.
  if (date.month == 2 && date.day == 29) {
    date.day = 28;
    if (!leapDayNoted_) note_("today is 29 February, which the model's calendar does not have: taken as 28 February");
    leapDayNoted_ = true;
  }
  return date;
}

const solar::SolarTable& CaseDefaults::table() {
  if (stored_) return stored_->table;
  const solar::SolarSettings where = sources_.solarSettings();
  std::optional<solar::StoredTable> kept;
  // An empty cache directory skips the load and ends in the "no solar table yet" fault. A
  // SolarError is turned into BadValue, which the case readers know how to refuse.
  try {
    if (!where.cacheDir.empty()) kept = solar::loadStoredTable(where.cacheDir);
  } catch (const solar::SolarError& error) {
    throw BadValue{"the solar table is damaged (" + shownSolarFault(error) + "); " + whatToDo};
  }
  if (!kept) throw BadValue{"there is no solar table yet; " + whatToDo};
  // Storing the table before the age test means later calls return at the top, so the age note
  // needs no flag of its own. A failed load stores nothing, and the next call tries again.
  stored_ = std::move(kept);
  const auto age = solar::ageOf(*stored_, std::chrono::system_clock::now());
  // A table of exactly 45 days gets no note. The division drops part days, so 46 and a half days
  // are told as 46.
  if (age > oldTable) {
    note_("the solar table was fetched " + std::to_string(age.count() / 86400) +
          " days ago; `quorvex solar update` fetches this month's forecast");
  }
  return stored_->table;
}

std::pair<double, ActivitySource::Kind> CaseDefaults::monthFlux(int year, int month) {
  const auto entry = solar::lookUp(table(), year, month);
  if (!entry) {
    throw BadValue{"the solar table has no flux for " + solar::monthText(solar::Month{year, month}) +
                   "; " + whatToDo};
  }
  // Any source other than observed is reported as forecast.
  const auto kind = entry->fluxSource == solar::Source::observed ? ActivitySource::Kind::observed
                                                                  : ActivitySource::Kind::forecast;
  return {entry->flux, kind};
}

void CaseDefaults::noteFluxBeyondReliable(const std::string& text) {
  // The table's flux and the day's flux share this flag, so after the first note a later one is
  // dropped even if its text names another month or value.
  if (!fluxNoted_) note_(text);
  fluxNoted_ = true;
}

ActivityChoice parseActivityChoice(std::string_view text) {
  // The match is exact, so "Today" with a capital is refused.
  if (text == "month") return ActivityChoice::month;
  if (text == "today") return ActivityChoice::today;
  if (text == "now") return ActivityChoice::now;
  throw BadValue{"--activity " + echoed(text) + ": accepted: " + std::string(activityChoices)};
}

ActivityChoice CaseDefaults::activityChoice() {
  // A missing source and an empty setting both mean month; any other text must be one of the
  // accepted words.
  if (!sources_.activity) return ActivityChoice::month;
  const std::string setting = sources_.activity();
  if (setting.empty()) return ActivityChoice::month;
  return parseActivityChoice(setting);
}

sky::Instant CaseDefaults::now() {
  // Without a clock in the sources the system clock is used, cut to whole seconds.
  if (sources_.now) return sources_.now();
  return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

const sky::TodaysSky& CaseDefaults::todaysSky() {
  // An empty sky is kept too, so a run without a cache directory does not ask again. If the
  // settings throw, sky_ stays unset and the next call repeats the attempt.
  if (sky_) return *sky_;
  const solar::SolarSettings where = sources_.solarSettings ? sources_.solarSettings() : solar::SolarSettings{};
  sky_ = where.cacheDir.empty() ? sky::TodaysSky{} : sky::loadTodaysSky(where.cacheDir);
  return *sky_;
}

namespace {

// The copy of one feed, or why it cannot be used.
const sky::KeptCopy& usableCopy(const sky::TodaysSky& kept, sky::Feed feed) {
  // The result refers into kept, which must outlive it. Damage is tested before absence, so a
  // damaged copy without a feed is reported as damaged and not as missing.
  const sky::KeptCopy& copy = kept[feed];
  const std::string title(sky::feedTitle(feed));
  if (!copy.damage.empty()) {
    throw BadValue{"the kept " + title + " is damaged (" + escapedForMessage(copy.damage, std::string::npos) +
                   "); " + whatToDoForTheSky};
  }
  if (!copy.feed) throw BadValue{"there is no " + title + " yet; " + whatToDoForTheSky};
  return copy;
}

SkyValue recent(const SkyValue& value, sky::Instant now, std::chrono::hours oldest, const std::string& what) {
  // The limit itself still passes: with 48 hours, a value exactly 48 hours old is used and one a
  // second older is refused. A time later than now gives a negative age and passes.
  if (now - value.time > oldest) {
    throw BadValue{what + " is of " + whenText(value.time) + ", more than " + std::to_string(oldest.count()) +
                   " hours ago; " + whatToDoForTheSky};
  }
  return value;
}

}  // namespace

bool CaseDefaults::isToday(const CalendarDate& date) {
  if (!sources_.today) return false;
  try {
    CalendarDate today = sources_.today();
    // The leap-day change is repeated here because calling today() would give its note for a mere
    // comparison.
    if (today.month == 2 && today.day == 29) today.day = 28;
    return date == today;
  } catch (const settings::SettingsError&) {
    return false;  // said where the date itself is needed
  }
}

std::optional<sky::KpReading> CaseDefaults::recentKp() {
  // The pointer stays good after the try block, since the sky lives in sky_ and not in a local.
  const sky::TodaysSky* kept = nullptr;
  try {
    kept = &todaysSky();
  } catch (const settings::SettingsError&) {
    return std::nullopt;  // the run says a faulty setting where it needs one
  }
  const std::vector<sky::KpReading>* readings = kept->kp();
  if (!readings) return std::nullopt;
  const sky::KpReading* highest = sky::highestKpWithin(*readings, now());
  if (!highest) return std::nullopt;
  // The reading is returned by value, so the caller holds no pointer into the kept sky.
  return *highest;
}

std::shared_ptr<const TodaysIonosondes> CaseDefaults::todaysIonosondes() {
  // The outer optional says whether the search was made and the inner pointer whether it found
  // something, so a null result is remembered as well. now() is taken once with the stations, and
  // all cases sharing the pointer are judged against the same instant.
  if (ionosondes_) return *ionosondes_;
  std::shared_ptr<const TodaysIonosondes> found;
  try {
    if (const auto* stations = todaysSky().ionosondes()) {
      found = std::make_shared<const TodaysIonosondes>(TodaysIonosondes{now(), *stations});
    }
  } catch (const settings::SettingsError&) {
    // said where the run needs the settings themselves
  }
  ionosondes_ = found;
  return found;
}

SkyValue CaseDefaults::dayFlux() {
  const sky::TodaysSky& kept = todaysSky();
  // Called for its exceptions alone: it names a damaged or missing copy before the readings are
  // looked at.
  usableCopy(kept, sky::Feed::flux);
  const std::vector<sky::FluxReading>* readings = kept.flux();
  if (!readings || readings->empty()) throw BadValue{"there is no 10.7 cm flux yet; " + whatToDoForTheSky};
  // The last entry is taken as the latest, which relies on the feed holding its readings in time
  // order.
  const sky::FluxReading& latest = readings->back();
  return recent(SkyValue{latest.flux, latest.time}, now(), oldestDayFlux, "the day's 10.7 cm flux");
}

SkyValue CaseDefaults::effectiveSunspotNumber() {
  const sky::TodaysSky& kept = todaysSky();
  usableCopy(kept, sky::Feed::effectiveSunspots);
  const sky::EffectiveSunspots* readings = kept.effectiveSunspots();
  if (!readings || readings->last24Hours.empty()) {
    throw BadValue{"there is no effective sunspot number yet; " + whatToDoForTheSky};
  }
  // As with the flux, the last entry counts as the newest, but the limit is 6 hours: at 15:00 a
  // value of 09:00 still serves, and one of 08:59 is refused.
  const sky::SunspotReading& latest = readings->last24Hours.back();
  return recent(SkyValue{latest.sunspotNumber, latest.time}, now(), oldestEffectiveSunspots,
                "the effective sunspot number of the last 24 hours");
}

}  // namespace quorvex
