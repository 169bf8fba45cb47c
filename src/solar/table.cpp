/*
 * Calendar-month arithmetic and the merging of two month-ordered lists into one table. mergeTable
 * walks both lists in step and so keeps their order, which lookUp's binary search relies on;
 * monthsLacking asks lookUp for each month of a span and gathers the misses into runs. Nothing is
 * kept between calls.
 */
#include "solar/table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace quorvex::solar {

std::optional<Month> parseMonth(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Checked before the digits are indexed: "2026-3" has six characters and stops here.
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6}) {
    if (!digit(text[i])) return std::nullopt;
  }
  const int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 +
                   (text[3] - '0');
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  if (year == 0 || month < 1 || month > 12) return std::nullopt;
  return Month{year, month};
}

std::string monthText(Month month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
  return text;
}

Month monthsAfter(Month month, int count) {
  // Months counted from year 0: 2026-11 plus 3 is 24322 + 3 = 24325, which is year 2027, remainder
  // 1, so 2027-02.
  const int index = month.year * 12 + (month.month - 1) + count;
  // Integer division truncates toward zero, so a negative index is shifted to round down: -1 gives
  // year -1, month 12.
  const int year = index >= 0 ? index / 12 : (index - 11) / 12;
  return Month{year, index - year * 12 + 1};
}

std::string_view sourceName(Source source) {
  return source == Source::observed ? "observed" : "forecast";
}

SolarTable mergeTable(const std::vector<PredictedMonth>& predicted,
                      const std::vector<ObservedMonth>& observed) {
  SolarTable table;
  auto p = predicted.begin();
  auto o = observed.begin();
  while (p != predicted.end() || o != observed.end()) {
    // Equal months take both records and make one entry; otherwise the earlier month goes alone.
    // Each pass takes at least one, so the loop ends.
    const bool takeObserved = p == predicted.end() || (o != observed.end() && o->month <= p->month);
    const bool takePredicted = o == observed.end() || (p != predicted.end() && p->month <= o->month);
    const PredictedMonth* forecast = takePredicted ? &*p : nullptr;
    const ObservedMonth* seen = takeObserved ? &*o : nullptr;
    Entry entry;
    entry.month = forecast ? forecast->month : seen->month;
    bool hasFlux = false;
    if (seen && seen->smoothedFlux) {
      entry.flux = *seen->smoothedFlux;
      hasFlux = true;
    } else if (forecast) {
      entry.flux = forecast->flux;
      entry.fluxSource = Source::forecast;
      hasFlux = true;
    }
    // Chosen apart from the flux: an entry can hold an observed flux beside a forecast sunspot
    // number.
    if (seen && seen->smoothedSunspotNumber) {
      entry.sunspotNumber = seen->smoothedSunspotNumber;
    } else if (forecast) {
      entry.sunspotNumber = forecast->sunspotNumber;
      entry.sunspotSource = Source::forecast;
    }
    if (forecast) {
      entry.lowFlux = forecast->lowFlux;
      entry.highFlux = forecast->highFlux;
    }
    // An observed month with neither a smoothed flux nor a forecast gets no entry, leaving a gap
    // that monthsLacking reports.
    if (hasFlux) table.entries.push_back(entry);
    if (takeObserved) ++o;
    if (takePredicted) ++p;
  }
  return table;
}

std::optional<Entry> lookUp(const SolarTable& table, int year, int month) {
  const Month wanted{year, month};
  const auto found = std::lower_bound(
      table.entries.begin(), table.entries.end(), wanted,
      [](const Entry& entry, Month m) { return entry.month < m; });
  if (found == table.entries.end() || found->month != wanted) return std::nullopt;
  return *found;
}

std::vector<MonthRun> monthsLacking(const SolarTable& table, Month first, Month last) {
  std::vector<MonthRun> lacking;
  for (Month m = first; m <= last; m = monthsAfter(m, 1)) {
    if (lookUp(table, m.year, m.month)) continue;
    // Missing 2027-01, 2027-02 and 2027-04 give two runs, since 2027-04 does not follow 2027-02.
    if (!lacking.empty() && monthsAfter(lacking.back().last, 1) == m) lacking.back().last = m;
    else lacking.push_back({m, m});
  }
  return lacking;
}

std::string runText(const MonthRun& run) {
  return run.first == run.last ? monthText(run.first) : monthText(run.first) + " to " + monthText(run.last);
}

std::string numberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null, so the end pointer sets the length.
  return std::string(text, result.ptr);
}

}  // namespace quorvex::solar
