/*
 * Turns the text of four JSON feeds into checked readings, and gives each feed its title, word and
 * path. A feed's text goes through parseBody, which bounds the nesting before the JSON library
 * builds anything, and then to the read function for that feed. The read functions walk the
 * records with a RecordReader, which puts the record's place in front of its faults. A fault
 * throws SkyError and ends the whole read, so no partial list comes back.
 */
#include "sky/feeds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "solar/json_words.h"
#include "solar/table.h"

namespace quorvex::sky {

namespace {

using nlohmann::json;
using namespace std::chrono;

std::string shown(const json& value) { return solar::shownJson(value); }
std::string_view typeName(const json& value) { return solar::jsonTypeName(value); }

std::string range(double lowest, double highest) {
  return solar::numberText(lowest) + " to " + solar::numberText(highest);
}

// Refuses a text that nests deeper than deepestNesting before the parser
// builds anything of it.
void checkNesting(std::string_view text) {
  // A stray closing bracket takes the depth below zero; that is left for the parser to refuse.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets after it are
      // not counted as nesting.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counted before it is compared: exactly deepestNesting levels pass, one more is refused.
      if (++depth > deepestNesting) {
        throw SkyError{"nests deeper than " + std::to_string(deepestNesting) + " levels"};
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

// Reads the fields of one record, naming it in every fault.
class RecordReader {
 public:
  // Only a reference to the record is kept, so the JSON document must outlive the reader.
  RecordReader(std::string where, const json& record) : where_(std::move(where)), record_(record) {}

  [[noreturn]] void fail(const std::string& what) const { throw SkyError{where_ + ": " + what}; }

  // Called before the fields are read: on a value that is no object, find gives end(), and the
  // fault would wrongly speak of a missing field.
  void mustBeObject() const {
    if (!record_.is_object()) fail("is " + std::string(typeName(record_)) + ", not a record");
  }

  // A field that is there but null is returned like any other; only an absent one is a fault here.
  // The reference points into the record.
  const json& field(const char* name) const {
    const auto found = record_.find(name);
    if (found == record_.end()) fail("\"" + std::string(name) + "\" is missing");
    return *found;
  }

  // Takes the value itself, for rows whose values are found by column; the overload below looks
  // the field up by name first.
  Instant time(const json& value, const char* name, Instant now) const {
    const std::optional<Instant> time =
        value.is_string() ? parseFeedTime(value.get_ref<const std::string&>()) : std::nullopt;
    if (!time) {
      fail("\"" + std::string(name) + "\" is " + shown(value) + ", not a time YYYY-MM-DDTHH:MM:SS");
    }
    // Times ahead of now by up to and including clockAllowance are accepted, so small differences
    // between clocks do not refuse a feed.
    if (*time > now + clockAllowance) {
      fail("\"" + std::string(name) + "\" is " + shown(value) + ", after the time now, " + isoTime(now));
    }
    return *time;
  }

  Instant time(const char* name, Instant now) const { return time(field(name), name, now); }

  // A number; a number written as a text too when `textToo`.
  double number(const json& value, const char* name, bool textToo) const {
    if (value.is_number()) return value.get<double>();
    if (textToo && value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      double number = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      // from_chars stops at the first character it cannot use, so the end is checked too: "2.33"
      // is taken, "2.33 " and "+2" are not. It also reads "inf" and "nan", which isfinite keeps
      // out.
      if (error == std::errc() && end == text.data() + text.size() && std::isfinite(number)) {
        return number;
      }
    }
    fail("\"" + std::string(name) + "\" is " + shown(value) + ", not a number");
  }

  double inRange(const json& value, const char* name, bool textToo, double lowest, double highest) const {
    const double n = number(value, name, textToo);
    // Both bounds are inside the range. Written as a negation so that a NaN, for which every
    // comparison is false, would be refused.
    if (!(n >= lowest && n <= highest)) {
      fail("\"" + std::string(name) + "\" is " + shown(value) + ", outside " + range(lowest, highest));
    }
    return n;
  }

  double inRange(const char* name, bool textToo, double lowest, double highest) const {
    return inRange(field(name), name, textToo, lowest, highest);
  }

  // A value the record may give as null (not measured).
  std::optional<double> inRangeOrNull(const char* name, double lowest, double highest) const {
    const json& value = field(name);
    if (value.is_null()) return std::nullopt;
    return inRange(value, name, false, lowest, highest);
  }

  std::string text(const json& value, const char* name) const {
    if (!value.is_string()) fail("\"" + std::string(name) + "\" is " + shown(value) + ", not a text");
    return value.get<std::string>();
  }

 private:
  std::string where_;
  const json& record_;
};

// Records count from 1. In a feed with a header row the header is record 1, so its first reading
// is record 2.
std::string recordName(std::size_t index) { return "record " + std::to_string(index + 1); }

// Hands back the same body once it is known to be a list with at least one element, which lets
// readKp call front() on it.
const json& listOf(const json& body, const char* what) {
  if (!body.is_array()) {
    throw SkyError{"is " + std::string(typeName(body)) + ", not a list of " + what};
  }
  if (body.empty()) throw SkyError{std::string("holds no ") + what};
  return body;
}

// Readings in time order, one at each time.
template <typename Reading>
void putInTimeOrder(std::vector<Reading>& readings, const char* what) {
  // Once sorted, equal times lie next to each other, so comparing neighbours finds every
  // duplicate. parseFeedTime drops fractions of a second, so 12:00:00.2 and 12:00:00.7 count as
  // the same time.
  std::stable_sort(readings.begin(), readings.end(),
                   [](const Reading& a, const Reading& b) { return a.time < b.time; });
  for (std::size_t i = 1; i < readings.size(); ++i) {
    if (readings[i].time == readings[i - 1].time) {
      throw SkyError{std::string("two ") + what + " at " + isoTime(readings[i].time)};
    }
  }
}

// Kp in thirds: within a fiftieth of a third, as the services round them
// (2.33, 2.67).
int kpThirds(const RecordReader& reader, const json& value) {
  // The range is checked before rounding, so the result lies from 0 to highestKpThirds.
  const double kp = reader.inRange(value, "Kp", true, 0, highestKpThirds / 3.0);
  const double thirds = std::round(kp * 3);
  // 2.33 gives 6.99, which is 0.01 from 7 and becomes 7 thirds; 2.5 gives 7.5, half a third from
  // any whole number, and is refused.
  if (std::fabs(kp * 3 - thirds) > 0.05) {
    reader.fail("\"Kp\" is " + shown(value) + ", not a whole number of thirds");
  }
  return static_cast<int>(thirds);
}

// The column of `name` in the header row; nothing when it has none.
std::size_t columnOf(const json& header, const char* name) {
  // The loop goes through the whole header instead of stopping at the first match, so that a name
  // used twice and a column that is not a text are both found.
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (!header[i].is_string()) {
      throw SkyError{"record 1 (the header): column " + std::to_string(i + 1) + " is " +
                     shown(header[i]) + ", not a name"};
    }
    if (header[i] != name) continue;
    if (found) throw SkyError{"record 1 (the header): \"" + std::string(name) + "\" names two columns"};
    found = i;
  }
  if (!found) throw SkyError{"record 1 (the header): no column \"" + std::string(name) + "\""};
  return *found;
}

}  // namespace

json parseBody(std::string_view text) {
  // Must come before json::parse, since the limit is there to keep the library from building a
  // deeply nested document.
  checkNesting(text);
  try {
    return json::parse(text);
  } catch (const json::exception& error) {
    // Without the library's "[json.exception.parse_error.101] " tag.
    std::string reason = error.what();
    const std::size_t tag = reason.find("] ");
    // The tag is cut only when the message starts with it. The handler takes every
    // json::exception, not only parse errors: a number too large for a double, such as 1e999, is
    // reported as out of range.
    if (reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) reason.erase(0, tag + 2);
    throw SkyError{"not JSON: " + reason};
  }
}

std::string_view feedTitle(Feed feed) {
  switch (feed) {
    case Feed::kp: return "planetary K index";
    case Feed::flux: return "10.7 cm flux";
    case Feed::effectiveSunspots: return "effective sunspot number";
    case Feed::ionosondes: return "ionosondes";
  }
  // The switch has no default, so that a compiler can warn about a Feed without a case; the empty
  // text is for a value no case matches.
  return "";
}

std::string_view feedWord(Feed feed) {
  switch (feed) {
    case Feed::kp: return "kp";
    case Feed::flux: return "flux";
    case Feed::effectiveSunspots: return "essn";
    case Feed::ionosondes: return "ionosondes";
  }
  return "";
}

std::string_view feedPath(Feed feed) {
  switch (feed) {
    case Feed::kp: return "/products/noaa-planetary-k-index.json";
    case Feed::flux: return "/json/f107_cm_flux.json";
    case Feed::effectiveSunspots: return "/api/essn.json?days=1";
    case Feed::ionosondes: return "/api/stations.json?maxage=3600";
  }
  return "";
}

bool isGiroFeed(Feed feed) { return feed == Feed::effectiveSunspots || feed == Feed::ionosondes; }

// Reads by fixed positions: date, "T" or a blank, hours and minutes, then optional seconds,
// fraction and zone. The result is UTC, also when no zone is given; an offset other than +00:00 is
// refused, not converted.
std::optional<Instant> parseFeedTime(std::string_view text) {
  // Gives nothing when the digits would run past the end or another character is among them, so
  // signs and blanks are refused. At most four digits are asked for, which an int always holds.
  const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  // The length is tested first, because the positions after it are read without a check of their
  // own.
  if (text.size() < 16 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':') {
    return std::nullopt;
  }
  const auto y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2), mi = digits(14, 2);
  std::optional<int> s = 0;
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    s = digits(at + 1, 2);
    at += 3;
    if (at < text.size() && text[at] == '.') {
      // Up to nine digits of a fraction are passed over and dropped. A tenth stays behind as part
      // of the zone and so refuses the text, as does a point without digits.
      const std::size_t first = ++at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 9) ++at;
      if (at == first) return std::nullopt;
    }
  }
  // With seconds cut short, as in "12:30:4", at has moved past the end, where substr would throw;
  // std::min keeps it at the end, and the missing seconds are refused below.
  const std::string_view zone = text.substr(std::min(at, text.size()));
  if (!(zone.empty() || zone == "Z" || zone == "+00:00")) return std::nullopt;
  // The optionals are tested before they are dereferenced. A leap second written as 60 is refused.
  if (!y || !mo || !d || !h || !mi || !s || *y == 0 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // Catches what two digits alone allow: month 13, day 0, or 29 February in a common year.
  if (!date.ok()) return std::nullopt;
  return sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
}

std::string isoTime(Instant time) {
  // floor, unlike a cast that rounds toward zero, gives the right day for times before 1970 too,
  // so the time of day left over is never negative.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

std::vector<KpReading> readKp(const json& body, Instant now) {
  const json& records = listOf(body, "readings");
  std::vector<KpReading> readings;
  // The first record decides the form of the whole feed: a list means a header with rows, anything
  // else means one object per reading. Forms are not mixed; a record of the other kind is a fault.
  if (records.front().is_array()) {
    // A header, then a row of the same columns per reading.
    const json& header = records.front();
    const std::size_t timeColumn = columnOf(header, "time_tag");
    const std::size_t kpColumn = columnOf(header, "Kp");
    // listOf refused only an empty list; a header alone passes it and is caught here.
    if (records.size() == 1) throw SkyError{"holds no readings, only the header"};
    for (std::size_t i = 1; i < records.size(); ++i) {
      const RecordReader reader(recordName(i), records[i]);
      const json& row = records[i];
      if (!row.is_array()) reader.fail("is " + std::string(typeName(row)) + ", not a row as the header's");
      // The column numbers come from the header, and indexing a const JSON array past its end is
      // undefined, so the lengths must agree before row[...] is used.
      if (row.size() != header.size()) {
        reader.fail("has " + std::to_string(row.size()) + " columns, the header " +
                    std::to_string(header.size()));
      }
      readings.push_back({reader.time(row[timeColumn], "time_tag", now), kpThirds(reader, row[kpColumn])});
    }
  } else {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const RecordReader reader(recordName(i), records[i]);
      reader.mustBeObject();
      readings.push_back({reader.time("time_tag", now), kpThirds(reader, reader.field("Kp"))});
    }
  }
  putInTimeOrder(readings, "readings");
  return readings;
}

std::vector<FluxReading> readFlux(const json& body, Instant now) {
  const json& records = listOf(body, "reports");
  std::vector<FluxReading> noons;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordReader reader(recordName(i), records[i]);
    reader.mustBeObject();
    // Reports of other schedules are passed over before their time or flux is looked at, so a
    // fault in those fields does not refuse the feed. The schedule itself must be there as a text
    // in each record.
    if (reader.text(reader.field("reporting_schedule"), "reporting_schedule") != "Noon") continue;
    // Checked before the frequency, so a noon report of another frequency still needs a valid
    // time. The flux is checked only for the reports that are kept.
    const Instant time = reader.time("time_tag", now);
    // The feed is of 2800 MHz (10.7 cm) alone; any other is not the flux.
    if (reader.number(reader.field("frequency"), "frequency", false) != 2800) continue;
    noons.push_back({time, reader.inRange("flux", false, lowestFlux, highestFlux)});
  }
  // The list had records, but none passed both filters; callers thus never get an empty result.
  if (noons.empty()) throw SkyError{"holds no noon report of 2800 MHz"};
  putInTimeOrder(noons, "noon reports");
  return noons;
}

EffectiveSunspots readEffectiveSunspots(const json& body, Instant now) {
  if (!body.is_object()) {
    throw SkyError{"is " + std::string(typeName(body)) + ", not a record of \"24h\" and \"6h\""};
  }
  // Reads one of the two lists, its name set in front of the record's number, so a fault reads
  // like: "6h" record 3: "ssn" is missing.
  const auto window = [&](const char* name) {
    const auto found = body.find(name);
    if (found == body.end()) throw SkyError{"\"" + std::string(name) + "\" is missing"};
    if (!found->is_array()) {
      throw SkyError{"\"" + std::string(name) + "\" is " + std::string(typeName(*found)) + ", not a list"};
    }
    std::vector<SunspotReading> readings;
    for (std::size_t i = 0; i < found->size(); ++i) {
      const RecordReader reader("\"" + std::string(name) + "\" " + recordName(i), (*found)[i]);
      reader.mustBeObject();
      readings.push_back({reader.time("time", now),
                          reader.inRange("ssn", false, lowestSunspotNumber, highestSunspotNumber)});
    }
    putInTimeOrder(readings, (std::string("\"") + name + "\" values").c_str());
    return readings;
  };
  // Braced initializers run from left to right, so a fault in "24h" is reported before one in
  // "6h".
  EffectiveSunspots result{window("24h"), window("6h")};
  // Only the longer window must hold a value: "6h" has to be there as a list but may be empty.
  if (result.last24Hours.empty()) throw SkyError{"\"24h\" holds no value"};
  return result;
}

std::vector<IonosondeReading> readIonosondes(const json& body, Instant now) {
  const json& records = listOf(body, "stations");
  std::vector<IonosondeReading> stations;
  stations.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordReader reader(recordName(i), records[i]);
    reader.mustBeObject();
    IonosondeReading reading;
    reading.time = reader.time("time", now);
    const json& confidence = reader.field("cs");
    const double score = reader.number(confidence, "cs", false);
    // unknownConfidence lies outside the accepted range and is let through by name. It must be
    // compared before the rounding below, or a fraction just above it would pass as unknown.
    if (score != unknownConfidence && !(score >= lowestConfidence && score <= highestConfidence)) {
      reader.fail("\"cs\" is " + shown(confidence) + ", outside " +
                  range(lowestConfidence, highestConfidence) + " (or -1, not known)");
    }
    reading.confidence = static_cast<int>(std::floor(score));
    // Null leaves the frequency empty and keeps the station; a value out of range refuses the
    // whole feed.
    reading.criticalFrequency = reader.inRangeOrNull("fof2", lowestFrequency, highestFrequency);
    reading.muf3000 = reader.inRangeOrNull("mufd", lowestFrequency, highestFrequency);
    // A second reader for the nested object, so that its faults name both the record and "station"
    // inside it.
    const RecordReader station(recordName(i) + " \"station\"", reader.field("station"));
    station.mustBeObject();
    reading.name = station.text(station.field("name"), "name");
    reading.code = station.text(station.field("code"), "code");
    // Coordinates may come as numbers or as numbers written in text, hence the true; confidence
    // and frequencies must be plain numbers.
    reading.latitude = station.inRange("latitude", true, -90, 90);
    const double longitude = station.inRange("longitude", true, -180, 360);
    // Both ways of counting longitude are accepted and brought to one: 285 becomes -75 and 360
    // becomes 0, while 180 and -180 stay as they are.
    reading.eastLongitude = longitude > 180 ? longitude - 360 : longitude;
    stations.push_back(std::move(reading));
  }
  // Stations stay in the feed's order and are not checked for duplicates, unlike the readings of
  // the other feeds, since several stations may share a time.
  return stations;
}

std::vector<KpReading> parseKpFeed(std::string_view text, Instant now) {
  // The parsed document is a temporary that lives until readKp has returned; the readings hold
  // values of their own, so nothing refers to it afterwards. The other three parse functions work
  // the same way.
  return readKp(parseBody(text), now);
}

std::vector<FluxReading> parseFluxFeed(std::string_view text, Instant now) {
  return readFlux(parseBody(text), now);
}

EffectiveSunspots parseEffectiveSunspotsFeed(std::string_view text, Instant now) {
  return readEffectiveSunspots(parseBody(text), now);
}

std::vector<IonosondeReading> parseIonosondesFeed(std::string_view text, Instant now) {
  return readIonosondes(parseBody(text), now);
}

}  // namespace quorvex::sky
