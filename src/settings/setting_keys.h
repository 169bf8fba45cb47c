// The settings there are: their names in the file, the variables that set
// them, their built-in values, and the checks every value passes wherever
// it comes from (the file, the environment, `config set`).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::settings {

enum class Key {
  callsign, station, printer, paper, format, solarUrl, solarCaFile, solarGiroUrl, timeZone, activity, countryFile
};
inline constexpr std::size_t keyCount = 11;

struct KeyInfo {
  Key key;
  std::string_view name;      // as in the file and `config set`: "paper", "solar.url"
  std::string_view variable;  // the environment variable that sets it; "" for none
  std::optional<std::string_view> builtIn;  // the value when nothing sets it
  bool isPath;                // a leading "~/" in the file is the home folder
  std::string_view accepted;  // the values accepted, for messages
};

// Every setting, in the order `config show` lists them.
const std::array<KeyInfo, keyCount>& allKeys();
const KeyInfo& infoOf(Key key);
std::optional<Key> findKey(std::string_view name);
// "callsign, station, printer, paper, format, solar.url, solar.ca_file,
// solar.giro_url, tz, activity, country_file".
std::string keyNames();
// The values a setting takes when they are a fixed few (paper, format), in
// the order `accepted` gives them; none for a setting of any text.
std::vector<std::string_view> fixedValues(Key key);

inline constexpr std::string_view defaultSolarUrl = "https://services.swpc.noaa.gov";
// The service that republishes the GIRO ionosonde network's measurements.
inline constexpr std::string_view defaultGiroUrl = "https://prop.kc2g.com";

// A check that lives in a higher layer, supplied by its caller: nullopt for
// a good value, else what is wrong and what is accepted, in one line.
using ValueCheck = std::function<std::optional<std::string>(std::string_view)>;

struct Checks {
  ValueCheck station;   // a position with hemisphere letters, or a locator
  ValueCheck callsign;  // as the dialogue's callsign answer takes it; none: any text
  // solar.url read by the download's own address parser: nullopt when it
  // reads it, else its reason alone ("Bad IPv6 address"). None: only the
  // address's shape is checked (scheme, host, no query or fragment), so
  // that a run that does not download never loads the download's library.
  ValueCheck solarUrl;
  // tz: a zone the tz database has. None: any text (the database is the
  // zone room's, above this one).
  ValueCheck timeZone;
};

// nullopt for a good value of the setting, else what is wrong with it and
// what is accepted ("\"legal\" is not a paper size; accepted: a4, letter"),
// without the setting's name.
std::optional<std::string> problemWith(Key key, std::string_view value, const Checks& checks);

// The value as the program uses it: a paper size in lower case; others as
// they are.
std::string normalised(Key key, std::string_view value);

// A path setting's value from the file with a leading "~/" made the home
// folder; other values, relative paths included, as they are: a relative
// path is opened from the current folder, where the program stays.
std::string expandHome(std::string_view value, const std::string& home);

}  // namespace quorvex::settings
