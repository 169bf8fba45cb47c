// Today's date, as the predictions take it when none is given: the UTC date
// of the system's clock, or the one QUORVEX_TODAY names, so that tests (and
// anyone who wants another day's default) need not wait for a date.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "numeric/calendar_date.h"
#include "settings/environment.h"

namespace quorvex::settings {

// "YYYY-MM-DD" exactly: four digits, a hyphen, two, a hyphen, two, naming
// a day of the Gregorian calendar (year 0001 to 9999). nullopt otherwise.
std::optional<CalendarDate> parseIsoDate(std::string_view text);

class Clock {
 public:
  // The system's clock.
  static Clock system();
  // Always the same day, at `hour` (0..23) and `minute` (0..59) UTC.
  static Clock fixed(CalendarDate date, int hour = 0, int minute = 0);
  // QUORVEX_TODAY when it is set and not empty (YYYY-MM-DD, or
  // YYYY-MM-DDTHH:MM in UTC for a minute of that day; a bare date is its
  // first minute), else the system's clock. Throws SettingsError for a
  // value that is neither.
  static Clock fromEnvironment(const Environment& environment);

  CalendarDate todayUtc() const;
  // The UTC hour now, 0..23: the band table marks it on today's date.
  int hourUtc() const;
  // The instant now, to the second: what the day's measurements are
  // judged against (their ages, a time in the future).
  std::chrono::sys_seconds now() const;

 private:
  std::optional<CalendarDate> fixed_;
  int fixedHour_ = 0;
  int fixedMinute_ = 0;
};

}  // namespace quorvex::settings
