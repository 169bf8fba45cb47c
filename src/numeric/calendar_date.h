// A day of the proleptic Gregorian calendar, the one date type of the
// program: today's date, a case's date, the sun's days. Pure.
#pragma once

namespace quorvex {

// Month 1..12, day 1..the month's length (rules/ and sun/ check it).
struct CalendarDate {
  int year = 2000;
  int month = 1;
  int day = 1;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace quorvex
