/*
 * Gives the current date, hour and instant in UTC, either read from the system clock at each call
 * or taken from a fixed moment. Whether fixed_ holds a date decides this in all three getters.
 * fromEnvironment makes the choice once, and refuses a malformed value with a SettingsError rather
 * than falling back to the system clock.
 */
#include "settings/clock.h"

#include <chrono>
#include <string>

#include "settings/error.h"
#include "settings/shown_text.h"

namespace quorvex::settings {

namespace {

// The digits of text[from, from + count) as a number; nullopt unless every
// one is a digit.
std::optional<int> digits(std::string_view text, std::size_t from, std::size_t count) {
  // No bounds check here: the callers test the text's length before they ask for digits.
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digits(text, 0, 4);
  const auto month = digits(text, 5, 2);
  const auto day = digits(text, 8, 2);
  // The calendar type accepts a year 0, so it is ruled out by hand.
  if (!year || !month || !day || *year == 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Catches what the digits alone allow, such as month 13 or 2027-02-29.
  if (!date.ok()) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

Clock Clock::system() { return Clock(); }

Clock Clock::fixed(CalendarDate date, int hour, int minute) {
  Clock clock;
  clock.fixed_ = date;
  clock.fixedHour_ = hour;
  clock.fixedMinute_ = minute;
  return clock;
}

Clock Clock::fromEnvironment(const Environment& environment) {
  const std::optional<std::string_view> today = environment.nonEmpty(variable::today);
  if (!today) return system();
  // "THH:MM" after the date names a minute of it.
  std::optional<int> hour = 0;
  std::optional<int> minute = 0;
  std::string_view day = *today;
  // "2027-03-15T06:30" has 16 characters, with the hour at 11 and the minute at 14. A text of
  // another shape stays whole, and parseIsoDate judges it.
  if (day.size() == 16 && day[10] == 'T' && day[13] == ':') {
    hour = digits(day, 11, 2);
    minute = digits(day, 14, 2);
    // A bad minute also empties the hour, so the one test of the hour below covers both, and the
    // minute is known to be there when it is read.
    if (!minute || *minute > 59 || (hour && *hour > 23)) hour.reset();
    day = day.substr(0, 10);
  }
  const std::optional<CalendarDate> date = parseIsoDate(day);
  if (!date || !hour) {
    throw SettingsError{std::string(variable::today) + ": " + quoted(*today) +
                        " is not a date; accepted: YYYY-MM-DD, such as 2027-03-15, or "
                        "YYYY-MM-DDTHH:MM in UTC"};
  }
  return fixed(*date, *hour, *minute);
}

int Clock::hourUtc() const {
  if (fixed_) return fixedHour_;
  const auto now = std::chrono::system_clock::now();
  // Less than a day remains after the subtraction, so the hour is 0 to 23: 13:59 gives 13.
  const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
  return static_cast<int>(std::chrono::floor<std::chrono::hours>(sinceMidnight).count());
}

std::chrono::sys_seconds Clock::now() const {
  using namespace std::chrono;
  if (!fixed_) return floor<seconds>(system_clock::now());
  const year_month_day date{year{fixed_->year}, month{static_cast<unsigned>(fixed_->month)},
                            day{static_cast<unsigned>(fixed_->day)}};
  return sys_days{date} + hours{fixedHour_} + minutes{fixedMinute_};
}

CalendarDate Clock::todayUtc() const {
  if (fixed_) return *fixed_;
  // The system clock counts UTC (leap seconds aside), so its day is UTC's.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date{days};
  return CalendarDate{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace quorvex::settings
