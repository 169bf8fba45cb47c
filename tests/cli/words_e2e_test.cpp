// `--format words` read back: every sentence of predict's and plan's words
// parsed into figures and band states, and compared with the same case's
// JSON, through the real program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bands/amateur_bands.h"
#include "dxcc/country_file_io.h"
#include "map/sphere.h"
#include "run_program.h"

namespace quorvex {
namespace {

using testing::RunResult;

// Runs the program with the zone in TZ, which decides the local hours in the output. A bad status
// is only recorded and the text is still returned, so a failed run may also show up as a parse
// error in the caller.
std::string run(std::vector<std::string> arguments, const std::string& zone) {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  options.environment.emplace("TZ", zone);
  const RunResult result = testing::runQuorvex("", options);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// Splits at line feeds. A final newline gives no extra empty line, which matters to the callers
// that look at line.back().
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Turns a wavelength into the index by which bandOpeningIn and the tables here know the band. An
// unknown one is recorded as a failure, and 0 only lets the caller go on.
int bandOfMetres(int metres) {
  for (int band = 0; band < bandCount; ++band) {
    if (amateurBands[static_cast<std::size_t>(band)].metres == metres) return band;
  }
  ADD_FAILURE() << metres << " m is no band";
  return 0;
}

// "20 m", "17 and 15 m", "80 to 20 m" as band indices.
std::vector<int> bandsOf(const std::string& text) {
  // The second wavelength is optional. "and" names two bands, "to" also takes those between them
  // in the table, so "80 to 20 m" needs 80 m to stand before 20 m there; the other way round gives
  // an empty list.
  std::smatch m;
  const std::regex form(R"((\d+)(?: (and|to) (\d+))? m)");
  EXPECT_TRUE(std::regex_match(text, m, form)) << text;
  if (m.empty()) return {};
  const int first = bandOfMetres(std::stoi(m[1]));
  if (!m[3].matched) return {first};
  const int last = bandOfMetres(std::stoi(m[3]));
  if (m[2] == "and") return {first, last};
  std::vector<int> bands;
  for (int band = first; band <= last; ++band) bands.push_back(band);
  return bands;
}

// The local clock's "H" or "H:MM" of a JSON local_time "2027-01-14T19:00-05:00".
std::string localClock(const nlohmann::json& hour) {
  // The positions are fixed by the ISO form: the hour stands at 11 and the minutes at 14. stoi
  // drops a leading zero, so 07:00 becomes "7", while 19:30 stays "19:30".
  const std::string iso = hour["local_time"];
  const int h = std::stoi(iso.substr(11, 2));
  const std::string minutes = iso.substr(14, 2);
  return std::to_string(h) + (minutes == "00" ? "" : ":" + minutes);
}

// Writes the JSON's number with exactly one decimal, so 14 becomes "14.0". The band states are
// judged from this text, the same figure that a reader of the words sees.
std::string figureOf(const nlohmann::json& hour) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << hour["muf_mhz"].get<double>();
  return text.str();
}

// What a band does at an hour by the JSON's figure, by the one rule.
BandOpening expected(const nlohmann::json& hour, int band) { return bandOpeningIn(figureOf(hour), band); }

TEST(WordsReadBack, PredictSaysEachHoursFiguresAndBandStatesAsTheJson) {
  struct Row {
    std::vector<std::string> arguments;
    // Asia/Kolkata is half an hour off whole hours, which brings out the "H:MM" form of the local
    // clock; the other two zones give the plain "H".
    const char* zone;
  };
  const Row rows[] = {
      {{"FN31pr", "paris", "--date", "2027-01-15", "--flux", "138.5"}, "America/New_York"},
      {{"FN42", "japan", "--date", "15,3", "--ssn", "10"}, "UTC"},
      {{"JO62qm", "33.9S,18.4E", "--date", "2026-06-21", "--ssn", "180"}, "Asia/Kolkata"},
  };
  // The groups are the UTC hour, the local clock, the zone's abbreviation, the figure, the band
  // states and, if present, the grey line sentence. The states may hold no full stop, since the
  // first one ends them.
  const std::regex hourLine(R"((\d+) UTC, (\d+(?::\d\d)?) (\S+): MUF (\d+\.\d) MHz\. ([^.]+)\.( Grey line at [a-z ]+\.)?)");
  const std::regex clause(R"((most days|some days|closed) (.+))");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[1]);
    std::vector<std::string> words = {"predict"};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    std::vector<std::string> json = words;
    words.insert(words.end(), {"--format", "words"});
    json.insert(json.end(), {"--format", "json"});
    const nlohmann::json document = nlohmann::json::parse(run(json, row.zone));
    int hours = 0;
    for (const std::string& line : linesOf(run(words, row.zone))) {
      EXPECT_EQ(line.find_first_of("|+=\t"), std::string::npos) << line;  // no table, no ruling
      EXPECT_TRUE(line.back() == '.') << line;
      std::smatch m;
      // Other sentences, such as an introduction, are skipped once they have passed the two checks
      // above. The count of 24 after the loop keeps a changed wording from passing unread.
      if (!std::regex_match(line, m, hourLine)) continue;
      const int hour = std::stoi(m[1]);
      // The hours must come as 0, 1, 2 and so on without a gap; the counter is both the expected
      // hour and the number seen so far.
      ASSERT_EQ(hour, hours++) << line;
      const nlohmann::json& figures = document["hours"][static_cast<std::size_t>(hour)];
      EXPECT_EQ(m[2].str(), localClock(figures)) << line;
      EXPECT_EQ(m[4].str(), figureOf(figures)) << line;
      // An empty optional means that the band has not been mentioned. Naming a band twice fails in
      // the inner loop, and one left out fails in the comparison below, because an empty optional
      // equals no state.
      std::array<std::optional<BandOpening>, bandCount> said{};
      std::string states = m[5];
      // The first clause begins the sentence with a capital, "Most days"; lowering it lets one
      // pattern serve for all clauses. The cast is needed because tolower is undefined for
      // negative char values.
      states[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(states[0])));
      for (std::size_t start = 0; start < states.size();) {
        // For the last clause find returns npos, and min turns that into the end of the text.
        // Adding 2 then takes start past the end and stops the loop.
        const std::size_t end = std::min(states.find("; ", start), states.size());
        std::smatch c;
        const std::string part = states.substr(start, end - start);
        ASSERT_TRUE(std::regex_match(part, c, clause)) << part;
        const BandOpening state = c[1] == "most days"   ? BandOpening::mostDays
                                  : c[1] == "some days" ? BandOpening::someDays
                                                        : BandOpening::closed;
        for (int band : bandsOf(c[2])) {
          EXPECT_FALSE(said[static_cast<std::size_t>(band)]) << line;
          said[static_cast<std::size_t>(band)] = state;
        }
        start = end + 2;
      }
      for (int band = 0; band < bandCount; ++band) {
        EXPECT_EQ(said[static_cast<std::size_t>(band)], expected(figures, band)) << line << ": band " << band;
      }
    }
    EXPECT_EQ(hours, 24);
  }
}

// "11 to 15 UTC (6 to 10 EST) and 20 UTC (15 EST)" or "every hour" as the
// hours it names, each run's local hours checked against the JSON's.
std::array<bool, 24> hoursOf(const std::string& text, const nlohmann::json& figures) {
  // Starts with no hour set. Each run of hours found in the text adds its own.
  std::array<bool, 24> hours{};
  if (text == "every hour") {
    hours.fill(true);
    return hours;
  }
  const std::regex run(R"((\d+)(?: to (\d+))? UTC \((\d+(?::\d\d)?)(?: to (\d+(?::\d\d)?))? \S+\))");
  std::size_t matched = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), run); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const int first = std::stoi(m[1]);
    const int last = m[2].matched ? std::stoi(m[2]) : first;
    EXPECT_EQ(m[3].str(), localClock(figures[static_cast<std::size_t>(first)])) << text;
    if (m[4].matched) {
      EXPECT_EQ(m[4].str(), localClock(figures[static_cast<std::size_t>(last)])) << text;
    }
    // Steps modulo 24 so that a run may cross midnight: "22 to 2 UTC" sets 22, 23, 0, 1 and 2. The
    // test comes after the mark, so a single hour is set once.
    for (int hour = first;; hour = (hour + 1) % 24) {
      hours[static_cast<std::size_t>(hour)] = true;
      if (hour == last) break;
    }
    matched += m.length() + (matched == 0 ? 0 : 5);  // " and " between runs
  }
  // Shows that nothing in the text went unread. In the example above the function the runs are 26
  // and 15 characters and " and " is 5, together the 46 of the whole text.
  EXPECT_EQ(matched, text.size()) << text;
  return hours;
}

TEST(WordsReadBack, PlanSaysEachDestinationsHoursByBandAsTheJson) {
  struct Row {
    std::vector<std::string> arguments;
    const char* zone;
  };
  const Row rows[] = {
      {{"FN31pr", "paris", "japan", "buenos aires", "FN31pr", "--date", "2027-01-15", "--flux", "138.5"},
       "America/New_York"},
      {{"FN31pr", "--presets", "--band", "15m", "--date", "2027-01-15", "--flux", "138.5"}, "Asia/Kolkata"},
      {{"JO62qm", "JF96", "KP20", "--date", "2026-06-21", "--ssn", "0"}, "UTC"},
  };
  const std::regex destination(R"((.+ \([A-R]{2}\d\d[a-x]{2}\)): (.+)\.)");
  // Either list of hours may be missing, but "most days" comes before "some days". The lazy group
  // ends the first list at the comma before the second.
  const std::regex bandPart(R"((\d+(?: (?:and|to) \d+)? m) (?:most days (.+?))?(?:(?:, )?some days (.+))?)");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[1]);
    std::vector<std::string> words = {"plan"};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    std::vector<std::string> json = words;
    words.insert(words.end(), {"--format", "words"});
    json.insert(json.end(), {"--format", "json"});
    const nlohmann::json document = nlohmann::json::parse(run(json, row.zone));
    // The JSON's band is null unless --band was given. stoi stops at the letter, so "15m" gives
    // 15.
    const std::optional<int> onlyBand =
        document["band"].is_null() ? std::nullopt : std::optional(bandOfMetres(std::stoi(document["band"].get<std::string>())));
    std::size_t next = 0;
    for (const std::string& line : linesOf(run(words, row.zone))) {
      EXPECT_EQ(line.find_first_of("|+=\t"), std::string::npos) << line;
      std::smatch m;
      if (!std::regex_match(line, m, destination)) continue;
      // The sentences must follow the order of the JSON's destinations, since they are paired by
      // position only; the bound is checked before the index is used.
      ASSERT_LT(next, document["destinations"].size());
      const nlohmann::json& d = document["destinations"][next++];
      EXPECT_THAT(m[1].str(), ::testing::EndsWith(" (" + d["to"]["locator"].get<std::string>() + ")"));
      // The station itself is among the destinations in the first row, and such an entry has no
      // hours to compare.
      if (d["same_location"].get<bool>()) {
        EXPECT_EQ(m[2].str(), "the station itself, no figures");
        continue;
      }
      // Collects the bands named for this destination. insert reports a repeat, and the size at
      // the end shows whether one is missing.
      std::set<int> said;
      const std::string parts = m[2];
      for (std::size_t start = 0; start < parts.size();) {
        const std::size_t end = std::min(parts.find("; ", start), parts.size());
        const std::string part = parts.substr(start, end - start);
        // Moved on here, before the branches, because the one for closed bands leaves with
        // continue.
        start = end + 2;
        if (part.rfind("closed ", 0) == 0) {
          for (int band : bandsOf(part.substr(7))) {
            EXPECT_TRUE(said.insert(band).second) << part;
            // "closed" covers the whole day, so one open hour in the JSON is enough to refute it.
            for (const nlohmann::json& hour : d["hours"]) EXPECT_EQ(expected(hour, band), BandOpening::closed) << part;
          }
          continue;
        }
        std::smatch p;
        ASSERT_TRUE(std::regex_match(part, p, bandPart)) << part;
        // A missing list becomes 24 times false, so the comparison below also fails when the JSON
        // has such hours and the words leave them out.
        const std::array<bool, 24> most = p[2].matched ? hoursOf(p[2], d["hours"]) : std::array<bool, 24>{};
        const std::array<bool, 24> some = p[3].matched ? hoursOf(p[3], d["hours"]) : std::array<bool, 24>{};
        for (int band : bandsOf(p[1])) {
          EXPECT_TRUE(said.insert(band).second) << part;
          for (std::size_t hour = 0; hour < 24; ++hour) {
            const BandOpening state = expected(d["hours"][hour], band);
            // An equality, not an implication: an hour named wrongly and an hour left out both
            // fail.
            EXPECT_EQ(most[hour], state == BandOpening::mostDays) << part << " at " << hour;
            EXPECT_EQ(some[hour], state == BandOpening::someDays) << part << " at " << hour;
          }
        }
      }
      EXPECT_EQ(said.size(), onlyBand ? 1u : static_cast<std::size_t>(bandCount)) << line;
      if (onlyBand) {
        EXPECT_EQ(*said.begin(), *onlyBand) << line;
      }
    }
    // Destinations that the words never reached would otherwise go unnoticed, because the loop
    // only sees the lines that match.
    EXPECT_EQ(next, document["destinations"].size());
  }
}

// The map's CSV at one hour: each 2-degree cell's figure by its row and column.
std::map<std::pair<int, int>, std::string> cellFigures(const std::string& csv) {
  std::map<std::pair<int, int>, std::string> figures;
  for (const std::string& line : linesOf(csv)) {
    double lat = 0, lon = 0;
    int hour = 0;
    char figure[16] = {};
    // The header does not begin with a number and is skipped here. The width of 15 leaves room for
    // the terminating null, and %s stops before a carriage return.
    if (std::sscanf(line.c_str(), "%lf,%lf,%d,%15s", &lat, &lon, &hour, figure) != 4) continue;
    // Points in one cell share a key: latitude 41 and longitude -73 give row 65 and column 53.
    // floor comes before the cast so that the rounding is always downwards.
    figures[{static_cast<int>(std::floor((lat + 90) / 2)), static_cast<int>(std::floor((lon + 180) / 2))}] = figure;
  }
  return figures;
}

TEST(WordsReadBack, MapNamesEachBandsSectorsAndPlacesAsTheCsvFigures) {
  const auto read = dxcc::readCountryFile(dxcc::installedCountryFile);
  const auto* countryFile = std::get_if<dxcc::CountryFile>(&read);
  // get_if gives null when the variant holds something other than a country file. The test needs
  // the installed file, because the places are looked up by its entity names.
  ASSERT_NE(countryFile, nullptr) << "the country file (hamradio-files) is needed";
  std::map<std::string, map::GeoPoint> places;
  for (const dxcc::Entity& entity : countryFile->entities()) places[entity.name] = map::GeoPoint(entity.facts.position);

  struct Row {
    std::vector<std::string> arguments;
    map::GeoPoint station;
  };
  const Row rows[] = {
      {{"41.7N,72.7W", "--date", "2027-01-15", "--flux", "138.5", "--hour", "14"},
       map::GeoPoint::fromEastLongitude(41.7, -72.7)},
      {{"41.7N,72.7W", "--date", "2027-01-15", "--flux", "138.5", "--hour", "3", "--band", "20m"},
       map::GeoPoint::fromEastLongitude(41.7, -72.7)},
      {{"33.9S,18.4E", "--date", "2026-06-21", "--ssn", "0", "--hour", "12"},
       map::GeoPoint::fromEastLongitude(-33.9, 18.4)},
  };
  // A sector line gives the band, two bearings, the states by distance and, if there are any, the
  // places that lie there. The second pattern takes the bands that are alike in all directions and
  // so have no sectors.
  const std::regex sectorLine(R"((\d+) m \([\d.]+ MHz\), bearing (\d+) to (\d+) degrees: ([^.]+)\.(?: There: (.+)\.)?)");
  const std::regex wholeLine(R"((\d+) m \([\d.]+ MHz\): (closed in every direction|most days in every direction at every distance)\.)");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[6]);
    std::vector<std::string> words = {"map"};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    std::vector<std::string> csv = words;
    words.insert(words.end(), {"--format", "words"});
    csv.insert(csv.end(), {"--format", "csv"});
    // The CSV holds every band's figures: without --band.
    if (const auto band = std::find(csv.begin(), csv.end(), "--band"); band != csv.end()) csv.erase(band, band + 2);
    const auto figures = cellFigures(run(csv, "UTC"));
    // 90 rows by 180 columns, the whole globe. Two lines that fell into the same cell would make
    // the map smaller.
    ASSERT_EQ(figures.size(), 90u * 180u);
    // A set, because a band may have several sector lines but counts once.
    std::set<int> bandsSaid;
    for (const std::string& line : linesOf(run(words, "UTC"))) {
      EXPECT_EQ(line.find_first_of("|+=\t"), std::string::npos) << line;
      std::smatch m;
      if (std::regex_match(line, m, wholeLine)) {
        bandsSaid.insert(bandOfMetres(std::stoi(m[1])));
        continue;
      }
      if (!std::regex_match(line, m, sectorLine)) continue;
      const int band = bandOfMetres(std::stoi(m[1]));
      bandsSaid.insert(band);
      const double fromBearing = std::stod(m[2]);
      // Sectors are 30 degrees wide, and the upper bound is not wrapped, so the last one ends at
      // 360 and not at 0.
      EXPECT_EQ(std::stod(m[3]), fromBearing + 30) << line;
      if (!m[5].matched) continue;
      const std::string listed = m[5];
      for (std::size_t start = 0; start < listed.size();) {
        const std::size_t end = std::min(listed.find("; ", start), listed.size());
        const std::string name = listed.substr(start, end - start);
        start = end + 2;
        // A name that ends in a full stop ("... Is.") ends the sentence with it.
        auto place = places.find(name);
        if (place == places.end() && end == listed.size()) place = places.find(name + ".");
        ASSERT_NE(place, places.end()) << name;
        // Worked out anew from the station and the entity's position, independently of the sector
        // in which the words put the place.
        const double bearing = map::bearingDegrees(row.station, place->second);
        // The lower bearing belongs to the sector and the upper one does not: a place at exactly
        // 30 degrees is in 30 to 60.
        EXPECT_TRUE(bearing >= fromBearing && bearing < fromBearing + 30) << name << " at " << bearing;
        const auto cell = figures.find({static_cast<int>(std::floor((place->second.latitude() + 90) / 2)),
                                        static_cast<int>(std::floor((place->second.eastLongitude() + 180) / 2))});
        ASSERT_NE(cell, figures.end()) << name;
        // Tests one direction only: a place that is named must not be closed in its cell. Open
        // places that the words leave out are not looked for.
        EXPECT_NE(bandOpeningIn(cell->second, band), BandOpening::closed) << name << ": " << cell->second;
      }
    }
    // Looks in words, since --band was taken out of csv above. With it one band may be named,
    // without it all of them must be.
    const bool oneBand = std::find(words.begin(), words.end(), "--band") != words.end();
    EXPECT_EQ(bandsSaid.size(), oneBand ? 1u : static_cast<std::size_t>(bandCount));
  }
}

}  // namespace
}  // namespace quorvex
