/*
 * Checks the calendar arithmetic against dates whose answers are known: day numbers counted from 1
 * January 1970, Julian days, days of the year, valid dates, and minutes that run past either end
 * of a day. Most checks ask for exact equality, so a small rounding change in the conversions
 * shows up here.
 */
#include "sun/day_numbers.h"

#include <gtest/gtest.h>

namespace quorvex::sun {
namespace {

TEST(Calendar, DayNumbersAndJulianDays) {
  EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dayNumber({2000, 1, 1}), 10957);
  EXPECT_EQ(dayNumber({1969, 12, 31}), -1);
  EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 28}), 2);  // a leap year
  EXPECT_EQ(dayNumber({2100, 3, 1}) - dayNumber({2100, 2, 28}), 1);  // a century that is not
  // Day 0 counts as the last day of the month before, although isValid refuses it as a date.
  EXPECT_EQ(dayNumber({2027, 3, 0}), dayNumber({2027, 2, 28}));
  // Julian days begin at noon, so minute 720 gives a whole number and midnight one ending in a
  // half.
  EXPECT_EQ(julianDay({{2000, 1, 1}, 720}), 2451545.0L);
  EXPECT_EQ(julianDay({{1970, 1, 1}, 0}), 2440587.5L);
  EXPECT_EQ(daysFromJ2000({2000, 1, 1}, 720), 0.0L);
  EXPECT_EQ(daysFromJ2000({2027, 3, 15}, 360), julianDay({{2027, 3, 15}, 360}) - 2451545);
  EXPECT_EQ(dayOfYear({2027, 1, 1}), 1);
  EXPECT_EQ(dayOfYear({2024, 12, 31}), 366);
  // 31 days of January, 28 of February and 15 of March make 74.
  EXPECT_EQ(dayOfYear({2027, 3, 15}), 74);
}

TEST(Calendar, ValidDates) {
  EXPECT_TRUE(isValid({2024, 2, 29}));
  EXPECT_FALSE(isValid({2027, 2, 29}));
  EXPECT_FALSE(isValid({2027, 4, 31}));
  EXPECT_FALSE(isValid({2027, 13, 1}));
  EXPECT_FALSE(isValid({2027, 0, 10}));
  EXPECT_FALSE(isValid({2027, 1, 0}));
}

TEST(Calendar, NormalizedInstantsMoveTheDate) {
  struct Case {
    CalendarDate date;
    Extended minutes;
    CalendarDate wantDate;
    Single wantMinutes;
  };
  const Case cases[] = {
      {{2027, 3, 15}, 600, {2027, 3, 15}, 600},
      {{2027, 3, 15}, -30, {2027, 3, 14}, 1410},
      {{2027, 1, 1}, -0.5L, {2026, 12, 31}, 1439.5f},
      {{2027, 12, 31}, 1440, {2028, 1, 1}, 0},
      {{2024, 2, 28}, 2 * 1440 + 5, {2024, 3, 1}, 5},
      // A hair below midnight that a Single cannot tell from it.
      {{2027, 3, 15}, 1440 - 1e-9L, {2027, 3, 16}, 0},
  };
  for (const Case& c : cases) {
    const UtcInstant got = normalized(c.date, c.minutes);
    EXPECT_EQ(got.date, c.wantDate) << static_cast<double>(c.minutes);
    EXPECT_EQ(got.minutes, c.wantMinutes) << static_cast<double>(c.minutes);
  }
  // No 29 February lies between the two dates, so 365 days back is the same day a year earlier.
  EXPECT_EQ(addDays({2027, 3, 15}, -365), (CalendarDate{2026, 3, 15}));
}

}  // namespace
}  // namespace quorvex::sun
