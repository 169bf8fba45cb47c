// The predictions against the measured hours of the data bank: each hour a
// median was received at the circuit's frequency f should have a predicted
// MUF of at least f. Pure: tables of counts as Markdown text.
#pragma once

#include <string>
#include <vector>

#include "numeric/arith.h"
#include "validate/data_bank.h"

namespace quorvex::validation {

struct GroundPoint {
  Single latDeg = 0;
  Single lonEastDeg = 0;  // -180..180
};

// The middle of the shorter great-circle arc between two points given in
// degrees, latitude north positive, longitude WEST positive (the ends must
// not be antipodal).
GroundPoint shortPathMidpoint(Single latA, Single lonWestA, Single latB, Single lonWestB);

// The point opposite on the Earth: the long path's middle, given the short's.
GroundPoint antipodeOf(const GroundPoint& point);

// One hour of one circuit-month with a median.
struct MeasuredHour {
  int distanceKm = 0;
  bool sunUp = false;  // at the middle of the path the signal took
  int frequencyTenths = 0;
  int predictedTenths = 0;  // the printed figure of the short path's MUF
};

// Every measured hour of the circuit-months of one kind (long path or not):
// each month predicted on its 15th with its sunspot number; the sun taken
// at the hour's start, the instant the model predicts for.
std::vector<MeasuredHour> measuredHours(const std::vector<CircuitMonth>& months, bool longPath);

// Path-length and frequency classes of the tables, as their rows name them.
int lengthClass(int distanceKm);          // 0..3: < 1000, 1000-2999, 3000-7000, > 7000 km
int frequencyClass(int frequencyTenths);  // 0..5: < 5, 5-6.9, 7-9.9, 10-13.9, 14-17.9, >= 18 MHz

// The value at percentile p (nearest rank) of the sorted values, not empty.
int nearestRank(const std::vector<int>& sorted, int percent);

// The three tables of a set of measured hours: by path length and by
// frequency, each split by day and night, and the percentiles of MUF - f.
// Rows without hours are left out.
std::string comparisonTables(const std::vector<MeasuredHour>& hours);

// The whole comparison: the short-path circuits, then the long-path ones
// apart, each introduced by its counts.
std::string validationReport(const std::vector<CircuitMonth>& months);

// Whether the hour's frequency is at or below the optimum working
// frequency, 0.85 of the printed MUF: the bands' "open on most days".
bool workingFrequencyReaches(const MeasuredHour& hour);
// The tables by path length and by frequency, day and night, with the share
// for the optimum working frequency beside the MUF's.
std::string workingFrequencyTables(const std::vector<MeasuredHour>& hours);
// Those tables for the short-path circuits, then the long-path ones apart.
std::string workingFrequencyReport(const std::vector<CircuitMonth>& months);

}  // namespace quorvex::validation
