/*
 * Converts between the two downloaded files, the one kept file and the table in memory. A download
 * and a kept file pass through the same parsing, record checks and merge, so the kept file holds
 * the source records rather than the merged table, which is made anew on each read. Any fault is
 * thrown as a SolarError before a result is returned. Times are kept in whole seconds, in the one
 * form that isoTime writes and parseIsoTime accepts.
 */
#include "solar/stored_table.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace quorvex::solar {

namespace {

using nlohmann::json;
using namespace std::chrono;

// Written into each kept file and compared on reading: raising it makes files already kept
// unreadable.
constexpr int formatVersion = 1;
constexpr std::string_view versionKey = "quorvex-solar-table";

// The kept file's own keys and its records' fields.
bool isStoredKey(std::string_view name) {
  // The parser asks this about keys at every depth, so the record fields must be listed beside the
  // file's own keys. A key left out would vanish in parsing and then be reported as missing.
  return name == versionKey || name == "fetched" || name == "url" || name == predictedFileName ||
         name == observedFileName || isPredictedField(name) || isObservedField(name);
}

// One record a line, so that the kept file can be read and compared.
void appendRecords(std::string& out, std::string_view name, const json& records) {
  out += ",\n \"" + std::string(name) + "\": [";
  for (std::size_t i = 0; i < records.size(); ++i) {
    out += i ? ",\n  " : "\n  ";
    out += records[i].dump();
  }
  out += "]";
}

}  // namespace

std::string isoTime(TimePoint time) {
  const auto seconds = floor<std::chrono::seconds>(time);
  // floor, unlike a cast, also rounds down before 1970, so the time of day left over is never
  // negative.
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss clock{seconds - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

std::optional<TimePoint> parseIsoTime(std::string_view text) {
  // Exactly "YYYY-MM-DDTHH:MM:SSZ".
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for a digit and anything else for itself. Passing this lets
    // number() below convert characters without checking them.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                            day{static_cast<unsigned>(number(8, 2))}};
  const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
  // The shape lets through dates that do not exist, such as 2023-02-30, which ok() refuses. A leap
  // second written as 60 is refused too.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

CheckedDownload checkDownload(std::string_view predictedText, std::string_view observedText,
                              TimePoint fetched, std::string url) {
  const json predicted = parseJson(predictedText, predictedFileName, isPredictedField);
  const json observed = parseJson(observedText, observedFileName, isObservedField);
  CheckedDownload result;
  StoredTable& stored = result.stored;
  stored.predicted = readPredicted(predicted, predictedFileName);
  stored.observed = readObserved(observed, observedFileName);
  stored.table = mergeTable(stored.predicted, stored.observed);
  // Cut to whole seconds because the file holds no finer time; the table returned here then has
  // the same time as one read back from the file.
  stored.fetched = floor<seconds>(fetched);
  stored.url = std::move(url);
  std::string& out = result.fileText;
  // The address goes through dump so that quotes and backslashes in it are escaped; the other
  // values here need no escaping.
  out = "{\"" + std::string(versionKey) + "\": " + std::to_string(formatVersion) + ",\n \"fetched\": \"" +
        isoTime(stored.fetched) + "\",\n \"url\": " + json(stored.url).dump();
  // The parsed records are written, already without the dropped fields, and a value not known
  // stays -1, so that reading the file repeats the same checks.
  appendRecords(out, predictedFileName, predicted);
  appendRecords(out, observedFileName, observed);
  out += "}\n";
  return result;
}

StoredTable readStoredTable(std::string_view fileText, std::string_view where) {
  const json file = parseJson(fileText, where, isStoredKey);
  // It always throws, so each iterator and the time may be used freely once their check has
  // passed.
  const auto fail = [&](const std::string& what) { throw SolarError{std::string(where) + ": " + what}; };
  if (!file.is_object()) fail("not a solar table");
  const auto version = file.find(versionKey);
  // A version of another type, such as the text "1", compares unequal and is refused as well.
  if (version == file.end() || *version != formatVersion) fail("not a solar table of this program");
  const auto fetched = file.find("fetched");
  const auto url = file.find("url");
  const auto predicted = file.find(predictedFileName);
  const auto observed = file.find(observedFileName);
  std::optional<TimePoint> time;
  if (fetched != file.end() && fetched->is_string()) time = parseIsoTime(fetched->get<std::string>());
  if (!time) fail("\"fetched\" is missing or not a time");
  if (url == file.end() || !url->is_string()) fail("\"url\" is missing or not a text");
  if (predicted == file.end()) fail(std::string(predictedFileName) + " is missing");
  if (observed == file.end()) fail(std::string(observedFileName) + " is missing");

  StoredTable stored;
  // Both names go into the message, so a fault tells which kept file and which of its two lists
  // holds the bad record.
  stored.predicted = readPredicted(*predicted, std::string(where) + ": " + std::string(predictedFileName));
  stored.observed = readObserved(*observed, std::string(where) + ": " + std::string(observedFileName));
  stored.table = mergeTable(stored.predicted, stored.observed);
  stored.fetched = *time;
  stored.url = url->get<std::string>();
  return stored;
}

std::chrono::seconds ageOf(const StoredTable& stored, TimePoint now) {
  const auto age = floor<seconds>(now - stored.fetched);
  // A fetch time ahead of now, as after the clock is set back, counts as age zero.
  return age < seconds{0} ? seconds{0} : age;
}

}  // namespace quorvex::solar
