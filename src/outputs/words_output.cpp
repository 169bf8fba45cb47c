/*
 * Turns hourly MUF figures into plain sentences, either for one path hour by hour or for a plan
 * with one line per destination. The path side sorts the bands of an hour into three lists by how
 * often they open; the plan side turns this round and collects the hours of a band. Both take the
 * state from bandOpening and the band names from bandsText, so their wording agrees. Hour indexes
 * are UTC, and the LocalDay entry at the same index gives the local clock's reading.
 */
#include "outputs/words_output.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bands/amateur_bands.h"

namespace quorvex::outputs {

namespace {

// "20 m", "17 and 15 m", "80 to 20 m": bands in order, a run of them by its
// ends.
std::string bandsText(const std::vector<int>& bands) {
  // The list must not be empty, since front() is read without a check; the callers leave out empty
  // lists first.
  const auto metres = [](int band) { return std::to_string(amateurBands[static_cast<std::size_t>(band)].metres); };
  if (bands.size() == 1) return metres(bands.front()) + " m";
  // From three bands on only the two ends are named, so the list has to be one unbroken run in
  // order.
  const std::string joiner = bands.size() == 2 ? " and " : " to ";
  return metres(bands.front()) + joiner + metres(bands.back()) + " m";
}

std::string wayText(const char* name, const WayRound& way) {
  std::string text = std::string(name) + ": ";
  // Both bearings are given or neither; the distance follows in either case.
  if (way.azimuthFromTransmitter && way.azimuthFromReceiver) {
    text += "bearing " + std::to_string(*way.azimuthFromTransmitter) + " degrees at home, " +
            std::to_string(*way.azimuthFromReceiver) + " degrees at the far end; ";
  }
  return text + "distance " + std::to_string(way.miles) + " miles, " + std::to_string(way.kilometres) + " km.";
}

// The MUF to one decimal, as the table prints it.
std::string mufWords(Single muf) {
  // From 99.95 one decimal rounds up to 100.0; such figures, and negative ones, are formatted here
  // and not by mufFigure.
  if (muf >= 0 && muf < 99.95f) return mufFigure(muf);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(muf));
  return text;
}

}  // namespace

std::string bandStatesSentence(Single muf) {
  std::array<std::vector<int>, 3> byState;  // most days, some days, closed
  for (int band = 0; band < bandCount; ++band) {
    // Bands are visited in index order, so each list is already in the order that bandsText relies
    // on.
    switch (bandOpening(muf, band)) {
      case BandOpening::mostDays: byState[0].push_back(band); break;
      case BandOpening::someDays: byState[1].push_back(band); break;
      case BandOpening::closed: byState[2].push_back(band); break;
    }
  }
  static constexpr std::array<const char*, 3> names{"most days", "some days", "closed"};
  std::string sentence;
  for (std::size_t state = 0; state < byState.size(); ++state) {
    if (byState[state].empty()) continue;
    sentence += (sentence.empty() ? "" : "; ") + std::string(names[state]) + " " + bandsText(byState[state]);
  }
  // Each band lands in one of the three lists, so the sentence has a first character, and all
  // three names begin with a lower-case letter: the shift makes "most" into "Most".
  sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
  return sentence + ".";
}

std::string hourOnBothClocks(int utcHour, const zone::LocalTime& local) {
  std::string text = std::to_string(utcHour) + " UTC, " + std::to_string(local.hour);
  // A full hour shows no minutes; below ten a zero is put in front, so 5 gives ":05" and 30 gives
  // ":30".
  if (local.minute != 0) text += (local.minute < 10 ? ":0" : ":") + std::to_string(local.minute);
  return text + " " + local.abbreviation;
}

void appendCaseWords(std::string& out, const tables::BandTableCase& table, const LocalDay& local) {
  out += "Path: " + table.path + ".\n";
  out += "Date and activity: " + table.caseText + ".\n";
  out += "Local time: " + table.zoneName + ".\n";
  out += wayText("Short path", table.geometry.shortPath) + "\n";
  out += wayText("Long path", table.geometry.longPath) + "\n";
  out += "Sun at home: " + tables::sunSentence(table.sun[0]) + ".\n";
  out += "Sun at the far end: " + tables::sunSentence(table.sun[1]) + ".\n";
  // The 0.85 is wording only: bandOpening decides the states, so a change of its limit must be
  // carried into this text and into planWordsHead.
  out += "Each hour gives the short path's MUF; a band opens on most days at or below 0.85 of the MUF, "
         "on some days above that up to the MUF.\n";
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto index = static_cast<std::size_t>(hour);
    out += hourOnBothClocks(hour, local.hours[index]) + ": MUF " + mufWords(table.muf[index]) + " MHz. " +
           bandStatesSentence(table.muf[index]);
    const bool home = table.greyLine[0][index];
    const bool far = table.greyLine[1][index];
    if (home || far) out += home && far ? " Grey line at both ends." : home ? " Grey line at home." : " Grey line at the far end.";
    out += "\n";
  }
}

namespace {

// The local hour as the clock shows it: "6", "5:30".
std::string localHour(const zone::LocalTime& local) {
  std::string text = std::to_string(local.hour);
  if (local.minute != 0) text += (local.minute < 10 ? ":0" : ":") + std::to_string(local.minute);
  return text;
}

// When the band opens on most days and when on some days only.
struct BandHours {
  std::array<bool, hoursPerDay> mostDays{};
  std::array<bool, hoursPerDay> someDays{};
  bool operator==(const BandHours&) const = default;
  // An hour is set in at most one of the two arrays and a closed hour in neither, so a band that
  // never opens equals the default value.
  bool never() const { return *this == BandHours{}; }
};

BandHours bandHours(const HourlyMuf& muf, int band) {
  BandHours hours;
  for (std::size_t hour = 0; hour < muf.size(); ++hour) {
    const BandOpening opening = bandOpening(muf[hour], band);
    hours.mostDays[hour] = opening == BandOpening::mostDays;
    hours.someDays[hour] = opening == BandOpening::someDays;
  }
  return hours;
}

std::string bandHoursText(const BandHours& hours, const LocalDay& local) {
  std::string text;
  // As no hour is in both arrays, a band open on most days all day long has no second part: "most
  // days every hour".
  if (const std::string most = hoursText(hours.mostDays, local); !most.empty()) text = "most days " + most;
  if (const std::string some = hoursText(hours.someDays, local); !some.empty()) {
    text += (text.empty() ? "" : ", ") + std::string("some days ") + some;
  }
  return text;
}

}  // namespace

std::string hoursText(const std::array<bool, hoursPerDay>& hours, const LocalDay& local) {
  // This has to come before the search: with all hours open none follows a closed one, no run
  // would start, and the text would be empty as if there were none.
  if (std::all_of(hours.begin(), hours.end(), [](bool open) { return open; })) return "every hour";
  // Runs start at an hour whose hour before (over midnight) is not in them.
  std::string text;
  for (int start = 0; start < hoursPerDay; ++start) {
    const auto at = [&](int hour) { return hours[static_cast<std::size_t>((hour + hoursPerDay) % hoursPerDay)]; };
    if (!at(start) || at(start - 1)) continue;
    // The end may run past midnight. With 22, 23, 0 and 1 open, hour 0 starts no run because 23 is
    // open; the run from 22 ends at 25, which is printed as 1. The closed hour before the start
    // stops the loop.
    int end = start;
    while (at(end + 1)) ++end;
    const auto& first = local.hours[static_cast<std::size_t>(start)];
    const auto& last = local.hours[static_cast<std::size_t>(end % hoursPerDay)];
    text += text.empty() ? "" : " and ";
    if (end == start) {
      text += std::to_string(start) + " UTC (" + localHour(first) + " " + first.abbreviation + ")";
    } else {
      text += std::to_string(start) + " to " + std::to_string(end % hoursPerDay) + " UTC (" + localHour(first) +
              " to " + localHour(last) + " " + last.abbreviation + ")";
    }
  }
  return text;
}

std::string planWordsHead(const std::string& from, const std::string& caseText, const std::string& zoneName,
                          std::optional<int> band) {
  std::string out = "Plan from " + from + ".\n";
  out += "Date and activity: " + caseText + ".\n";
  out += "Local time: " + zoneName + ".\n";
  out += "Each destination's line gives, ";
  out += band ? "for " + bandWording(*band) + "," : std::string("band by band,");
  out += " the UTC hours it opens on most days (at or below 0.85 of the MUF) and on some days "
         "(above that up to the MUF), the local hours after them.\n";
  return out;
}

std::string planWordsLine(const tables::PlanRow& row, const LocalDay& local, std::optional<int> band) {
  std::string line = row.name + ":";
  if (row.sameLocation) return line + " the station itself, no figures.\n";
  const int first = band.value_or(0);
  const int last = band ? *band : bandCount - 1;
  std::vector<int> closed;
  std::string parts;
  // Each turn handles one closed band or one group. If bands 0 to 2 share their hours, end reaches
  // 2, they are named together and the next turn starts at 3. With a single band asked for, first
  // equals last and there is one turn.
  for (int b = first; b <= last;) {
    const BandHours hours = bandHours(row.muf, b);
    if (hours.never()) {
      closed.push_back(b);
      ++b;
      continue;
    }
    // The neighbouring bands that open at the very same hours.
    int end = b;
    while (end + 1 <= last && bandHours(row.muf, end + 1) == hours) ++end;
    std::vector<int> together;
    for (int i = b; i <= end; ++i) together.push_back(i);
    parts += (parts.empty() ? " " : "; ") + bandsText(together) + " " + bandHoursText(hours, local);
    b = end + 1;
  }
  if (!closed.empty()) {
    // Bands that never open lie above those that do: one run.
    parts += (parts.empty() ? " " : "; ") + std::string("closed ") + bandsText(closed);
  }
  return line + parts + ".\n";
}

}  // namespace quorvex::outputs
