/*
 * Lays out a stored table as text for a reader: a heading with the fetch time, its age and the
 * span covered, then aligned rows for the months around a chosen one. A second, shorter text sums
 * up what was stored. Both take months from lists in increasing order and read the first and last
 * without a check, so the lists must not be empty.
 */
#include "solar/show.h"

#include <cstdio>

namespace quorvex::solar {

namespace {

// The widths here set the columns for the heading and the data rows alike, so both go through this
// function. Text beyond 159 bytes is cut by snprintf.
std::string row(const char* mark, const std::string& month, const std::string& flux,
                const std::string& fluxSource, const std::string& sunspots,
                const std::string& sunspotSource, const std::string& range) {
  char text[160];
  std::snprintf(text, sizeof text, "%-2s%-7s  %6s  %-8s  %8s  %-8s  %s", mark, month.c_str(),
                flux.c_str(), fluxSource.c_str(), sunspots.c_str(), sunspotSource.c_str(),
                range.c_str());
  std::string line = text;
  // An empty range or source leaves padding at the end, which is removed. If the line were all
  // blanks, npos + 1 would wrap to 0 and erase the whole of it.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// What the table covers, in a sentence.
// "head rest" as one line where it fits 80 columns, else the rest on a
// line of its own, indented: a line of the table's heading is never cut.
std::string onOneOrTwoLines(const std::string& head, const std::string& rest) {
  // The 1 is the joining space: a head of 70 bytes takes a rest of 9 on its line (80), while a
  // rest of 10 moves to the next.
  if (head.size() + 1 + rest.size() <= 80) return head + " " + rest + "\n";
  return head + "\n  " + rest + "\n";
}

std::string coverage(const SolarTable& table) {
  const Entry* lastObserved = nullptr;
  const Entry* firstForecast = nullptr;
  // Entries run in month order, so the last observed one seen is the latest, and the first of any
  // other source is where the forecast starts. Only the flux's source counts here, not the sunspot
  // number's.
  for (const Entry& entry : table.entries) {
    if (entry.fluxSource == Source::observed) lastObserved = &entry;
    else if (!firstForecast) firstForecast = &entry;
  }
  const std::string first = monthText(table.entries.front().month);
  const std::string last = monthText(table.entries.back().month);
  const std::string head = "Smoothed 10.7 cm flux and sunspot number, " + first + " to " + last + ":";
  std::string text;
  if (lastObserved) text += "observed to " + monthText(lastObserved->month);
  if (lastObserved && firstForecast) text += ", then ";
  if (firstForecast) text += "forecast from " + monthText(firstForecast->month);
  return onOneOrTwoLines(head, text + ".");
}

}  // namespace

std::string ageText(std::chrono::seconds age) {
  using namespace std::chrono;
  const auto plural = [](long count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s") + " ago";
  };
  // Counts are cut down, not rounded: 59 seconds gives "0 minutes ago" and 90 minutes "1 hour
  // ago". Hours run on to 47, so the day count starts at 2.
  if (age < hours{1}) return plural(static_cast<long>(duration_cast<minutes>(age).count()), "minute");
  if (age < hours{48}) return plural(static_cast<long>(duration_cast<hours>(age).count()), "hour");
  return plural(static_cast<long>(duration_cast<days>(age).count()), "day");
}

std::string showTable(const StoredTable& stored, Month around, TimePoint now, int monthsEitherSide) {
  std::string fetched = isoTime(stored.fetched);
  // Relies on isoTime's fixed layout: from "2024-05-06T07:08:09Z" the first 10 characters are the
  // date and the 5 from position 11 are "07:08".
  fetched = fetched.substr(0, 10) + " " + fetched.substr(11, 5) + " UTC";
  std::string out = onOneOrTwoLines("Solar table fetched " + fetched + " (" + ageText(ageOf(stored, now)) + ") from",
                                    stored.url);
  out += coverage(stored.table);
  out += "\n";
  out += row("", "Month", "Flux", "from", "Sunspots", "from", "Forecast flux");
  // Both ends are included, so 6 months either side gives up to 13 rows, fewer where the table
  // begins or ends inside the span.
  const Month first = monthsAfter(around, -monthsEitherSide);
  const Month last = monthsAfter(around, monthsEitherSide);
  bool any = false;
  for (const Entry& entry : stored.table.entries) {
    if (entry.month < first || entry.month > last) continue;
    any = true;
    // The range is shown only when both bounds are there; half a range is left blank.
    const std::string range =
        entry.lowFlux && entry.highFlux ? fixed(*entry.lowFlux) + " to " + fixed(*entry.highFlux) : "";
    out += row(entry.month == around ? ">" : "", monthText(entry.month), fixed(entry.flux),
               std::string(sourceName(entry.fluxSource)),
               entry.sunspotNumber ? fixed(*entry.sunspotNumber) : "-",
               entry.sunspotNumber ? std::string(sourceName(entry.sunspotSource)) : "", range);
  }
  if (!any) {
    out += "(the table has no month within " + std::to_string(monthsEitherSide) + " months of " +
           monthText(around) + ")\n";
  }
  return out;
}

std::string storedTableSummary(const StoredTable& stored, const std::string& path) {
  std::string fetched = isoTime(stored.fetched);
  fetched = fetched.substr(0, 10) + " " + fetched.substr(11, 5) + " UTC";
  std::string out = "Stored the solar table in " + path + ",\nfetched " + fetched + " from " +
                    stored.url + ":\n";
  const auto months = [](std::size_t count, Month first, Month last) {
    return monthText(first) + " to " + monthText(last) + " (" + std::to_string(count) + " months)";
  };
  out += "  observations  " +
         months(stored.observed.size(), stored.observed.front().month, stored.observed.back().month);
  // Recent observations may lack a smoothed flux, so its last month can be earlier than the last
  // observed month and is searched for separately.
  const ObservedMonth* lastSmoothed = nullptr;
  for (const ObservedMonth& month : stored.observed) {
    if (month.smoothedFlux) lastSmoothed = &month;
  }
  out += lastSmoothed ? ", smoothed flux to " + monthText(lastSmoothed->month) : ", no smoothed flux";
  out += "\n  forecast      " + months(stored.predicted.size(), stored.predicted.front().month,
                                       stored.predicted.back().month) + "\n";
  return out;
}

}  // namespace quorvex::solar
