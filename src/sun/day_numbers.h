// Dates of the Gregorian calendar and instants of UTC on them, as the sun's
// calculations count time. Pure, no I/O.
#pragma once

#include <cstdint>

#include "numeric/arith.h"
#include "numeric/calendar_date.h"

namespace quorvex::sun {

// Whether the date exists (30 February does not; 29 February in leap years).
bool isValid(const CalendarDate& date);

// Days from 1970-01-01 (negative before it); the date need not be valid
// (its day counts on from the month's first, so 0 March is 28/29 February).
std::int64_t dayNumber(const CalendarDate& date);

// The date that many days after (or before) the given one.
CalendarDate addDays(const CalendarDate& date, std::int64_t days);

// Day of the year, 1..366.
int dayOfYear(const CalendarDate& date);

inline constexpr int minutesPerDay = 1440;

// An instant of UTC: `minutes` counted from 00:00 UTC of `date`, and may be
// fractional. Any value stands for the instant that far from that midnight,
// so -30 is 23:30 of the day before; normalized() gives the usual form.
struct UtcInstant {
  CalendarDate date;
  Single minutes = 0;
};

// The same instant with minutes in 0 <= minutes < 1440 and the date moved
// to match. The minutes are taken in Extended, so callers keep the precision
// of their own figure.
UtcInstant normalized(const CalendarDate& date, Extended minutes);  // minutes finite

// The Julian day of an instant (days from noon of 1 January 4713 BC, Julian
// calendar; 2451545.0 is 2000-01-01 12:00). UTC is taken for the time scale:
// the 69 s or so by which TT differs moves the sun by 0.003 degrees.
Extended julianDay(const CalendarDate& date, Extended minutes);
inline Extended julianDay(const UtcInstant& instant) {
  return julianDay(instant.date, instant.minutes);
}

// Days from 2000-01-01 12:00 UTC (the epoch J2000.0), as the solar
// position's series want them; exact for any instant a date and minutes give.
Extended daysFromJ2000(const CalendarDate& date, Extended minutes);

}  // namespace quorvex::sun
