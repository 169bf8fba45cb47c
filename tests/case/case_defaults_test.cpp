// Today's date as a case takes it when none is given.
#include "case/case_defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex {
namespace {

// The model's calendar has no 29 February: only that day becomes the 28th,
// with its note said once however often today is asked; the days around it
// in February and March stay as they are.
TEST(CaseDefaults, OnlyTheTwentyNinthOfFebruaryBecomesTheTwentyEighth) {
  struct Case {
    CalendarDate today;
    CalendarDate taken;
  };
  const Case cases[] = {
      {{2028, 2, 10}, {2028, 2, 10}}, {{2027, 2, 28}, {2027, 2, 28}}, {{2028, 2, 29}, {2028, 2, 28}},
      {{2028, 3, 29}, {2028, 3, 29}}, {{2028, 3, 1}, {2028, 3, 1}},   {{2028, 1, 29}, {2028, 1, 29}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    CaseDefaults defaults(CaseDefaultSources{[&] { return c.today; }, {}, {}, {}},
                          [&](const std::string& note) { notes.push_back(note); });
    for (int ask = 0; ask < 2; ++ask) {
      const CalendarDate taken = defaults.today();
      EXPECT_EQ(taken.year, c.taken.year);
      EXPECT_EQ(taken.month, c.taken.month) << c.today.day << "/" << c.today.month;
      EXPECT_EQ(taken.day, c.taken.day) << c.today.day << "/" << c.today.month;
    }
    const bool leapDay = c.today.month == 2 && c.today.day == 29;
    EXPECT_EQ(notes, leapDay ? std::vector<std::string>{"today is 29 February, which the model's calendar does not "
                                                        "have: taken as 28 February"}
                             : std::vector<std::string>{})
        << c.today.day << "/" << c.today.month;
  }
}

}  // namespace
}  // namespace quorvex
