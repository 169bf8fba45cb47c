/*
 * Lays the kept feeds out as console text. showSky takes them one by one, giving the latest values
 * with their age or a line on why there are none, then the stations and the sources;
 * storedFeedLine sums up a single feed. Ages are counted from the `now` passed in, not from a
 * clock. Where the last record is taken as the newest, this rests on the readers' time order and
 * on their refusing an empty feed.
 */
#include "sky/show.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/escaped_text.h"
#include "solar/show.h"
#include "solar/table.h"

namespace quorvex::sky {

namespace {

using namespace std::chrono;

// "2026-07-15 09:00 UTC".
std::string whenText(Instant time) {
  // Cuts at fixed places of "2026-07-15T12:00:00Z": 10 characters of date, then 5 from index 11.
  // Seconds are dropped, not rounded.
  const std::string iso = isoTime(time);
  return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

std::string ageText(Instant time, Instant now) {
  // A time ahead of `now`, which clockAllowance lets through, counts as no age instead of a
  // negative one.
  return solar::ageText(time < now ? duration_cast<seconds>(now - time) : seconds{0});
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}


// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é", the bytes C3 A9, is
// one.
std::size_t charactersOf(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

// Outside text escaped, in at most `width` columns: when longer, as many
// of its characters as fit whole (an escape is never split) and a "~".
// Text padded to `width` characters.
std::string padded(std::string text, std::size_t width) {
  const std::size_t characters = charactersOf(text);
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

std::string cut(std::string_view text, std::size_t width) {
  // Each character shows as one or more: width + 1 of them fit only when
  // the text is no longer.
  std::string whole = escapedForMessage(text, width + 1, "");
  if (charactersOf(whole) <= width) return whole;
  std::string fits;
  // Every try escapes again from the start with one character more, so the text ends on a whole
  // escape; width - 1 leaves room for the "~". With width 6, "ABCDEFG" stops at "ABCDE" and gives
  // "ABCDE~". If the first character's escape is already too long, only "~" is left.
  for (std::size_t count = 1; count <= width; ++count) {
    std::string more = escapedForMessage(text, count, "");
    if (charactersOf(more) > width - 1) break;
    fits = std::move(more);
  }
  return fits + "~";
}

// A value's line: its name, the value, when and how long ago.
std::string valueLine(const std::string& name, const std::string& value, Instant time, Instant now) {
  return "  " + padded(name, 26) + padded(value, 7) + whenText(time) + "  " + ageText(time, now) + "\n";
}

std::string missing(const KeptCopy& copy) {
  return copy.damage.empty() ? "not fetched yet" : "its kept copy cannot be read";
}

std::string position(double latitude, double eastLongitude) {
  // The sign moves into the letter: -33.9, 151.2 gives "33.9S 151.2E". The longest, such as "90.0S
  // 180.0W", has 12 characters and leaves one space in its column of 13.
  return fixed(std::fabs(latitude), 1) + (latitude < 0 ? "S" : "N") + " " +
         fixed(std::fabs(eastLongitude), 1) + (eastLongitude < 0 ? "W" : "E");
}

std::string frequency(const std::optional<double>& mhz) { return mhz ? fixed(*mhz, 2) : "-"; }

// A row a station, each within 78 columns: its code and name escaped and
// cut short, as everything the service sends is before it is shown.
std::string stationsTable(const std::vector<IonosondeReading>& stations, Instant now) {
  char line[200];
  std::snprintf(line, sizeof line, "  %-6s %-18s %-12s %5s %9s %5s  %s\n", "Code", "Station", "Position",
                "foF2", "MUF(3000)", "Conf.", "Measured");
  std::string out = line;
  for (const IonosondeReading& station : stations) {
    const std::string confidence =
        station.confidence == unknownConfidence ? "?" : std::to_string(station.confidence);
    std::snprintf(line, sizeof line, "%5s %9s %5s  ", frequency(station.criticalFrequency).c_str(),
                  frequency(station.muf3000).c_str(), confidence.c_str());
    // padded counts characters where printf's %-18s counts bytes, so a name with accents keeps the
    // columns aligned. Each cut is one less than its padding, which leaves a space between
    // columns.
    out += "  " + padded(cut(station.code, 6), 7) +
           padded(cut(station.name, 18), 19) +
           padded(position(station.latitude, station.eastLongitude), 13) + line +
           ageText(station.time, now) + "\n";
  }
  return out;
}

}  // namespace

const KpReading* highestKpWithin(const std::vector<KpReading>& readings, Instant now, hours window) {
  const KpReading* highest = nullptr;
  for (const KpReading& reading : readings) {
    // A reading stands for the whole interval from its time, so one that began before the window
    // still counts if it ends inside it. With three-hour intervals, a 12-hour window and `now` at
    // 13:00, the reading of 00:00 ends at 03:00, after 01:00, and counts; that of 21:00 ends at
    // 00:00 and does not.
    if (reading.time + kpInterval <= now - window || reading.time > now + clockAllowance) continue;
    // With >=, the later of equal readings wins when they come in time order.
    if (!highest || reading.thirds >= highest->thirds) highest = &reading;
  }
  return highest;
}

// Needs values that came through checkFeed or readKeptFeed: back() and front() below must not meet
// an empty list.
std::string storedFeedLine(const KeptFeed& kept) {
  const auto count = [](std::size_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
  };
  std::string what;
  if (const auto* kp = std::get_if<std::vector<KpReading>>(&kept.values)) {
    what = fixed(kp->back().kp(), 2) + " at " + whenText(kp->back().time) + " (" +
           count(kp->size(), "reading") + ")";
  } else if (const auto* flux = std::get_if<std::vector<FluxReading>>(&kept.values)) {
    what = fixed(flux->back().flux, 1) + " at " + whenText(flux->back().time) + " (" +
           count(flux->size(), "noon value") + ")";
  } else if (const auto* sunspots = std::get_if<EffectiveSunspots>(&kept.values)) {
    const SunspotReading& day = sunspots->last24Hours.back();
    what = fixed(day.sunspotNumber, 1) + " at " + whenText(day.time) + " (" +
           count(sunspots->last24Hours.size(), "value") + ", 24 h)";
  } else {
    const auto& stations = std::get<std::vector<IonosondeReading>>(kept.values);
    Instant latest = stations.front().time;
    for (const IonosondeReading& station : stations) latest = std::max(latest, station.time);
    what = count(stations.size(), "station") + ", the latest at " + whenText(latest);
  }
  return "  " + padded(std::string(feedTitle(kept.feed)), 26) + what + "\n";
}

std::string showSky(const TodaysSky& sky, Instant now) {
  std::string out = "Today's sky at " + whenText(now) + ":\n";
  if (const auto* kp = sky.kp()) {
    const KpReading& latest = kp->back();
    out += valueLine("Planetary K index", fixed(latest.kp(), 2), latest.time, now);
    // Null when the copy is old: the latest value above is then still shown, with its age.
    if (const KpReading* highest = highestKpWithin(*kp, now)) {
      out += valueLine("  highest in 12 hours", fixed(highest->kp(), 2), highest->time, now);
    } else {
      out += "    none in the last 12 hours\n";
    }
  } else {
    out += "  " + padded("Planetary K index", 26) + missing(sky[Feed::kp]) + "\n";
  }
  if (const auto* flux = sky.flux()) {
    out += valueLine("10.7 cm flux at noon", fixed(flux->back().flux, 1), flux->back().time, now);
  } else {
    out += "  " + padded("10.7 cm flux at noon", 26) + missing(sky[Feed::flux]) + "\n";
  }
  if (const auto* sunspots = sky.effectiveSunspots()) {
    const SunspotReading& day = sunspots->last24Hours.back();
    out += valueLine("Effective sunspots, 24 h", fixed(day.sunspotNumber, 1), day.time, now);
    if (!sunspots->last6Hours.empty()) {
      const SunspotReading& hours = sunspots->last6Hours.back();
      out += valueLine("Effective sunspots, 6 h", fixed(hours.sunspotNumber, 1), hours.time, now);
    } else {
      out += "  " + padded("Effective sunspots, 6 h", 26) + "none fitted\n";
    }
  } else {
    out += "  " + padded("Effective sunspots", 26) + missing(sky[Feed::effectiveSunspots]) + "\n";
  }
  if (const auto* stations = sky.ionosondes()) {
    out += "\nIonosondes, each station's latest measurement (" + std::to_string(stations->size()) +
           (stations->size() == 1 ? " station" : " stations") + "):\n";
    // Sorted as a copy, since the sky is const; stations of one name keep the order served.
    std::vector<IonosondeReading> byName = *stations;
    std::stable_sort(byName.begin(), byName.end(),
                     [](const IonosondeReading& a, const IonosondeReading& b) { return a.name < b.name; });
    out += stationsTable(byName, now);
  } else {
    out += "  " + padded("Ionosondes", 26) + missing(sky[Feed::ionosondes]) + "\n";
  }

  out += "\nSources:\n";
  bool anyGiro = false;
  bool anyNoaa = false;
  // The flags note which network's feeds are in use, so that its notice is printed only then. A
  // damaged copy has no feed and is not listed.
  for (const Feed feed : allFeeds) {
    const std::optional<KeptFeed>& kept = sky[feed].feed;
    if (!kept) continue;
    (isGiroFeed(feed) ? anyGiro : anyNoaa) = true;
    out += "  " + padded(std::string(feedTitle(feed)), 26) + "fetched " + whenText(kept->fetched) + " (" +
           ageText(kept->fetched, now) + ")\n    from " + escapedForMessage(kept->url, 200) + "\n";
  }
  if (!anyGiro && !anyNoaa) out += "  none kept yet: run 'quorvex solar update'\n";
  if (anyNoaa) out += noaaNotice;
  if (anyGiro) out += giroNotice;
  return out;
}

// Gives code outside this file the same time format, as whenText is local to it.
std::string minuteText(Instant time) { return whenText(time); }

}  // namespace quorvex::sky
