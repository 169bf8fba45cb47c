/*
 * Settles the value of each setting and records where it came from. resolveSettings starts from
 * the built-in values and, key by key, lets the command line win over the environment, and the
 * environment over the file. settingsListing prints the result, with describe wording each source.
 */
#include "settings/settings.h"

#include <algorithm>

#include "settings/error.h"
#include "settings/toml_text.h"

namespace quorvex::settings {

std::string describe(const Source& source) {
  switch (source.origin) {
    case Origin::commandLine: return "command line";
    case Origin::environment: return "environment " + source.name;
    case Origin::file: return "file " + source.name + ":" + std::to_string(source.line);
    case Origin::builtIn: break;
  }
  return "default";
}

Settings::Settings() {
  for (const KeyInfo& info : allKeys()) {
    Setting& setting = (*this)[info.key];
    setting.key = info.key;
    if (info.builtIn) setting.value = std::string(*info.builtIn);
  }
}

namespace {

// The characters of a UTF-8 text, which a value may hold.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped, so a two-byte letter
  // counts once.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string settingsListing(const Settings& settings) {
  constexpr std::size_t nameWidth = 15;
  constexpr std::size_t valueWidth = 34;
  std::string listing;
  for (const Setting& setting : settings.all()) {
    std::string line(infoOf(setting.key).name);
    line.resize(nameWidth, ' ');
    if (!setting.value) {
      listing += line + "(not set)\n";
      continue;
    }
    line += tomlString(*setting.value);  // whole: the listing is the data
    // At least two spaces follow the value. A short one is padded to column 49 (15 + 34), where
    // the sources line up.
    line.resize(std::max(line.size() + 2, nameWidth + valueWidth), ' ');
    const std::string source = describe(setting.source);
    // Past 80 columns the source goes on a line of its own, under the value.
    if (characterCount(line) + source.size() > 80) {
      // The padding is dropped first, so that the value's line does not end in spaces.
      line.erase(line.find_last_not_of(' ') + 1);
      line += "\n" + std::string(nameWidth, ' ');
    }
    listing += line + source + "\n";
  }
  return listing;
}

Settings resolveSettings(const FileSettings& file, const Environment& environment,
                         const Checks& checks, const CommandLineValues& commandLine) {
  Settings settings;
  std::optional<std::string> home;  // looked up only when a path needs it
  for (const KeyInfo& info : allKeys()) {
    Setting& setting = settings[info.key];
    // Command-line values are taken as given, without problemWith or normalised.
    if (const auto given = commandLine.find(info.key); given != commandLine.end()) {
      setting.value = given->second;
      setting.source = {Origin::commandLine, "", 0};
      continue;
    }
    if (!info.variable.empty()) {
      // A variable set to nothing counts as not set, so the file's value or the built-in one still
      // applies.
      if (const auto value = environment.nonEmpty(info.variable)) {
        // Checked only when the variable is used: a bad value does not stop a run whose command
        // line gives the same setting.
        if (const auto problem = problemWith(info.key, *value, checks)) {
          throw SettingsError{std::string(info.variable) + ": " + *problem};
        }
        setting.value = normalised(info.key, *value);
        setting.source = {Origin::environment, std::string(info.variable), 0};
        continue;
      }
    }
    // Should a key appear twice in the list, its first entry counts.
    const auto inFile = std::find_if(file.values.begin(), file.values.end(),
                                     [&](const FileValue& value) { return value.key == info.key; });
    if (inFile != file.values.end()) {
      std::string value = normalised(info.key, inFile->value);
      // Only the file's paths are expanded; a "~/" from the command line or the environment stays
      // as it is.
      if (info.isPath && value.rfind("~/", 0) == 0) {
        // The optional tells "not yet looked up" from an empty answer, so the lookup runs at most
        // once per call.
        if (!home) home = homeFolder(environment);
        value = expandHome(value, *home);
      }
      setting.value = std::move(value);
      setting.source = {Origin::file, file.path, inFile->line};
    }
  }
  return settings;
}

}  // namespace quorvex::settings
