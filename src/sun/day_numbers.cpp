#include "sun/day_numbers.h"

#include <chrono>
#include <cmath>

namespace quorvex::sun {

namespace {

std::chrono::year_month_day civil(const CalendarDate& date) {
  return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
         std::chrono::day{static_cast<unsigned>(date.day)};
}

CalendarDate fromDayNumber(std::int64_t days) {
  const std::chrono::year_month_day ymd{
      std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// 2000-01-01 and the Julian day of 1970-01-01 00:00 UTC.
constexpr std::int64_t dayNumberOf2000 = 10957;
constexpr Extended julianDayOf1970 = 2440587.5L;

}  // namespace

bool isValid(const CalendarDate& date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
         civil(date).ok();
}

std::int64_t dayNumber(const CalendarDate& date) {
  // The first of the month is always a valid date; the day counts from it.
  const CalendarDate first{date.year, date.month, 1};
  return std::chrono::sys_days{civil(first)}.time_since_epoch().count() + (date.day - 1);
}

CalendarDate addDays(const CalendarDate& date, std::int64_t days) {
  return fromDayNumber(dayNumber(date) + days);
}

int dayOfYear(const CalendarDate& date) {
  return static_cast<int>(dayNumber(date) - dayNumber({date.year, 1, 1}) + 1);
}

UtcInstant normalized(const CalendarDate& date, Extended minutes) {
  const Extended wholeDays = floorExtended(minutes / minutesPerDay);
  const Extended rest = minutes - wholeDays * minutesPerDay;
  // Through double, whose conversion needs no x87 control word.
  std::int64_t days = static_cast<std::int64_t>(static_cast<double>(wholeDays));
  // Rounding to a Single can lift 1439.99999 to 1440: that is the next day's 0.
  Single stored = store(rest);
  if (stored >= minutesPerDay) {
    stored = 0;
    ++days;
  }
  return {addDays(date, days), stored};
}

Extended julianDay(const CalendarDate& date, Extended minutes) {
  return julianDayOf1970 + static_cast<Extended>(dayNumber(date)) + minutes / minutesPerDay;
}

Extended daysFromJ2000(const CalendarDate& date, Extended minutes) {
  return static_cast<Extended>(dayNumber(date) - dayNumberOf2000) +
         (minutes - minutesPerDay / 2) / minutesPerDay;
}

}  // namespace quorvex::sun
