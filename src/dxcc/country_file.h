// The amateur radio country file (cty.dat) as values: its entities, the
// aliases that lead to them (prefixes and whole calls, each with its
// overrides) and the file's own date, read from the text alone.
//
// The file's text: each entity is a line
//   name: CQ zone: ITU zone: continent: latitude: longitude: offset: prefix:
// followed by its aliases on one or more indented lines, separated by
// commas and ended by ';'. A primary prefix starting with '*' marks an
// entity of another award list, not DXCC. An alias is a prefix, or '=' and
// a whole callsign; after it come any of the overrides (CQ), [ITU],
// <latitude/longitude>, {continent} and ~offset~. Latitudes are north
// positive, longitudes west positive (England's 1.47 is 1.47 W) and the
// offsets hours to add to local time for UTC (Japan's -9.0 is UTC+9), in
// the header and the overrides alike. The pseudo-call =VER and eight digits
// (=VER20230502) is the file's date, not a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/earth_point.h"

namespace quorvex::dxcc {

enum class Continent : std::uint8_t { africa, antarctica, asia, europe, northAmerica, oceania, southAmerica };

// "AF", "AN", "AS", "EU", "NA", "OC", "SA", as the file writes them.
std::string_view continentCode(Continent continent);
std::optional<Continent> continentFromCode(std::string_view code);

inline constexpr int highestCqZone = 40;
inline constexpr int highestItuZone = 90;

// Where an entity lies and what it counts as: its own, or an alias's
// overrides laid over it.
struct EntityFacts {
  int cqZone = 0;
  int ituZone = 0;
  Continent continent = Continent::europe;
  EarthPoint position;
  int offsetMinutes = 0;  // local time less UTC, as zone::LocalTime counts it (UTC+9 is 540)

  bool operator==(const EntityFacts&) const = default;
};

struct Entity {
  std::string name;           // "Japan", "European Russia"
  std::string primaryPrefix;  // "JA", "UA9"; without the '*' of another list
  bool dxcc = true;           // false for an entity of another list ('*')
  EntityFacts facts;

  bool operator==(const Entity&) const = default;
};

// What an alias changes of its entity's facts; each at most once.
struct Overrides {
  std::optional<int> cqZone;
  std::optional<int> ituZone;
  std::optional<EarthPoint> position;
  std::optional<Continent> continent;
  std::optional<int> offsetMinutes;

  bool operator==(const Overrides&) const = default;
};

EntityFacts withOverrides(EntityFacts facts, const Overrides& overrides);

// A prefix ("JA", "KH6") or a whole call ("3D2AG/P"), as the file writes it
// without its '=' and overrides.
struct Alias {
  std::string text;
  bool wholeCall = false;
  std::size_t entity = 0;  // its index in CountryFile::entities()
  Overrides overrides;
};

// The file's date, from its pseudo-call =VERyyyymmdd.
struct FileDate {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const FileDate&) const = default;
};
std::string isoDate(const FileDate& date);  // "2023-05-02"

class CountryFile {
 public:
  // In the file's order.
  const std::vector<Entity>& entities() const { return entities_; }
  const std::optional<FileDate>& date() const { return date_; }
  // Every whole call and every prefix, each sorted by its text.
  const std::vector<Alias>& wholeCalls() const { return wholeCalls_; }
  const std::vector<Alias>& prefixes() const { return prefixes_; }

  // The alias that is exactly this call ("3D2AG/P"), or none.
  const Alias* wholeCall(std::string_view call) const;
  // The alias that is exactly this prefix ("JA", "KH6"), or none.
  const Alias* prefix(std::string_view text) const;
  // The longest prefix alias that `text` begins with ("JA1ABC": JA), or none.
  const Alias* longestPrefixOf(std::string_view text) const;
  // The prefix aliases that begin with `text` ("VP2": VP2E, VP2M, VP2V), in
  // order of their text.
  std::vector<const Alias*> prefixesStartingWith(std::string_view text) const;

 private:
  friend class CountryFileBuilder;
  std::vector<Entity> entities_;
  std::optional<FileDate> date_;
  std::vector<Alias> wholeCalls_;  // sorted by text, each text once
  std::vector<Alias> prefixes_;    // sorted by text, each text once
  std::size_t longestPrefix_ = 0;
};

// Why a text is not a country file: the line (from 1; 0 for the whole
// text) and what is wrong.
struct CountryFileFault {
  std::size_t line = 0;
  std::string what;
  std::string message() const;  // "line 12: ...", or what alone
};

// The file's text checked whole: the header's eight fields and their
// ranges, every alias and override, every record ended. A call listed
// under two entities belongs to the first of another list ('*', the more
// exact: Shetland Islands over Scotland), else to the first in the file.
std::variant<CountryFile, CountryFileFault> parseCountryFile(std::string_view text);

}  // namespace quorvex::dxcc
