// The measured data bank of monthly median sky-wave field strengths (ITU-R
// Study Group 3, Data Bank D1) read from its two CSV tables: the circuits,
// once per circuit-month with the month's smoothed sunspot number, and the
// hourly medians. Pure: the tables come in as text.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/arith.h"

namespace quorvex::validation {

// A table as read: the name its faults are reported by, and its text.
struct TableText {
  std::string_view name;
  std::string_view text;
};

// A line that cannot be read, named by table and line number.
class DataBankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Circuit {
  int id = 0;
  std::string transmitter;
  std::string receiver;
  int frequencyTenths = 0;  // MHz times ten: the table gives one decimal
  // Degrees, latitude north positive, longitude WEST positive.
  Single txLatDeg = 0;
  Single txLonWestDeg = 0;
  Single rxLatDeg = 0;
  Single rxLonWestDeg = 0;
  int distanceKm = 0;  // the table's own figure, the way the signal went
  bool longPath = false;
};

// The value the hourly table writes where it has none.
inline constexpr int noValue = 99;

struct CircuitMonth {
  Circuit circuit;
  int year = 0;   // four digits
  int month = 0;  // 1..12
  int sunspotNumber = 0;
  // dB above 1 uV/m for 1 kW EIRP, by UTC hour 0..23; empty where none.
  std::array<std::optional<int>, 24> medianByUtcHour;
};

// "49.40N" is 49 degrees 40 minutes north. Returns signed degrees, positive
// towards `positive` ('N' or 'W'), negative towards `negative`.
Single degreesMinutes(std::string_view field, char positive, char negative);

// A long-path circuit is marked "LP" after its transmitter's name
// ("CANBERRA LP", "SHEPPART.LP").
bool namesLongPath(std::string_view transmitter);

// The hourly table's columns are headed 1 to 24; the 24th is 00 UTC.
constexpr int utcHourOfColumn(int column) { return column % 24; }

// Every circuit-month of the hourly table, in its order, joined with its
// row of the circuit table by circuit, year and month. Throws DataBankError.
std::vector<CircuitMonth> readDataBank(const TableText& circuits, const TableText& medians);

}  // namespace quorvex::validation
