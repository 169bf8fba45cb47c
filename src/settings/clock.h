// Today's date, as the predictions take it when none is given: the UTC date
// of the system's clock, or the one QUORVEX_TODAY names, so that tests (and
// anyone who wants another day's default) need not wait for a date.
#pragma once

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
  // Always the same day, at `hour` (0..23) UTC.
  static Clock fixed(CalendarDate date, int hour = 0);
  // QUORVEX_TODAY when it is set and not empty (YYYY-MM-DD, or
  // YYYY-MM-DDTHH:MM in UTC for an hour of that day; a bare date is its
  // first hour), else the system's clock. Throws SettingsError for a value
  // that is neither.
  static Clock fromEnvironment(const Environment& environment);

  CalendarDate todayUtc() const;
  // The UTC hour now, 0..23: the band table marks it on today's date.
  int hourUtc() const;

 private:
  std::optional<CalendarDate> fixed_;
  int fixedHour_ = 0;
};

}  // namespace quorvex::settings
