// The rules of a case, by table: what is accepted, what is refused and why.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "rules/months.h"
#include "rules/paths.h"
#include "rules/solar_activity.h"

namespace quorvex::rules {
namespace {

TEST(Paths, TheFifteenPresetsInMenuOrder) {
  // Longitudes are positive to the west, so places east of Greenwich such as Japan are negative.
  struct Row {
    const char* menuText;
    const char* label;
    Single latitude, longitudeWest;
  };
  // The label is the menu text without its leading space, except for Pretoria, where the country
  // is dropped as well.
  const Row rows[] = {
      {" to San Francisco", "to San Francisco", 38, 122},
      {" to Rio de Janeiro", "to Rio de Janeiro", -23, 44},
      {" to Buenos Aires", "to Buenos Aires", -35, 58},
      {" to Lima, Peru", "to Lima, Peru", -12, 77},
      {" to Hawaii", "to Hawaii", 22, 158},
      {" to Japan", "to Japan", 36, -140},
      {" to Sydney, Australia", "to Sydney, Australia", -34, -151},
      {" to Calcutta, India", "to Calcutta, India", 22, -88},
      {" to Paris", "to Paris", 49, -2},
      {" to Warsaw", "to Warsaw", 52, -21},
      {" to Moscow", "to Moscow", 56, -38},
      {" to Tunis", "to Tunis", 37, -10},
      {" to Liberia", "to Liberia", 6, 8},
      {" to Kenya", "to Kenya", -2, -37},
      {" to Pretoria, U of SA", "to Pretoria", -26, -28},
  };
  // Stops the test if the tables differ in length, since the loop indexes both with the same
  // number.
  ASSERT_EQ(std::size(rows), presets.size());
  for (std::size_t i = 0; i < presets.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    const Preset& preset = presets[i];
    EXPECT_EQ(preset.path, static_cast<int>(i) + 1);
    EXPECT_EQ(preset.menuText, rows[i].menuText);
    EXPECT_EQ(preset.label, rows[i].label);
    EXPECT_EQ(preset.point.latitude(), rows[i].latitude);
    EXPECT_EQ(preset.point.westLongitude(), rows[i].longitudeWest);
    // Compared by address: the lookup must return the entry of the table itself. Choices count
    // from 1, so index 0 is found as choice 1.
    EXPECT_EQ(presetOf(static_cast<Single>(i + 1)), &preset);
  }
}

TEST(Paths, AChoiceIsAWholeNumberFrom1To17) {
  struct Row {
    Single choice;
    std::optional<PathType> type;
  };
  // Fractions are refused and not rounded, even 16.0001, which a single can still tell from 16.
  // NaN fails each comparison, so a range test must be written so that it is refused as well.
  const Row rows[] = {
      {1, PathType::preset},
      {15, PathType::preset},
      {16, PathType::toGivenPoint},
      {17, PathType::betweenGivenPoints},
      {0, std::nullopt},
      {18, std::nullopt},
      {-1, std::nullopt},
      {2.5f, std::nullopt},
      {16.0001f, std::nullopt},
      {std::numeric_limits<Single>::quiet_NaN(), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.choice);
    EXPECT_EQ(pathTypeOf(row.choice), row.type);
    // The two lookups must agree: a preset is found exactly when the type is preset, and a null
    // pointer comes back for 16, 17 and refused choices.
    EXPECT_EQ(presetOf(row.choice) != nullptr, row.type == PathType::preset);
  }
}

TEST(Paths, EachKindOfPathLabelsItsEnds) {
  struct Row {
    Single choice;
    const char* callsign;
    const char* transmitter;
    const char* receiver;
  };
  // The callsign names the transmitter for presets and for choice 16. With choice 17 neither end
  // need be the user's station, so the callsign is not used.
  const Row rows[] = {
      {9, "W1AW", "W1AW", "to Paris"},
      {15, "W1AW", "W1AW", "to Pretoria"},
      {1, "", "", "to San Francisco"},  // an empty callsign stays empty
      {16, "W1AW", "W1AW", "Receiver"},
      {17, "W1AW", "Transmitter", "Receiver"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.choice);
    const EndLabels labels = labelsOf(row.choice, row.callsign);
    EXPECT_EQ(labels.transmitter, row.transmitter);
    EXPECT_EQ(labels.receiver, row.receiver);
  }
}

TEST(Paths, AGivenPointLiesWithinItsRangesLatitudeFirst) {
  struct Row {
    Single latitude, longitudeWest;
    std::optional<Refusal> refusal;
  };
  // Both limits belong to the range. 90.00001 and 360.0001 are close to the limits yet still
  // distinct from them as singles, so a comparison with any tolerance would fail here.
  const Row rows[] = {
      {90, 360, std::nullopt},
      {-90, -360, std::nullopt},
      {0, -0.0f, std::nullopt},
      {90.00001f, 0, Refusal::latitudeOutOfRange},
      {-90.5f, 0, Refusal::latitudeOutOfRange},
      {100, 400, Refusal::latitudeOutOfRange},  // the latitude is tested first
      {0, 360.0001f, Refusal::longitudeOutOfRange},
      {0, -361, Refusal::longitudeOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.latitude << "," << row.longitudeWest);
    EXPECT_EQ(checkGivenPoint(EarthPoint::fromWestLongitude(row.latitude, row.longitudeWest)),
              row.refusal);
  }
}

// The array index is the month less one. February has 28 days, so the days add up to 365.
TEST(Calendar, TwelveMonthsWithoutLeapYears) {
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  const char* abbreviations[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (std::size_t m = 0; m < months.size(); ++m) {
    EXPECT_EQ(months[m].days, days[m]);
    EXPECT_EQ(months[m].name, names[m]);
    EXPECT_EQ(months[m].abbreviation, abbreviations[m]);
  }
}

TEST(Calendar, TheMonthFirstThenTheDayOfItsNearestWholeMonth) {
  struct Row {
    Single day, month;
    std::optional<Refusal> refusal;
  };
  // The month's range is tested on the number as given, the day against the month it rounds to. So
  // 0.9 is refused although it is nearest to January, while 3.4 counts as March and allows day 31,
  // and 3.6 counts as April and does not.
  const Row rows[] = {
      {1, 1, std::nullopt},
      {31, 12, std::nullopt},
      {28, 2, std::nullopt},
      {29, 2, Refusal::dayOutOfRange},  // no leap years
      {31, 4, Refusal::dayOutOfRange},
      {0.5f, 3, Refusal::dayOutOfRange},
      {15.5f, 3, std::nullopt},  // fractions pass through
      {29, 2.5f, Refusal::dayOutOfRange},  // 2.5 counts as February (ties to even)
      {31, 3.4f, std::nullopt},
      {31, 3.6f, Refusal::dayOutOfRange},  // nearest April
      {31, 0.9f, Refusal::monthOutOfRange},
      {40, 13, Refusal::monthOutOfRange},  // the month is tested first
      {0, 12.01f, Refusal::monthOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.day << "," << row.month);
    EXPECT_EQ(checkDate(row.day, row.month), row.refusal);
  }
  // Ties go to the even month here too: 2.5 is February, while the report's label for the same
  // number is BMA.
  EXPECT_EQ(monthOf(2.5f).name, "February");
  EXPECT_EQ(monthOf(11.6f).name, "December");
}

TEST(Calendar, TheReportsLabelIsReadFromTheAbbreviationsRunTogether) {
  struct Row {
    Single month;
    const char* label;
  };
  // Three times the month less two gives the starting letter. For 1.4 that is 2.2, rounded to 2,
  // so ANF; for 1.1 it is 1.3, rounded to 1, so JAN.
  const Row rows[] = {{1, "JAN"},    {3, "MAR"},    {12, "DEC"}, {2.5f, "BMA"},
                      {1.5f, "ANF"}, {1.4f, "ANF"}, {1.1f, "JAN"}, {11.9f, "DEC"}};
  for (const Row& row : rows) {
    EXPECT_EQ(monthLabel(row.month), row.label) << row.month;
  }
}

TEST(SolarActivity, LimitsAndTheWarning) {
  // Zero is a valid sunspot number and even 1e30 passes; a flux must be at least 65. An empty
  // result means that the value is accepted.
  EXPECT_EQ(checkSunspotNumber(0), std::nullopt);
  EXPECT_EQ(checkSunspotNumber(1e30f), std::nullopt);
  EXPECT_EQ(checkSunspotNumber(-0.01f), Refusal::negativeSunspotNumber);
  EXPECT_EQ(checkSolarFlux(65), std::nullopt);
  EXPECT_EQ(checkSolarFlux(64.99f), Refusal::fluxTooLow);
  // This limit concerns the warning and 245 itself is still within it.
  EXPECT_FALSE(fluxBeyondReliable(245));
  EXPECT_TRUE(fluxBeyondReliable(245.01f));
  EXPECT_EQ(inaccurateFluxWarning, "RESULTS MAY BE INACCURATE FOR FLUX GREATER THAN 245.");
}

TEST(SolarActivity, TheFluxIsConvertedToHundredthsOfASunspotNumber) {
  struct Row {
    Single flux;
    Single sunspotNumber;
  };
  // As the dialogue shows them: "A FLUX OF 150 EQUATES TO ...".
  const Row rows[] = {{65, 0}, {150, 104.96f}, {245.5f, 200.48f}, {300, 253.05f}};
  for (const Row& row : rows) {
    EXPECT_EQ(sunspotNumberOfFlux(row.flux), row.sunspotNumber) << row.flux;
  }
  EXPECT_GT(sunspotNumberOfFlux(4e14f), 0);  // just inside the single range
  try {
    // Too large a result must be raised as a fault and not returned as infinity, which a caller
    // could pass on to the model.
    sunspotNumberOfFlux(1e15f);
    FAIL() << "a flux of 1e15 was converted";
  } catch (const FatalError& fault) {
    EXPECT_EQ(fault.message, "Overflow");
  }
}

}  // namespace
}  // namespace quorvex::rules
