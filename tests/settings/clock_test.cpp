// Today's date: the system's UTC day, or the one QUORVEX_TODAY names,
// read strictly; and the environment taken as a value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "settings/clock.h"
#include "settings/environment.h"
#include "settings/error.h"
#include "unknown_user.h"

namespace quorvex::settings {
namespace {

// An empty date means that the text must be refused.
struct DateCase {
  const char* text;
  std::optional<CalendarDate> date;
};

class IsoDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(IsoDates, AreReadExactly) {
  EXPECT_EQ(parseIsoDate(GetParam().text), GetParam().date) << GetParam().text;
}

// 2024 is divisible by 4 and has a leap day; 2100 is divisible by 100 but not by 400 and has none.
// The form is fixed at four, two and two digits with hyphens, so missing zeros, surrounding spaces
// and a sign are refused, even where an integer reader would take them. Year 0 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Dates, IsoDates,
    ::testing::Values(DateCase{"2027-03-15", CalendarDate{2027, 3, 15}},
                      DateCase{"2024-02-29", CalendarDate{2024, 2, 29}},  // a leap day
                      DateCase{"1999-12-31", CalendarDate{1999, 12, 31}},
                      DateCase{"0001-01-01", CalendarDate{1, 1, 1}},
                      DateCase{"2027-02-29", std::nullopt},  // no leap day that year
                      DateCase{"2100-02-29", std::nullopt},
                      DateCase{"2027-04-31", std::nullopt},
                      DateCase{"2027-13-01", std::nullopt},
                      DateCase{"2027-00-10", std::nullopt},
                      DateCase{"2027-03-00", std::nullopt},
                      DateCase{"0000-03-15", std::nullopt},
                      DateCase{"2027-3-15", std::nullopt},
                      DateCase{"27-03-15", std::nullopt},
                      DateCase{"2027-03-15 ", std::nullopt},
                      DateCase{" 2027-03-15", std::nullopt},
                      DateCase{"2027/03/15", std::nullopt},
                      DateCase{"2027-03-1x", std::nullopt},
                      DateCase{"+027-03-15", std::nullopt},
                      DateCase{"", std::nullopt}));

TEST(Clock, TakesTheDayFromTheEnvironmentWhenItIsSet) {
  EXPECT_EQ(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15"}}).todayUtc(),
            (CalendarDate{2027, 3, 15}));
  EXPECT_EQ(Clock::fixed({2030, 1, 2}).todayUtc(), (CalendarDate{2030, 1, 2}));
}

TEST(Clock, AnHourOfTheDayForTheBandTablesMark) {
  // The time part is optional. With it the hour is read from the text; a bare date stands for hour
  // 0.
  const Clock clock = Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15T14:59"}});
  EXPECT_EQ(clock.todayUtc(), (CalendarDate{2027, 3, 15}));
  EXPECT_EQ(clock.hourUtc(), 14);
  EXPECT_EQ(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15"}}).hourUtc(), 0);
  // The hour and minute just past their ranges, an hour of one digit, a space in place of the T, a
  // trailing zone letter, and a valid time on a day that does not exist.
  for (const char* bad : {"2027-03-15T24:00", "2027-03-15T12:60", "2027-03-15T1:00", "2027-03-15 12:00",
                          "2027-03-15T12:00Z", "2027-02-30T12:00"}) {
    EXPECT_THROW(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", bad}}), SettingsError) << bad;
  }
  // The real hour cannot be known beforehand, so its range is all that is tested.
  const int hour = Clock::system().hourUtc();
  EXPECT_GE(hour, 0);
  EXPECT_LE(hour, 23);
}

// The day's measurements are judged to the minute: QUORVEX_TODAY's
// minutes are kept, a bare date is its first minute.
TEST(Clock, KeepsTheMinutesOfTheInstantNow) {
  using namespace std::chrono;
  const sys_days day{year{2027} / 3 / 15};
  EXPECT_EQ(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15T14:59"}}).now(),
            day + hours{14} + minutes{59});
  EXPECT_EQ(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15T00:01"}}).now(),
            day + minutes{1});
  EXPECT_EQ(Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-03-15"}}).now(), sys_seconds{day});
  EXPECT_EQ(Clock::fixed({2030, 1, 2}, 23, 5).now(), sys_days{year{2030} / 1 / 2} + hours{23} + minutes{5});
  // The clock gives whole seconds, so the earlier reading is cut to whole seconds too; with its
  // fraction it could be later than the clock's own reading of the same second.
  const sys_seconds before = floor<seconds>(system_clock::now());
  const sys_seconds now = Clock::system().now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, floor<seconds>(system_clock::now()));
}

// The text has the right form but names no real day. The message quotes the variable, the value
// and both accepted forms, so it can be understood without knowing where the date was read.
TEST(Clock, RefusesADayThatIsNotOneNamingTheVariable) {
  try {
    Clock::fromEnvironment(Environment{{"QUORVEX_TODAY", "2027-02-30"}});
    FAIL() << "took 30 February";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.message,
              "QUORVEX_TODAY: \"2027-02-30\" is not a date; accepted: YYYY-MM-DD, such as 2027-03-15, "
              "or YYYY-MM-DDTHH:MM in UTC");
  }
}

TEST(Clock, WithoutTheVariableGivesTheSystemsUtcDay) {
  // Reads the day through the C library, independently of the code under test. That structure
  // counts years from 1900 and months from 0, hence the two additions.
  const auto utcDay = [] {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  };
  // An empty variable must act like one that is not set, and not be refused as a bad date.
  for (const Environment& environment : {Environment{}, Environment{{"QUORVEX_TODAY", ""}}}) {
    const CalendarDate before = utcDay();
    const CalendarDate today = Clock::fromEnvironment(environment).todayUtc();
    const CalendarDate after = utcDay();
    // Midnight may pass between the readings.
    EXPECT_THAT(today, ::testing::AnyOf(before, after));
  }
}

TEST(Environment, IsTakenFromEntriesAsGetenvWouldSeeThem) {
  // The list ends with a null pointer, as a process's own environment does. The first HOME wins,
  // the name ends at the first equals sign so that a value may hold more of them, and an entry
  // without one is ignored.
  const char* entries[] = {"HOME=/home/a", "EMPTY=", "EQUALS=a=b", "NOT AN ENTRY", "HOME=/second",
                           nullptr};
  const Environment environment = Environment::fromEntries(entries);
  EXPECT_EQ(environment.get("HOME"), "/home/a");
  EXPECT_EQ(environment.get("EQUALS"), "a=b");
  EXPECT_EQ(environment.get("EMPTY"), "");
  // A variable set to nothing is still present for get, but counts as missing for nonEmpty.
  EXPECT_EQ(environment.nonEmpty("EMPTY"), std::nullopt);
  EXPECT_EQ(environment.get("MISSING"), std::nullopt);
  EXPECT_EQ(environment.get("NOT AN ENTRY"), std::nullopt);
}

TEST(Environment, GivesTheHomeFolderFromHomeElseThePasswordDatabase) {
  EXPECT_EQ(homeFolder(Environment{{"HOME", "/home/a"}}), "/home/a");
  EXPECT_FALSE(homeFolder(Environment{}).empty());  // the test's user has an entry
  // An empty HOME is not set; a user without an entry has no home folder.
  for (const Environment& environment : {Environment{}, Environment{{"HOME", ""}}}) {
    // Looked up under a user that the password database does not know, as otherwise the fallback
    // would find the home folder of whoever runs the test.
    const quorvex::testing::UnknownUserRun run =
        quorvex::testing::asUnknownUser([&] { return homeFolder(environment); });
    // User namespaces may be unavailable on a machine. Skipping leaves the test here, after the
    // checks above have already run.
    if (!run.possible) GTEST_SKIP() << "no user namespace for a user without an entry";
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "wait status " << run.status;
    // The answer is an empty text and not an exception, so callers must allow for having no home
    // folder.
    EXPECT_EQ(run.result, "");
  }
}

}  // namespace
}  // namespace quorvex::settings
