/*
 * Turns circuit-months of measurements into Markdown tables that show how often the predicted MUF
 * reaches the frequency at which a median was measured. Both reports call measuredHours twice, for
 * the short-path circuits and the long-path ones, which flattens each circuit-month into one
 * record per measured hour. The table builders sort those records into rows by length or frequency
 * class and into columns by day and night. Frequencies stay in whole tenths of a MHz from there
 * on, so that comparisons are exact and only the final text has a decimal point. Nothing is kept
 * between calls.
 */
#include "validate/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "sun/solar_position.h"
#include "validate/circuit_month_prediction.h"

namespace quorvex::validation {

namespace {

constexpr Extended radiansPerDegree = 3.14159265358979323846264338327950288L / 180;

struct Vector3 {
  Extended x, y, z;
};

// Earth-centred axes: x points to latitude 0, longitude 0, y to 90 degrees east on the equator and
// z to the north pole. Longitude is positive eastward here, so callers holding west longitudes
// negate them first.
Vector3 unitVector(Extended latDeg, Extended lonEastDeg) {
  const Extended lat = latDeg * radiansPerDegree;
  const Extended lon = lonEastDeg * radiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Indexed by the result of lengthClass, as frequencyRows is by frequencyClass: the order of the
// labels and the class limits have to change together.
constexpr std::array<std::string_view, 4> lengthRows{
    "under 1000 km", "1000-2999 km", "3000-7000 km", "over 7000 km"};
constexpr std::array<std::string_view, 6> frequencyRows{
    "under 5 MHz", "5-6.9 MHz", "7-9.9 MHz", "10-13.9 MHz", "14-17.9 MHz", "18 MHz and over"};
constexpr std::array<int, 5> percentiles{10, 25, 50, 75, 90};

// Counts for one table cell group. reached and workingReached are both shares of the same hours,
// and an hour whose MUF equals f counts as reached.
struct Tally {
  int hours = 0;
  int reached = 0;         // predicted MUF at least f
  int workingReached = 0;  // 0.85 of the predicted MUF at least f
  void add(const MeasuredHour& hour) {
    ++hours;
    if (hour.predictedTenths >= hour.frequencyTenths) ++reached;
    if (workingFrequencyReaches(hour)) ++workingReached;
  }
};

// A share as a percentage with one decimal, rounded half up.
std::string shareOf(int reached, int hours) {
  // No hours means no share; this also keeps the division below from dividing by zero.
  if (hours == 0) return "-";
  // Adding half the divisor before the integer division rounds half up: 1 of 16 is 62.5 per mille,
  // (2000 + 16) / 32 = 63, printed as "6.3 %".
  const long permille = (2000L * reached + hours) / (2L * hours);
  return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + " %";
}
std::string share(const Tally& tally) { return shareOf(tally.reached, tally.hours); }

std::string megahertz(int tenths) {
  // The sign is written apart because integer division drops it for small values: -5 / 10 is 0,
  // yet the text must be "-0.5".
  const int size = std::abs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." +
         std::to_string(size % 10);
}

// The hours tallied by a classification's rows, each all, by day and by
// night; the last row all of them.
template <std::size_t N>
std::array<std::array<Tally, 3>, N + 1> talliesOf(const std::vector<MeasuredHour>& hours,
                                                  int (*classOf)(const MeasuredHour&)) {
  // Row N is the total of all classes. Within a row, index 0 holds all hours, 1 the day and 2 the
  // night, so 1 and 2 add up to 0.
  std::array<std::array<Tally, 3>, N + 1> tallies{};
  for (const MeasuredHour& hour : hours) {
    // Each hour goes into its class's row and the total row. classOf must return 0 to N - 1: N
    // would count the hour twice in the total, and anything else would index outside the array.
    for (std::size_t row : {static_cast<std::size_t>(classOf(hour)), N}) {
      tallies[row][0].add(hour);
      tallies[row][hour.sunUp ? 1 : 2].add(hour);
    }
  }
  return tallies;
}

// Rows of a classification, each with the day, night and all hours.
template <std::size_t N>
std::string sharesTable(std::string_view heading, const std::array<std::string_view, N>& rows,
                        const std::vector<MeasuredHour>& hours, int (*classOf)(const MeasuredHour&)) {
  const auto tallies = talliesOf<N>(hours, classOf);
  std::string text = "| " + std::string(heading) +
                     " | hours | MUF >= f | day hours | day MUF >= f | night hours | night MUF >= f |\n"
                     "|---|--:|--:|--:|--:|--:|--:|\n";
  for (std::size_t row = 0; row <= N; ++row) {
    const auto& t = tallies[row];
    // With no hours at all even the total row is dropped, leaving only the heading lines.
    if (t[0].hours == 0) continue;
    text += "| " + std::string(row < N ? rows[row] : "all") + " | ";
    for (const Tally& tally : t) {
      text += std::to_string(tally.hours) + " | " + share(tally) + " |";
      // Compares addresses to find the last cell group, which gets no trailing space; this works
      // because the loop variable refers into t itself.
      if (&tally != &t.back()) text += " ";
    }
    text += "\n";
  }
  return text;
}

// The same rows with the optimum working frequency's share beside the MUF's.
template <std::size_t N>
std::string workingSharesTable(std::string_view heading, const std::array<std::string_view, N>& rows,
                               const std::vector<MeasuredHour>& hours, int (*classOf)(const MeasuredHour&)) {
  const auto tallies = talliesOf<N>(hours, classOf);
  std::string text = "| " + std::string(heading) +
                     " | hours | MUF >= f | 0.85 MUF >= f | day hours | day MUF >= f | day 0.85 MUF >= f |"
                     " night hours | night MUF >= f | night 0.85 MUF >= f |\n"
                     "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
  for (std::size_t row = 0; row <= N; ++row) {
    const auto& t = tallies[row];
    if (t[0].hours == 0) continue;
    text += "| " + std::string(row < N ? rows[row] : "all") + " |";
    for (const Tally& tally : t) {
      text += " " + std::to_string(tally.hours) + " | " + share(tally) + " | " +
              shareOf(tally.workingReached, tally.hours) + " |";
    }
    text += "\n";
  }
  return text;
}

std::string differenceTable(const std::vector<MeasuredHour>& hours) {
  std::array<std::vector<int>, lengthRows.size() + 1> differences;
  for (const MeasuredHour& hour : hours) {
    // Negative when the prediction falls short: 14.2 MHz predicted against 15.0 measured gives 142
    // - 150 = -8, shown as -0.8.
    const int difference = hour.predictedTenths - hour.frequencyTenths;
    differences[static_cast<std::size_t>(lengthClass(hour.distanceKm))].push_back(difference);
    differences.back().push_back(difference);
  }
  std::string text = "| path length | hours |";
  for (int p : percentiles) text += " " + std::to_string(p) + " % |";
  text += "\n|---|--:|";
  for (std::size_t i = 0; i < percentiles.size(); ++i) text += "--:|";
  text += "\n";
  for (std::size_t row = 0; row < differences.size(); ++row) {
    std::vector<int>& values = differences[row];
    // Skipping an empty class is required as well as tidy: nearestRank reads an element and needs
    // at least one.
    if (values.empty()) continue;
    // nearestRank picks by position, so the values have to be in ascending order first.
    std::sort(values.begin(), values.end());
    text += "| " + std::string(row < lengthRows.size() ? lengthRows[row] : "all") + " | " +
            std::to_string(values.size()) + " |";
    for (int p : percentiles) text += " " + megahertz(nearestRank(values, p)) + " |";
    text += "\n";
  }
  return text;
}

// Circuits are counted once by id however many months they have, while circuit-months count even
// when no hour has a median. The hours must come from the same longPath choice.
std::string introduction(std::string_view kind, const std::vector<CircuitMonth>& months,
                         bool longPath, std::size_t hours) {
  std::set<int> circuits;
  std::size_t circuitMonths = 0;
  for (const CircuitMonth& month : months) {
    if (month.circuit.longPath != longPath) continue;
    circuits.insert(month.circuit.id);
    ++circuitMonths;
  }
  return "**" + std::string(kind) + "**: " + std::to_string(circuits.size()) + " circuits, " +
         std::to_string(circuitMonths) + " circuit-months, " + std::to_string(hours) +
         " measured hours.\n\n";
}

}  // namespace

// The sum of two unit vectors points along the middle of the angle between them, and atan2 needs
// only its direction, not its length. For 0 N 0 W and 0 N 90 W the sum is (1, -1, 0), giving
// latitude 0 and longitude -45. Opposite ends cancel and leave no direction.
GroundPoint shortPathMidpoint(Single latA, Single lonWestA, Single latB, Single lonWestB) {
  const Vector3 a = unitVector(latA, -static_cast<Extended>(lonWestA));
  const Vector3 b = unitVector(latB, -static_cast<Extended>(lonWestB));
  const Vector3 sum{a.x + b.x, a.y + b.y, a.z + b.z};
  const Extended horizontal = std::hypot(sum.x, sum.y);
  return GroundPoint{store(std::atan2(sum.z, horizontal) / radiansPerDegree),
                     store(std::atan2(sum.y, sum.x) / radiansPerDegree)};
}

GroundPoint antipodeOf(const GroundPoint& point) {
  const Extended lon = static_cast<Extended>(point.lonEastDeg);
  // Choosing the shift by sign keeps the longitude within -180..180: -45 becomes 135, 45 becomes
  // -135 and 0 becomes 180.
  return GroundPoint{store(-static_cast<Extended>(point.latDeg)), store(lon > 0 ? lon - 180 : lon + 180)};
}

std::vector<MeasuredHour> measuredHours(const std::vector<CircuitMonth>& months, bool longPath) {
  std::vector<MeasuredHour> hours;
  for (const CircuitMonth& month : months) {
    const Circuit& c = month.circuit;
    if (c.longPath != longPath) continue;
    // The values follow the field order of PredictionCase. Day 15 here and in the date below must
    // agree, so that the sun and the MUF belong to the same day.
    const PredictionCase prediction{c.txLatDeg,  c.txLonWestDeg, c.rxLatDeg,          c.rxLonWestDeg,
                                    15,          month.month,    month.sunspotNumber};
    const std::array<Single, 24> muf = predictMuf(prediction);
    GroundPoint middle = shortPathMidpoint(c.txLatDeg, c.txLonWestDeg, c.rxLatDeg, c.rxLonWestDeg);
    // Only the point where the sun is judged moves for a long-path circuit; the MUF remains the
    // short path's.
    if (longPath) middle = antipodeOf(middle);
    const CalendarDate date{month.year, month.month, 15};
    for (int hour = 0; hour < 24; ++hour) {
      // Hours without a median are left out entirely, so they count neither for nor against the
      // prediction.
      if (!month.medianByUtcHour[static_cast<std::size_t>(hour)]) continue;
      const sun::UtcInstant start{date, static_cast<Single>(hour * 60)};
      // A sun exactly on the horizon, elevation 0, counts as night.
      hours.push_back(MeasuredHour{
          c.distanceKm, sun::sunElevationDeg(middle.latDeg, middle.lonEastDeg, start) > 0,
          c.frequencyTenths, printedTenths(muf[static_cast<std::size_t>(hour)])});
    }
  }
  return hours;
}

// The last limit is inclusive, unlike the others: 2999 km is class 1, 3000 and 7000 are both class
// 2, and 7001 is class 3.
int lengthClass(int distanceKm) {
  if (distanceKm < 1000) return 0;
  if (distanceKm < 3000) return 1;
  if (distanceKm <= 7000) return 2;
  return 3;
}

int frequencyClass(int frequencyTenths) {
  constexpr std::array<int, 5> upperBounds{50, 70, 100, 140, 180};
  // Counts the bounds at or below the frequency, so one equal to a bound falls in the higher
  // class: 49 gives 0, 50 gives 1 and 180 gives 5.
  return static_cast<int>(std::upper_bound(upperBounds.begin(), upperBounds.end(), frequencyTenths) -
                          upperBounds.begin());
}

int nearestRank(const std::vector<int>& sorted, int percent) {
  // The smallest value with at least `percent` of the values at or below it.
  const std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
  // The rank is rounded up and counts from 1: for 7 values at 50 percent, (350 + 99) / 100 = 4,
  // the fourth value. The lower limit of 1 matters for 0 percent, whose rank of 0 would otherwise
  // wrap below the first index.
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

std::string comparisonTables(const std::vector<MeasuredHour>& hours) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer the
  // table builders take.
  return sharesTable("path length", lengthRows, hours,
                     [](const MeasuredHour& h) { return lengthClass(h.distanceKm); }) +
         "\n" +
         sharesTable("frequency", frequencyRows, hours,
                     [](const MeasuredHour& h) { return frequencyClass(h.frequencyTenths); }) +
         "\nPredicted MUF less f, in MHz, at percentiles of the measured hours:\n\n" +
         differenceTable(hours);
}

// For f = 14.0 MHz a MUF of 16.5 is enough, 14000 <= 14025, while 16.4 is not, as 85 x 164 =
// 13940.
bool workingFrequencyReaches(const MeasuredHour& hour) {
  // f <= 0.85 x the printed MUF, in whole tenths: 100 f <= 85 MUF.
  return 100L * hour.frequencyTenths <= 85L * hour.predictedTenths;
}

std::string workingFrequencyTables(const std::vector<MeasuredHour>& hours) {
  return workingSharesTable("path length", lengthRows, hours,
                            [](const MeasuredHour& h) { return lengthClass(h.distanceKm); }) +
         "\n" +
         workingSharesTable("frequency", frequencyRows, hours,
                            [](const MeasuredHour& h) { return frequencyClass(h.frequencyTenths); });
}

std::string workingFrequencyReport(const std::vector<CircuitMonth>& months) {
  const std::vector<MeasuredHour> shortPath = measuredHours(months, false);
  const std::vector<MeasuredHour> longPath = measuredHours(months, true);
  return introduction("Short path", months, false, shortPath.size()) + workingFrequencyTables(shortPath) + "\n" +
         introduction("Long path, against the short path's predicted MUF", months, true, longPath.size()) +
         workingFrequencyTables(longPath);
}

// Each set of hours is passed with the same path flag to introduction, so that the counts describe
// the tables beneath them.
std::string validationReport(const std::vector<CircuitMonth>& months) {
  const std::vector<MeasuredHour> shortPath = measuredHours(months, false);
  const std::vector<MeasuredHour> longPath = measuredHours(months, true);
  return introduction("Short path", months, false, shortPath.size()) +
         comparisonTables(shortPath) + "\n" +
         introduction("Long path, against the short path's predicted MUF", months, true,
                      longPath.size()) +
         comparisonTables(longPath);
}

}  // namespace quorvex::validation
