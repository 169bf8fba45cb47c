/*
 * Turns the text of two comma-separated tables into joined circuit-months. Both tables take the
 * same path: dataLines cuts the text into numbered lines, splitFields cuts a line into trimmed
 * views, and a LineReader converts the fields and throws with the table's name and line number
 * when one is malformed. The circuit table has to be read in full first, into a map by circuit,
 * year and month, because each row of the medians is then looked up there. The result follows the
 * order of the medians table, and a circuit row that no median row asks for is dropped without an
 * error.
 */
#include "validate/data_bank.h"

#include <charconv>
#include <map>
#include <tuple>

namespace quorvex::validation {

namespace {

constexpr std::size_t circuitFields = 12;
// Circuit, year and month, then one median for each hour.
constexpr std::size_t medianFields = 3 + 24;

// Strips spaces but not tabs or '\r'. The result is a view into the same text, so it lives no
// longer than its source.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> splitFields(std::string_view line) {
  // The tables quote nothing: no name holds a comma.
  std::vector<std::string_view> fields;
  // A line gives one field more than it has commas: "a,b," makes three, the last one empty, which
  // lets the callers' field count catch a short or long row. At the last field comma is npos, and
  // substr cuts the oversized length down to what is left.
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(trimmed(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// The lines of a table after its heading, each with its number; blank
// lines (the file's last) skipped.
std::vector<std::pair<int, std::string_view>> dataLines(const TableText& table) {
  std::vector<std::pair<int, std::string_view>> lines;
  int number = 0;
  for (std::size_t start = 0; start < table.text.size();) {
    std::size_t end = table.text.find('\n', start);
    if (end == std::string_view::npos) end = table.text.size();
    std::string_view line = table.text.substr(start, end - start);
    // The text may come with CRLF line ends. trimmed would leave the '\r' on the last field, where
    // wholeNumber would reject it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    // The heading is skipped by its position, whatever it says. Blank lines are left out after
    // they are counted, so the numbers in error messages match the file.
    if (number > 1 && !trimmed(line).empty()) lines.emplace_back(number, line);
    start = end + 1;
  }
  return lines;
}

// Carries the place of the current line so that a failed conversion can name it. It keeps a view
// of the table's name, which must outlive the reader.
class LineReader {
 public:
  LineReader(std::string_view table, int line) : table_(table), line_(line) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw DataBankError(std::string(table_) + " line " + std::to_string(line_) + ": " + what);
  }

  int wholeNumber(std::string_view field, std::string_view what) const {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops quietly at the first character it can't use, so the check on end is what
    // rejects "12x" or "6.1". A number too large for int comes back as an error code. A minus sign
    // is accepted, so callers that need a range check it themselves.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
      fail(std::string(what) + " \"" + std::string(field) + "\" is not a whole number");
    }
    return value;
  }

  // "6.1" as 61: a frequency with at most one decimal.
  int tenths(std::string_view field, std::string_view what) const {
    const std::size_t point = field.find('.');
    const std::string_view whole = field.substr(0, point);
    const std::string_view decimal =
        point == std::string_view::npos ? std::string_view("0") : field.substr(point + 1);
    if (decimal.size() != 1 || decimal[0] < '0' || decimal[0] > '9') {
      fail(std::string(what) + " \"" + std::string(field) + "\" has not one decimal");
    }
    // Works on the digits and never goes through floating point, so the result is exact: "6.1"
    // gives 6 * 10 + 1 = 61, and "15", with no point, takes the decimal "0" and gives 150.
    return wholeNumber(whole, what) * 10 + (decimal[0] - '0');
  }

  Single coordinate(std::string_view field, char positive, char negative) const {
    try {
      // degreesMinutes knows nothing of tables, so its error is caught and thrown again with the
      // table and line in front.
      return degreesMinutes(field, positive, negative);
    } catch (const DataBankError& error) {
      fail(error.what());
    }
  }

 private:
  std::string_view table_;
  int line_;
};

using MonthKey = std::tuple<int, int, int>;  // circuit, two-digit year, month

}  // namespace

Single degreesMinutes(std::string_view field, char positive, char negative) {
  const auto bad = [&] {
    return DataBankError("\"" + std::string(field) + "\" is not degrees.minutes and " + positive +
                         " or " + negative);
  };
  const std::size_t point = field.find('.');
  // From the point to the end there must be four characters: the point, two digits of minutes and
  // the letter. "49.40N" has its point at 2 and size 6, so 6 - 2 = 4 passes, while "49.4N" fails.
  if (field.size() < 4 || point == std::string_view::npos || point == 0 ||
      field.size() - point != 4) {
    throw bad();
  }
  const char side = field.back();
  if (side != positive && side != negative) throw bad();
  int degrees = 0;
  int minutes = 0;
  const char* first = field.data();
  const auto [degEnd, degError] = std::from_chars(first, first + point, degrees);
  const auto [minEnd, minError] = std::from_chars(first + point + 1, first + point + 3, minutes);
  if (degError != std::errc() || degEnd != first + point || minError != std::errc() ||
      minEnd != first + point + 3 || degrees < 0 || minutes >= 60) {
    throw bad();
  }
  // The sign goes on after degrees and minutes are added, so it covers both and survives zero
  // degrees: "49.40S" is -(49 + 40/60), about -49.67, and "0.30S" is -0.5.
  const Extended value = degrees + static_cast<Extended>(minutes) / 60;
  return store(side == positive ? value : -value);
}

bool namesLongPath(std::string_view transmitter) {
  transmitter = trimmed(transmitter);
  if (!transmitter.ends_with("LP")) return false;
  // A bare "LP" has to return here, since size() - 3 below would wrap around for it.
  if (transmitter.size() == 2) return true;
  // The mark must stand apart from the name, so a name that merely ends in the letters LP does not
  // count.
  const char before = transmitter[transmitter.size() - 3];
  return before == ' ' || before == '.';
}

std::vector<CircuitMonth> readDataBank(const TableText& circuits, const TableText& medians) {
  std::map<MonthKey, std::pair<Circuit, int>> circuitMonths;  // with the sunspot number
  for (const auto& [number, line] : dataLines(circuits)) {
    const LineReader reader(circuits.name, number);
    const std::vector<std::string_view> f = splitFields(line);
    if (f.size() != circuitFields) {
      reader.fail("has " + std::to_string(f.size()) + " fields, not " +
                  std::to_string(circuitFields));
    }
    Circuit circuit;
    circuit.id = reader.wholeNumber(f[0], "circuit");
    circuit.transmitter = std::string(f[1]);
    circuit.receiver = std::string(f[2]);
    circuit.frequencyTenths = reader.tenths(f[3], "frequency");
    circuit.txLatDeg = reader.coordinate(f[4], 'N', 'S');
    circuit.txLonWestDeg = reader.coordinate(f[5], 'W', 'E');
    circuit.rxLatDeg = reader.coordinate(f[6], 'N', 'S');
    circuit.rxLonWestDeg = reader.coordinate(f[7], 'W', 'E');
    circuit.distanceKm = reader.wholeNumber(f[8], "distance");
    circuit.longPath = namesLongPath(circuit.transmitter);
    const int sunspotNumber = reader.wholeNumber(f[9], "sunspot number");
    const MonthKey key{circuit.id, reader.wholeNumber(f[10], "year"),
                       reader.wholeNumber(f[11], "month")};
    // emplace leaves the first entry in place when the key exists. The circuit may already have
    // been moved from by then, which does no harm because fail throws.
    if (!circuitMonths.emplace(key, std::pair{std::move(circuit), sunspotNumber}).second) {
      reader.fail("repeats a circuit-month");
    }
  }

  std::vector<CircuitMonth> months;
  for (const auto& [number, line] : dataLines(medians)) {
    const LineReader reader(medians.name, number);
    const std::vector<std::string_view> f = splitFields(line);
    if (f.size() != medianFields) {
      reader.fail("has " + std::to_string(f.size()) + " fields, not " +
                  std::to_string(medianFields));
    }
    const int year = reader.wholeNumber(f[1], "year");
    const int month = reader.wholeNumber(f[2], "month");
    // Checked before the lookup, so an impossible month is reported as such and not as a missing
    // circuit row.
    if (year < 0 || year > 99 || month < 1 || month > 12) {
      reader.fail("has no month " + std::string(f[1]) + "/" + std::string(f[2]));
    }
    const auto found = circuitMonths.find(MonthKey{reader.wholeNumber(f[0], "circuit"), year, month});
    if (found == circuitMonths.end()) {
      reader.fail("circuit " + std::string(f[0]) + " has no row for " + std::string(f[1]) + "/" +
                  std::string(f[2]) + " in " + std::string(circuits.name));
    }
    CircuitMonth circuitMonth;
    // Copied, not moved, so the map entry stays whole if a later row has the same key.
    circuitMonth.circuit = found->second.first;
    circuitMonth.sunspotNumber = found->second.second;
    circuitMonth.year = 1900 + year;  // the bank runs from 1964 to 1985
    circuitMonth.month = month;
    for (int column = 1; column <= 24; ++column) {
      // Column 1 is field 3 and column 24 is field 26, after the three key fields. Column 24 lands
      // in hour 0 of the same entry.
      const int value = reader.wholeNumber(f[static_cast<std::size_t>(2 + column)], "median");
      if (value != noValue) {
        circuitMonth.medianByUtcHour[static_cast<std::size_t>(utcHourOfColumn(column))] = value;
      }
    }
    months.push_back(std::move(circuitMonth));
  }
  return months;
}

}  // namespace quorvex::validation
