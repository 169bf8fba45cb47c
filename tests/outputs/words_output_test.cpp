// The sentences of --format words: the band states of an hour, an hour on
// both clocks, and hours as runs of neighbouring hours.
#include <gtest/gtest.h>

#include "outputs/words_output.h"

namespace quorvex::outputs {
namespace {

// Sets only the three fields the sentences are built from here, so an expectation should not lean
// on any other field of the returned time.
zone::LocalTime clockAt(int hour, int minute, const char* abbreviation) {
  zone::LocalTime local;
  local.hour = hour;
  local.minute = minute;
  local.abbreviation = abbreviation;
  return local;
}

TEST(WordsOutput, AnHoursBandsAreSaidByHowOftenTheyOpen) {
  struct Row {
    Single muf;
    const char* says;
  };
  // The rows sit close to the points where a band changes state. For 21.1, 0.85 of it is 17.9:
  // that reaches 20 m but falls just short of 17 m at 18.068 MHz, so 17 and 15 m are left to some
  // days.
  const Row rows[] = {
      {3.0f, "Closed 80 to 6 m."},
      // 0.85 of 4.2 is 3.57: 80 m on most days, 60 m (5.3) above the MUF.
      {4.2f, "Most days 80 m; closed 60 to 6 m."},
      {3.9f, "Some days 80 m; closed 60 to 6 m."},
      {6.0f, "Most days 80 m; some days 60 m; closed 40 to 6 m."},
      {21.1f, "Most days 80 to 20 m; some days 17 and 15 m; closed 12 to 6 m."},
      {24.9f, "Most days 80 to 15 m; some days 12 m; closed 10 and 6 m."},
      {60.0f, "Most days 80 to 6 m."},
  };
  for (const Row& row : rows) EXPECT_EQ(bandStatesSentence(row.muf), row.says) << row.muf;
}

// Minutes are written only when they are not zero, and the abbreviation goes in as it stands, even
// a numeric one.
TEST(WordsOutput, AnHourIsSaidOnBothClocksWithTheZonesMinutes) {
  EXPECT_EQ(hourOnBothClocks(14, clockAt(9, 0, "EST")), "14 UTC, 9 EST");
  EXPECT_EQ(hourOnBothClocks(0, clockAt(5, 30, "IST")), "0 UTC, 5:30 IST");
  EXPECT_EQ(hourOnBothClocks(23, clockAt(4, 45, "+0545")), "23 UTC, 4:45 +0545");
}

TEST(WordsOutput, HoursAreRunsOfNeighboursOverMidnightToo) {
  LocalDay local;
  // Adding 19 modulo 24 is UTC-5 without a negative remainder: 14 gives 33, so 9, and 0 gives 19.
  for (int hour = 0; hour < hoursPerDay; ++hour) local.hours[static_cast<std::size_t>(hour)] = clockAt((hour + 19) % 24, 0, "EST");
  const auto hours = [](std::initializer_list<int> open) {
    std::array<bool, hoursPerDay> all{};
    for (int hour : open) all[static_cast<std::size_t>(hour)] = true;
    return all;
  };
  struct Row {
    std::array<bool, hoursPerDay> open;
    const char* says;
  };
  std::array<bool, hoursPerDay> every{};
  every.fill(true);
  // Hours 22, 23, 0 and 1 must join into one run that starts at 22, although the array holds them
  // at opposite ends.
  const Row rows[] = {
      {hours({}), ""},
      {every, "every hour"},
      {hours({14}), "14 UTC (9 EST)"},
      {hours({11, 12, 13, 20}), "11 to 13 UTC (6 to 8 EST) and 20 UTC (15 EST)"},
      {hours({0, 1, 22, 23}), "22 to 1 UTC (17 to 20 EST)"},
  };
  for (const Row& row : rows) EXPECT_EQ(hoursText(row.open, local), row.says);
}

}  // namespace
}  // namespace quorvex::outputs
