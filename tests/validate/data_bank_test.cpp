/*
 * Checks how two comma-separated tables, circuits and hourly medians, become one record per
 * circuit and month. The field parsers for coordinates and the long-path mark are tried first,
 * then the join, then the faults. Text that breaks the format raises DataBankError, whose message
 * names the table and the line, so a bad row can be found in the source data.
 */
#include "validate/data_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quorvex::validation {
namespace {

TEST(DegreesMinutes, ReadsDegreesAndMinutesWithTheSide) {
  struct Case {
    const char* field;
    char positive;
    char negative;
    double degrees;
  };
  // The sign comes from the letter alone, so 0.14S is still negative although its degrees are
  // zero. Digits after the point are minutes, not a fraction: 49.40 is 49 + 40/60, about 49.67.
  // Longitudes name W as the positive side, so 145.25E comes out negative.
  for (const Case& c : {Case{"49.40N", 'N', 'S', 49 + 40 / 60.0}, Case{"0.14S", 'N', 'S', -14 / 60.0},
                        Case{"145.25E", 'W', 'E', -(145 + 25 / 60.0)},
                        Case{"1.13W", 'W', 'E', 1 + 13 / 60.0}, Case{"0.00N", 'N', 'S', 0}}) {
    EXPECT_NEAR(degreesMinutes(c.field, c.positive, c.negative), c.degrees, 1e-5) << c.field;
  }
}

TEST(DegreesMinutes, RefusesWhatIsNotDegreesAndMinutes) {
  // In turn: minutes above 59, one and three minute digits, no side, a side outside the given
  // pair, no point, no degrees, a sign, stray letters in either part, and nothing at all.
  for (const char* field : {"49.60N", "49.4N", "49.400N", "49.40", "49.40E", "4940N", ".40N",
                            "-1.30N", "4x.40N", "49.4xN", ""}) {
    EXPECT_THROW(degreesMinutes(field, 'N', 'S'), DataBankError) << field;
  }
}

TEST(LongPath, IsTheMarkAfterTheTransmittersName) {
  EXPECT_TRUE(namesLongPath("CANBERRA LP"));
  EXPECT_TRUE(namesLongPath("SHEPPART.LP"));
  EXPECT_TRUE(namesLongPath("SANWA LP  "));
  EXPECT_FALSE(namesLongPath("LUXEMBURG"));
  EXPECT_FALSE(namesLongPath("ALPHA"));
  // Ending in the letters LP is not enough; a space or point must set them apart from the name.
  EXPECT_FALSE(namesLongPath("HELP"));
}

// Two circuits over three months. The hourly table lists them in another
// order than the circuit table, so rows are joined by key, not position.
constexpr const char* circuitTable =
    "ID ,TX,RX,Freq (MHz),TX Lat (D.M),TX Long (D.M),RX Lat (D.M),RX Long (D.M),Distance (km),SSN,"
    "Year,Month\n"
    "1,LUXEMBURG,BOCKHACKEN,6.1,49.40N,6.19E,51.07N,7.16E,175,40,84,8\n"
    "1,LUXEMBURG,BOCKHACKEN,6.1,49.40N,6.19E,51.07N,7.16E,175,34,84,9\n"
    "170,CANBERRA LP,NORDDEICH,5.1,35.18S,149.12E,53.34N,7.07E,23583,106,69,12\n";
// These lines end in CR LF while the circuit table uses LF alone, so the last column must read as
// a number in spite of the CR.
constexpr const char* medianTable =
    "ID,Y,M,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\r\n"
    "170,69,12,99,99,99,99,99,99,-5,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99\r\n"
    "1,84,9,10,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,24\r\n"
    "1,84,8,99,99,99,99,99,20,19,19,27,29,26,21,20,23,22,24,33,40,41,99,99,99,99,99\r\n";

TEST(DataBank, JoinsEachMonthOfMediansWithItsCircuit) {
  const auto months = readDataBank({"circuits", circuitTable}, {"medians", medianTable});
  ASSERT_EQ(months.size(), 3u);

  // Results follow the order of the medians table, so circuit 170 comes first here though it is
  // last among the circuits.
  const CircuitMonth& longPath = months[0];
  EXPECT_EQ(longPath.circuit.id, 170);
  EXPECT_TRUE(longPath.circuit.longPath);
  EXPECT_EQ(longPath.circuit.frequencyTenths, 51);
  EXPECT_EQ(longPath.circuit.distanceKm, 23583);
  // The tables give two-digit years; 69 is read as 1969.
  EXPECT_EQ(longPath.year, 1969);
  EXPECT_EQ(longPath.month, 12);
  EXPECT_EQ(longPath.sunspotNumber, 106);
  EXPECT_NEAR(longPath.circuit.txLatDeg, -(35 + 18 / 60.0), 1e-5);
  EXPECT_NEAR(longPath.circuit.txLonWestDeg, -(149 + 12 / 60.0), 1e-5);
  EXPECT_EQ(longPath.medianByUtcHour[7], -5);  // a negative median is a value

  const CircuitMonth& september = months[1];
  EXPECT_FALSE(september.circuit.longPath);
  // Circuit 1 has a row for each month, differing in sunspot number, so the id alone cannot pick
  // the row: month 9 must find 34, and month 8 below must find 40.
  EXPECT_EQ(september.sunspotNumber, 34);
  EXPECT_EQ(september.medianByUtcHour[1], 10);  // column 1 is 01 UTC
  EXPECT_EQ(september.medianByUtcHour[0], 24);  // column 24 is 00 UTC
  int measured = 0;
  for (const auto& median : september.medianByUtcHour) measured += median.has_value();
  EXPECT_EQ(measured, 2);  // every 99 is no value

  EXPECT_EQ(months[2].sunspotNumber, 40);
  EXPECT_EQ(months[2].medianByUtcHour[6], 20);
  EXPECT_FALSE(months[2].medianByUtcHour[0].has_value());
}

TEST(DataBank, NamesTheTableAndLineItCannotRead) {
  // Returns the message of the fault, or "no fault" when both tables read cleanly, so a missing
  // exception shows up as a failed text comparison.
  const auto faultOf = [](const std::string& circuits, const std::string& medians) {
    try {
      readDataBank({"circuits", circuits}, {"medians", medians});
    } catch (const DataBankError& error) {
      return std::string(error.what());
    }
    return std::string("no fault");
  };
  const std::string heading = "ID,Y,M,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\n";
  const std::string hours = ",99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99\n";
  EXPECT_EQ(faultOf(circuitTable, heading + "1,84,8" + hours + "1,85,8" + hours).substr(0, 14),
            "medians line 3");
  // A full row is id, year and month plus 24 hours, 27 fields.
  EXPECT_EQ(faultOf(circuitTable, heading + "1,84,8,99\n"), "medians line 2: has 4 fields, not 27");
  EXPECT_EQ(faultOf(std::string(circuitTable) + "2,A,B,6.15,49.40N,6.19E,51.07N,7.16E,175,40,84,8\n",
                    heading),
            "circuits line 5: frequency \"6.15\" has not one decimal");
  EXPECT_EQ(faultOf(std::string(circuitTable) + "2,A,B,6.1,49.70N,6.19E,51.07N,7.16E,175,40,84,8\n",
                    heading),
            "circuits line 5: \"49.70N\" is not degrees.minutes and N or S");
}

}  // namespace
}  // namespace quorvex::validation
