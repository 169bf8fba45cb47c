// What a case takes when the command line leaves it out: today's UTC date,
// and the month's smoothed 10.7-cm flux from the kept solar table, given to
// the dialogue's own flux conversion as if --flux had been typed. Nothing
// here reaches the network: the table is what `quorvex solar update` kept.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/clock.h"
#include "sky/kept_feed.h"
#include "solar/table_sources.h"
#include "solar/stored_table.h"
#include "solar/table.h"

namespace quorvex {

// Where a case's solar activity came from.
struct ActivitySource {
  enum class Kind { given, forecast, observed, dailyFlux, effective24h };
  Kind kind = Kind::given;
  solar::Month month;  // the month the table was read for (also when given)
  // When the day's flux was measured, or when the effective sunspot
  // number's window ended: the time of a value of today's sky.
  std::optional<sky::Instant> valueTime;
};

// "given", "forecast", "observed", "daily-flux" or "effective-24h", as
// JSON and CSV write it.
const char* sourceName(ActivitySource::Kind kind);

// What a case takes for its activity when --ssn and --flux are left out:
// the month's smoothed flux from the solar table, the day's noon flux, or
// the effective sunspot number of the last 24 hours (today's sky).
enum class ActivityChoice { month, today, now };
// "month", "today" or "now"; BadValue naming --activity otherwise.
ActivityChoice parseActivityChoice(std::string_view text);
inline constexpr std::string_view activityChoices = "month, today, now";

// The day's values are used only while they still say the day: the noon
// flux is measured once a day, the effective number fitted every few minutes.
inline constexpr std::chrono::hours oldestDayFlux{48};
inline constexpr std::chrono::hours oldestEffectiveSunspots{6};

// The ionosondes' latest measurements in the kept sky, and the time now
// they are judged against: shared by every case of a run.
struct TodaysIonosondes {
  sky::Instant now;
  std::vector<sky::IonosondeReading> stations;
};

// A value of today's sky and its time.
struct SkyValue {
  double value = 0;
  sky::Instant time;
};

// A table older than this gets a warning: the forecast is made monthly.
inline constexpr std::chrono::hours oldTable{45 * 24};

// A fault of the solar table or of its download as a message says it: the
// bytes it quotes from outside (a server's headers, a body, the kept
// file), already cut short where they are quoted, with their control
// characters escaped (console/escaped_text.h).
std::string shownSolarFault(const solar::SolarError& error);

// Where the defaults come from, asked only when a case leaves a value out:
// today's UTC date, and where the solar table is kept. Each may throw
// settings::SettingsError.
struct CaseDefaultSources {
  std::function<CalendarDate()> today;
  std::function<solar::SolarSettings()> solarSettings;
  // The instant now, which the day's values' ages are taken against; and
  // the setting's choice of activity ("month" when none is given).
  std::function<sky::Instant()> now;
  std::function<std::string()> activity;
};

class CaseDefaults {
 public:
  // `note` takes each one-line note for standard error (without the
  // program's name); each kind of note is given once per run.
  CaseDefaults(CaseDefaultSources sources, std::function<void(const std::string&)> note);

  // Today's UTC date; the model's calendar has no 29 February, which
  // becomes 28 February with a note.
  CalendarDate today();

  // The month's smoothed flux and whether it was observed or forecast.
  // BadValue, naming `quorvex solar update` and --ssn/--flux, when there
  // is no table, it is damaged, or it does not cover the month.
  std::pair<double, ActivitySource::Kind> monthFlux(int year, int month);

  // Once per run: the note for a flux above 245 taken from the table.
  void noteFluxBeyondReliable(const std::string& text);

  // The setting's choice, when the case's words make none.
  ActivityChoice activityChoice();
  // The latest noon flux and the latest effective sunspot number of the
  // last 24 hours from the kept copies of today's sky. BadValue, naming
  // `quorvex solar update` and --activity month, when there is none, its
  // copy is damaged, or it is older than its use allows.
  SkyValue dayFlux();
  SkyValue effectiveSunspotNumber();
  // Whether the date is today (29 February read as the 28th, as today()
  // does), without today()'s note; false when the clock cannot be read.
  bool isToday(const CalendarDate& date);
  // The highest Kp of the last 12 hours in the kept sky; none when no
  // readable copy has one (a storm note is extra: its absence stops nothing).
  std::optional<sky::KpReading> recentKp();
  // The ionosondes' kept measurements; null when there is no readable copy.
  std::shared_ptr<const TodaysIonosondes> todaysIonosondes();
  // The kept copies of today's sky, read once per run.
  const sky::TodaysSky& todaysSky();
  sky::Instant now();

 private:
  const solar::SolarTable& table();

  CaseDefaultSources sources_;
  std::function<void(const std::string&)> note_;
  std::optional<solar::StoredTable> stored_;
  std::optional<sky::TodaysSky> sky_;
  std::optional<std::shared_ptr<const TodaysIonosondes>> ionosondes_;
  bool leapDayNoted_ = false;
  bool fluxNoted_ = false;
};

}  // namespace quorvex
