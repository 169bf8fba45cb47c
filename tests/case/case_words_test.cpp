// The words of a case on the command line: what each form stores, and
// what each refusal says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case/case_words.h"
#include "case/locator.h"

namespace quorvex {
namespace {

using ::testing::HasSubstr;

// A locator's centre, latitude and east longitude in degrees as exact
// fractions, stored once.
Single once(Extended degrees) { return static_cast<Single>(degrees); }

// What a word must become. The expected degrees are single precision because that is how a point
// stores them, and the preset is 0 for typed degrees and locators.
struct PositionCase {
  const char* text;
  End end;
  Single latitude;   // north positive
  Single longitude;  // WEST positive, as the dialogue stores it
  int preset;
};

class Positions : public ::testing::TestWithParam<PositionCase> {};

// The comparison is exact, with no tolerance, so a change in how degrees are rounded to single
// precision shows here. The one thing it cannot see is the sign of a zero: 0N,0E expects -0.0,
// which compares equal to 0.0.
TEST_P(Positions, AreStoredAsTheDialogueStoresTheSameTypedDegrees) {
  const PositionCase& c = GetParam();
  const Position p = parsePosition(c.text, c.end).value();
  EXPECT_EQ(p.point.latitude(), c.latitude) << c.text;
  EXPECT_EQ(p.point.westLongitude(), c.longitude) << c.text;
  EXPECT_EQ(p.preset, c.preset) << c.text;
}

// A locator's centre can be worked out by hand. For FN42, F is 5 fields of 20 degrees from 180 W,
// so 80 W, and N is 13 fields of 10 from 90 S, so 40 N. The digits add 4 times 2 degrees east and
// 2 times 1 north, giving the corner 72 W, 42 N. Half a square more is 71 W, 42.5 N.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Positions,
    ::testing::Values(
        // West as typed, east as a typed minus sign; letters in either case.
        PositionCase{"42.36N,71.06W", End::from, 42.36f, 71.06f, 0},
        PositionCase{"33.9S,18.4E", End::to, -33.9f, -18.4f, 0},
        PositionCase{"33.9s,18.4e", End::to, -33.9f, -18.4f, 0},
        PositionCase{"0N,0E", End::from, 0.0f, -0.0f, 0},
        PositionCase{"90N,360W", End::from, 90.0f, 360.0f, 0},
        PositionCase{"90S,360E", End::from, -90.0f, -360.0f, 0},
        PositionCase{".5N,7.E", End::from, 0.5f, -7.0f, 0},
        // Locators: the centre of the square, evaluated exactly, stored once.
        PositionCase{"FN42", End::from, 42.5f, 71.0f, 0},
        PositionCase{"fn42", End::from, 42.5f, 71.0f, 0},
        PositionCase{"FN31pr", End::from, once(41 + 35.0L / 48), once(72 + 17.0L / 24), 0},
        PositionCase{"FN31PR", End::to, once(41 + 35.0L / 48), once(72 + 17.0L / 24), 0},
        PositionCase{"JO62qm15", End::to, once(52 + 251.0L / 480), once(-(13 + 83.0L / 240)), 0},
        PositionCase{"AA00aa", End::from, once(-90 + 1.0L / 48), once(180 - 1.0L / 24), 0},
        PositionCase{"RR99xx", End::to, once(90 - 1.0L / 48), once(-(180 - 1.0L / 24)), 0},
        PositionCase{"AA00", End::from, -89.5f, 179.0f, 0},
        PositionCase{"RR99", End::from, 89.5f, -179.0f, 0},
        // Presets by name for TO: the menu's table, in whole degrees.
        PositionCase{"paris", End::to, 49.0f, -2.0f, 9},
        PositionCase{"Buenos Aires", End::to, -35.0f, 58.0f, 3},
        PositionCase{"PRETORIA", End::to, -26.0f, -28.0f, 15},
        PositionCase{"lima", End::to, -12.0f, 77.0f, 4},
        PositionCase{"Lima, Peru", End::to, -12.0f, 77.0f, 4}));

// Both sides go through the parser, so this holds the two hemispheres to exact mirror images
// whatever the rounding of 18.4 is.
TEST(Positions, EastIsStoredAsTheTypedMinusSignStoresIt) {
  // The sign is the only difference between 18.4E and 18.4W.
  EXPECT_EQ(parsePosition("0N,18.4E", End::from)->point.westLongitude(),
            -parsePosition("0N,18.4W", End::from)->point.westLongitude());
}

// Inside this unnamed namespace the name hides the program's own Refusal, which is why the test
// below has to write quorvex::Refusal to reach the kind.
struct Refusal {
  const char* text;
  End end;
  const char* says;
};

class PositionRefusals : public ::testing::TestWithParam<Refusal> {};

// Each refusal must open its complaint with the argument's name and the word as typed, for example
// FROM "FN4": and then the reason. The kind is always a bad value, since the word was there but
// could not be read.
TEST_P(PositionRefusals, NameTheArgumentAndWhatIsWrong) {
  const Refusal& r = GetParam();
  const Expected<Position> read = parsePosition(r.text, r.end);
  ASSERT_FALSE(read) << r.text << " was accepted";
  EXPECT_EQ(read.refusal().kind, quorvex::Refusal::Kind::badValue);
  const std::string& says = read.refusal().text;
  EXPECT_THAT(says, HasSubstr(std::string(r.end == End::from ? "FROM" : "TO") + " \"" + r.text + "\": "));
  EXPECT_THAT(says, HasSubstr(r.says)) << says;
}

// The rows pair near misses with the reason expected first. 71W,42N is refused for its order and
// not for its ranges, and FN42a for its length and not for its letters. Paris, taken as TO in the
// table above, is refused as FROM.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, PositionRefusals,
    ::testing::Values(
        // A bare sign could mean either side of the world: refused, with the forms.
        Refusal{"42.36,-71.06", End::from, "without hemisphere letters"},
        Refusal{"42.36,-71.06", End::to, "42.36N,71.06W"},
        Refusal{"-33.9,18.4", End::to, "a minus sign means east in the dialogue"},
        Refusal{"42,71", End::from, "FN31pr"},
        Refusal{"90.5N,0E", End::from, "the latitude must lie in 0 to 90"},
        Refusal{"91N,10W", End::to, "the latitude must lie in 0 to 90"},
        Refusal{"10N,361W", End::to, "the longitude must lie in 0 to 360"},
        Refusal{"71W,42N", End::from, "the latitude (N or S) comes first"},
        Refusal{"42N,71N", End::from, "the longitude needs E or W"},
        Refusal{"-42N,71W", End::from, "not a position"},
        Refusal{"4 2N,71W", End::from, "not a position"},
        Refusal{"FN4", End::from, "4, 6 or 8 characters"},
        Refusal{"FN42a", End::from, "4, 6 or 8 characters"},
        Refusal{"FN42abc", End::from, "4, 6 or 8 characters"},
        Refusal{"SS00", End::from, "A to R"},
        Refusal{"FN42yy", End::to, "A to X"},
        Refusal{"FNA2", End::from, "must be digits"},
        Refusal{"FN42aa1x", End::from, "must be digits"},
        Refusal{"paris", End::from, "a preset destination can only be TO"},
        Refusal{"atlantis", End::to, "the presets:\n  \"san francisco\", \"rio de janeiro\""},
        Refusal{"", End::to, "not a position"}));

// The year is left out on purpose of the comparison: the rows mix both forms of date, and only the
// ISO form carries one. A separate test checks it.
struct DateCase {
  const char* text;
  Single day;
  Single month;
};

class Dates : public ::testing::TestWithParam<DateCase> {};

TEST_P(Dates, AreReadAsTheDialogueReadsThem) {
  const DateCase& c = GetParam();
  const GivenDate given = parseDate(c.text).value();
  EXPECT_EQ(given.date.day, c.day) << c.text;
  EXPECT_EQ(given.date.month, c.month) << c.text;
}

// Leading zeros are optional in both forms, so 05,03 and 2026-3-5 both give 5 March. The order
// differs between them: day first with a comma, year first with hyphens.
INSTANTIATE_TEST_SUITE_P(CommandLine, Dates,
                         ::testing::Values(DateCase{"15,3", 15, 3}, DateCase{"1,1", 1, 1},
                                           DateCase{"31,12", 31, 12},
                                           DateCase{"28,2", 28, 2},
                                           DateCase{"05,03", 5, 3},
                                           DateCase{"2026-03-15", 15, 3},
                                           DateCase{"1999-12-31", 31, 12},
                                           DateCase{"2026-3-5", 5, 3}));

// The parameter is the typed date and a part of the refusal expected for it.
class DateRefusals : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// The refusal must quote the date as typed after the option's name, so that it can be found on a
// long command line.
TEST_P(DateRefusals, SayTheDialoguesRange) {
  const auto& [text, says] = GetParam();
  const Expected<GivenDate> read = parseDate(text);
  ASSERT_FALSE(read) << text << " was accepted";
  EXPECT_THAT(read.refusal().text, HasSubstr(std::string("--date \"") + text + "\": "));
  EXPECT_THAT(read.refusal().text, HasSubstr(says)) << read.refusal().text;
}

// Braces after std::pair deduce plain character pointers from the literals, so rows with texts of
// different lengths still have the one type the fixture takes. The day's range depends on the
// month: 31 is refused in April, while 0 in May is answered with 1 to 31. A leap year changes
// nothing, so 2024-02-29 is refused like 29,2.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, DateRefusals,
    ::testing::Values(std::pair{"29,2", "the day must lie in 1 to 28 in February (no leap years"},
                      std::pair{"2024-02-29", "1 to 28 in February"},
                      std::pair{"31,4", "1 to 30 in April"},
                      std::pair{"0,5", "1 to 31 in May"},
                      std::pair{"15,13", "the month must lie in 1 to 12"},
                      std::pair{"15,0", "the month must lie in 1 to 12"},
                      // The dialogue takes fractions and exponents; the command line does not.
                      std::pair{"15,2.6", "the day and the month are whole numbers; accepted: DAY,MONTH"},
                      std::pair{"15.5,3", "the day and the month are whole numbers; accepted: DAY,MONTH"},
                      std::pair{"1e1,3", "the day and the month are whole numbers; accepted: DAY,MONTH"},
                      std::pair{"15,-3", "the day and the month are whole numbers"},
                      std::pair{"+15,3", "the day and the month are whole numbers"},
                      std::pair{"15/3", "DAY,MONTH"}, std::pair{"15,3,1", "DAY,MONTH"},
                      std::pair{"15", "DAY,MONTH"}, std::pair{"2026-03-", "DAY,MONTH"},
                      std::pair{"1e99,3", "whole numbers"}));

// The year is kept apart from the question whether it was given. Year 0000 has the ISO form and is
// accepted, yet counts as no year.
TEST(Dates, TheIsoFormKeepsItsYear) {
  EXPECT_EQ(parseDate("2027-03-15")->date.year, 2027);
  EXPECT_TRUE(parseDate("2027-03-15")->yearGiven);
  EXPECT_FALSE(parseDate("15,3")->yearGiven);
  // Only a year of the ISO form counts as given.
  EXPECT_FALSE(parseDate("0000-03-15")->yearGiven);
}

// Zero itself is allowed and the first value below it is refused. A number given this way leaves
// the flux empty, which tells it apart from one converted from a flux.
TEST(SolarActivity, SunspotNumbersFromZeroUp) {
  EXPECT_EQ(parseSunspotNumber("0")->sunspotNumber, 0);
  EXPECT_EQ(parseSunspotNumber("100")->sunspotNumber, 100);
  EXPECT_FALSE(parseSunspotNumber("100")->solarFlux.has_value());
  EXPECT_EQ(parseSunspotNumber("-0.1").refusal().text, "--ssn \"-0.1\": the sunspot number must be 0 or more");
  EXPECT_FALSE(parseSunspotNumber("many"));
}

// The flux range starts at 65, which converts to 0 sunspots, and 245 converts to 200 without a
// warning. At 245.5 the warning is set but the value is still accepted. In that row -1 means that
// the converted number is not compared.
TEST(SolarActivity, AFluxIsConvertedAsTheDialogueConvertsIt) {
  struct {
    const char* text;
    Single sunspotNumber;
    bool warned;
  } const cases[] = {{"65", 0, false},        {"100", 46.65f, false}, {"150", 104.96f, false},
                     {"245", 200, false},     {"245.5", -1, true}};
  for (const auto& c : cases) {
    const SolarActivity a = parseSolarFlux(c.text).value();
    if (c.sunspotNumber >= 0) {
      EXPECT_EQ(a.sunspotNumber, c.sunspotNumber) << c.text;
    }
    EXPECT_EQ(a.beyondReliableFlux, c.warned) << c.text;
    // The typed flux stays beside the number converted from it, so later code can still tell which
    // of the two was given.
    ASSERT_TRUE(a.solarFlux.has_value());
  }
  EXPECT_EQ(parseSolarFlux("64.9").refusal().text, "--flux \"64.9\": the 10.7-cm flux must be 65 or more");
  // Beyond about 4.2e14 the conversion overflows, as in the dialogue.
  try {
    // This fault is thrown and not returned as a refusal, so a caller that looks only at the
    // result would miss it. If nothing is thrown, the next line fails the test.
    parseSolarFlux("1e15");
    FAIL();
  } catch (const FatalError& fault) {
    EXPECT_EQ(fault.message, "Overflow");
  }
}

// Outer blanks are dropped, and a comma is kept only inside quotes; without them W1AW,K1ABC is
// refused. An empty answer is accepted as an empty callsign. In the row with an umlaut, the two
// UTF-8 bytes become the single byte 0x8e.
TEST(Callsigns, AreTheDialoguesTextAnswer) {
  EXPECT_EQ(*parseCallsign("W1AW"), "W1AW");
  EXPECT_EQ(*parseCallsign("  W1AW/P  "), "W1AW/P");
  EXPECT_EQ(*parseCallsign("\"W1AW, portable\""), "W1AW, portable");
  EXPECT_EQ(*parseCallsign("DL1\xc3\x84X"), "DL1\x8eX");  // the screen's character set
  EXPECT_EQ(*parseCallsign(""), "");
  EXPECT_FALSE(parseCallsign("W1AW,K1ABC"));
}

TEST(Locators, OfAPointAreItsSubsquare) {
  // Takes east-positive degrees, so the rows can be written with the usual sign for longitude.
  const auto east = [](Extended latitude, Extended longitudeEast) {
    return locatorOf(BasicEarthPoint<Extended>::fromEastLongitude(latitude, longitudeEast));
  };
  // From 180 W the longitude is 108.94 degrees: 5 fields of 20 (F), 4 squares of 2, and 0.94
  // degrees, or 11 twelfths (l). From 90 S the latitude is 132.36: 13 tens (N), 2, and 0.36, or 8
  // twenty-fourths (i).
  EXPECT_EQ(east(42.36L, -71.06L), "FN42li");
  EXPECT_EQ(east(41.729168L, -72.708336L), "FN31pr");
  EXPECT_EQ(east(-90, -180), "AA00aa");
  // Counted from 90 S, the pole is 180 degrees up, which would be an 19th row past R, so it has to
  // be held in the last one.
  EXPECT_EQ(east(90, 179.99L), "RR99xx");  // the pole in the top row
  EXPECT_EQ(east(0, 180), "AJ00aa");       // 180 E is 180 W
  // 10 W is 170 degrees from 180 W: 8 fields (I) and 5 squares. Without bringing 350 back by a
  // full turn the letter would lie past R.
  EXPECT_EQ(east(10, 350), "IK50aa");      // 350 E is 10 W
  // The dialogue's west-positive point, as the JSON names its locator.
  EXPECT_EQ(locatorOf(BasicEarthPoint<Extended>(EarthPoint::fromWestLongitude(42.36f, 71.06f))),
            "FN42li");
}

}  // namespace
}  // namespace quorvex
