// plan's rules without the program: each destination's row, the station
// itself by the model's one same-location rule, and --sort's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/case.h"
#include "plan/plan_rules.h"
#include "tables/plan_grid.h"

namespace quorvex::plan {
namespace {

// Each call builds a fresh case, so a test may alter its copy, as the one with the impossible
// longitude does, without touching the others.
Case station() {
  return stationCase(parsePosition("FN42", End::from).value(), readDateAndActivity({"15,3", "100", "", ""}).value(),
                     std::string("W1AW"));
}

TEST(PlanRules, EachDestinationsRowNamesItAsGivenOrByItsPreset) {
  struct Row {
    const char* given;
    const char* label;
    const char* name;
    bool sameLocation;
  };
  // The last row repeats the station's own locator, FN42, and so takes the same-location branch
  // below; the other two are real paths.
  const Row rows[] = {
      {"paris", "Paris", "to Paris (JN19aa)", false},
      {"JO62", "JO62mm", "JO62 (JO62mm)", false},
      {"FN42", "FN42mm", "FN42 (FN42mm)", true},
  };
  const ModelConstants constants = startUpModelConstants();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    const Planned planned =
        planDestination(station(), std::string("W1AW"), row.given, parsePosition(row.given, End::to).value(), constants);
    ASSERT_TRUE(planned.destination);
    const tables::PlanRow& r = planned.destination->row;
    EXPECT_EQ(r.label, row.label);
    EXPECT_EQ(r.name, row.name);
    EXPECT_EQ(r.sameLocation, row.sameLocation);
    if (row.sameLocation) {
      EXPECT_EQ(r.muf, HourlyMuf{});  // no figures for the station itself
      EXPECT_EQ(r.geometry.shortPath.miles, 0);
      // With a short path of 0 miles, the long path is the whole way round the earth.
      EXPECT_EQ(r.geometry.longPath.miles, circumferenceMiles);
      EXPECT_FALSE(r.geometry.shortPath.azimuthFromTransmitter);
    } else {
      EXPECT_GT(r.geometry.shortPath.miles, 0);
      EXPECT_NE(r.muf, HourlyMuf{});
    }
  }
}

TEST(PlanRules, AFaultOfTheArithmeticIsGivenBackNotARow) {
  Case far = station();
  // The longitude is a finite float but far outside any real one, so the path's arithmetic breaks
  // down; the fault must come back in the result, with no destination beside it.
  far.transmitter = EarthPoint::fromWestLongitude(42, 1e30f);
  const Planned planned =
      planDestination(far, std::nullopt, "paris", parsePosition("paris", End::to).value(), startUpModelConstants());
  EXPECT_FALSE(planned.destination);
  EXPECT_TRUE(planned.fault);
}

TEST(PlanRules, SortPutsTheLongestOpenFirstAndKeepsTheOrderOfTies) {
  const auto destination = [](const char* given, int hoursOpen) {
    outputs::PlanDestination d;
    d.given = given;
    // Only the first hoursOpen hours get a MUF of 30, which is above 20 m; the rest keep the row's
    // initial value.
    for (int hour = 0; hour < hoursOpen; ++hour) d.row.muf[static_cast<std::size_t>(hour)] = 30;
    return d;
  };
  std::vector<outputs::PlanDestination> destinations{destination("a", 2), destination("b", 5), destination("c", 2),
                                                     destination("d", 0), destination("e", 5)};
  sortByOpenHours(destinations, 4);  // 20 m
  std::vector<std::string> order;
  for (const auto& d : destinations) order.push_back(d.given);
  // b and e have 5 hours each and a and c have 2, so each pair stays in its given order; d, with
  // none, comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

}  // namespace
}  // namespace quorvex::plan
