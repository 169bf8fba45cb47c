// The solar table: the smoothed 10.7 cm flux and sunspot number of each
// month, observed where the observations are complete and forecast after.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::solar {

// A calendar month. Ordered by time.
struct Month {
  int year = 0;
  int month = 0;  // 1..12
  auto operator<=>(const Month&) const = default;
};

// "YYYY-MM" (four digits, a hyphen, two digits; month 01..12), else nothing.
std::optional<Month> parseMonth(std::string_view text);
std::string monthText(Month month);
// The month `count` months later (earlier when negative).
Month monthsAfter(Month month, int count);

// One record of the forecast file.
struct PredictedMonth {
  Month month;
  double sunspotNumber = 0;
  double highSunspotNumber = 0;
  double lowSunspotNumber = 0;
  double flux = 0;
  double highFlux = 0;
  double lowFlux = 0;
};

// One record of the observations file; an empty value is one the file
// marks as not (yet) known.
struct ObservedMonth {
  Month month;
  std::optional<double> sunspotNumber;
  std::optional<double> smoothedSunspotNumber;
  std::optional<double> flux;
  std::optional<double> smoothedFlux;
};

enum class Source { observed, forecast };
std::string_view sourceName(Source source);  // "observed" | "forecast"

// A month of the table: its smoothed flux, and the smoothed sunspot number
// beside it for display, each with where it came from.
struct Entry {
  Month month;
  double flux = 0;
  Source fluxSource = Source::observed;
  std::optional<double> sunspotNumber;
  Source sunspotSource = Source::observed;
  // The forecast's range of the flux, when the month has a forecast.
  std::optional<double> lowFlux;
  std::optional<double> highFlux;
  bool operator==(const Entry&) const = default;
};

// The months that have a smoothed flux, in order.
struct SolarTable {
  std::vector<Entry> entries;
  bool operator==(const SolarTable&) const = default;
};

// A month takes the observed smoothed value where the observations have
// one, otherwise the forecast's. Both lists must be in month order.
SolarTable mergeTable(const std::vector<PredictedMonth>& predicted,
                      const std::vector<ObservedMonth>& observed);

// The entry of a month, or nothing when the table does not cover it.
std::optional<Entry> lookUp(const SolarTable& table, int year, int month);

// The months from `first` to `last` that the table does not cover, as
// runs of consecutive months (first and last of each), in order.
struct MonthRun {
  Month first;
  Month last;
  bool operator==(const MonthRun&) const = default;
};
std::vector<MonthRun> monthsLacking(const SolarTable& table, Month first, Month last);
// "2027-01 to 2027-03", or "2027-01" for a run of one month.
std::string runText(const MonthRun& run);

// A value as the files write it: the shortest text that reads back as the
// same number ("147.3", "70"), so that it can be given as a typed value.
std::string numberText(double value);

}  // namespace quorvex::solar
