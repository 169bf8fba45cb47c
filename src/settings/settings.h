// The program's settings as one value: each setting's value and where it
// came from. The command line wins over the environment, the environment
// over the settings file, the file over the built-in default.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/environment.h"
#include "settings/setting_keys.h"

namespace quorvex::settings {

enum class Origin { commandLine, environment, file, builtIn };

struct Source {
  Origin origin = Origin::builtIn;
  std::string name;  // the variable, or the file
  int line = 0;      // the file's line
  bool operator==(const Source&) const = default;
};

// "command line", "environment QUORVEX_PAPER", "file /home/a/.config/quorvex/config.toml:3",
// "default".
std::string describe(const Source& source);

struct Setting {
  Key key = Key::callsign;
  std::optional<std::string> value;  // nullopt: not set, and no default
  Source source;
};

class Settings {
 public:
  Settings();
  const Setting& operator[](Key key) const { return settings_[static_cast<std::size_t>(key)]; }
  Setting& operator[](Key key) { return settings_[static_cast<std::size_t>(key)]; }
  // Every setting, in allKeys()'s order.
  const std::array<Setting, keyCount>& all() const { return settings_; }

  const std::optional<std::string>& callsign() const { return (*this)[Key::callsign].value; }
  const std::optional<std::string>& station() const { return (*this)[Key::station].value; }
  // nullopt: the printer port's own choice (a device, else the spooler).
  const std::optional<std::string>& printer() const { return (*this)[Key::printer].value; }
  const std::string& paper() const { return *(*this)[Key::paper].value; }    // a4 | letter
  const std::string& format() const { return *(*this)[Key::format].value; }  // report | csv | json | bands
  const std::string& solarUrl() const { return *(*this)[Key::solarUrl].value; }
  const std::optional<std::string>& solarCaFile() const { return (*this)[Key::solarCaFile].value; }
  // The base address of the ionosondes' measurements (GIRO's, republished).
  const std::string& solarGiroUrl() const { return *(*this)[Key::solarGiroUrl].value; }
  // The home station's zone; nullopt: the machine's.
  const std::optional<std::string>& timeZone() const { return (*this)[Key::timeZone].value; }
  const std::string& activity() const { return *(*this)[Key::activity].value; }  // month | today | now
  // nullopt: the installed country file.
  const std::optional<std::string>& countryFile() const { return (*this)[Key::countryFile].value; }

 private:
  std::array<Setting, keyCount> settings_;
};

// Every setting on a line of its own, as `config show` lists them: the
// name, the value as a TOML string ("(not set)" when there is none) and
// where it came from.
std::string settingsListing(const Settings& settings);

// A value as a settings file holds it, with its line.
struct FileValue {
  Key key;
  std::string value;
  int line = 0;
};

// What a settings file gave: none at all when `path` is empty.
struct FileSettings {
  std::string path;
  std::vector<FileValue> values;
};

// The settings in a file's text, checked: keys known, values text and
// accepted by problemWith(). Throws TextProblem for the fault on the
// lowest line, when there is any.
std::vector<FileValue> parseSettingsText(std::string_view text, const Checks& checks);

// The values the command line gave, already checked by its own rules.
using CommandLineValues = std::map<Key, std::string>;

// Each setting from the first that gives it: the command line, the
// environment (an empty variable gives nothing), the file, the built-in
// default. Paths from the file get their home folder (expandHome) here.
// Throws SettingsError for a variable's value that fails problemWith(),
// naming the variable.
Settings resolveSettings(const FileSettings& file, const Environment& environment,
                         const Checks& checks, const CommandLineValues& commandLine = {});

}  // namespace quorvex::settings
