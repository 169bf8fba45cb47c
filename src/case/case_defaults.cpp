#include "case/case_defaults.h"

#include "case/case_words.h"
#include "console/escaped_text.h"
#include "solar/cache.h"

namespace quorvex {

namespace {

const std::string whatToDo =
    "run `quorvex solar update` to fetch the forecast, or give --ssn N or --flux F";

}  // namespace

std::string shownSolarFault(const solar::SolarError& error) {
  return escapedForMessage(error.message, std::string::npos);
}

const char* sourceName(ActivitySource::Kind kind) {
  switch (kind) {
    case ActivitySource::Kind::forecast: return "forecast";
    case ActivitySource::Kind::observed: return "observed";
    case ActivitySource::Kind::given: break;
  }
  return "given";
}

CaseDefaults::CaseDefaults(CaseDefaultSources sources, std::function<void(const std::string&)> note)
    : sources_(std::move(sources)), note_(std::move(note)) {}

CalendarDate CaseDefaults::today() {
  CalendarDate date = sources_.today();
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
  try {
    if (!where.cacheDir.empty()) kept = solar::loadStoredTable(where.cacheDir);
  } catch (const solar::SolarError& error) {
    throw BadValue{"the solar table is damaged (" + shownSolarFault(error) + "); " + whatToDo};
  }
  if (!kept) throw BadValue{"there is no solar table yet; " + whatToDo};
  stored_ = std::move(kept);
  const auto age = solar::ageOf(*stored_, std::chrono::system_clock::now());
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
  const auto kind = entry->fluxSource == solar::Source::observed ? ActivitySource::Kind::observed
                                                                  : ActivitySource::Kind::forecast;
  return {entry->flux, kind};
}

void CaseDefaults::noteFluxBeyondReliable(const std::string& text) {
  if (!fluxNoted_) note_(text);
  fluxNoted_ = true;
}

}  // namespace quorvex
