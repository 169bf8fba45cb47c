#include "settings/settings.h"

#include <algorithm>

#include "settings/error.h"
#include "settings/toml_text.h"

namespace quorvex::settings {

namespace {

constexpr std::string_view solarTable = "solar";

std::string shownKey(std::string_view key) {
  return isBareKey(key) ? std::string(key) : quoted(key);
}

int lineOf(const toml::key& key) { return static_cast<int>(key.source().begin.line); }

class Reader {
 public:
  explicit Reader(const Checks& checks) : checks_(checks) {}

  void readRoot(const toml::table& root) {
    for (const auto& [key, node] : root) {
      if (key.str() == solarTable) {
        readSolar(key, node);
      } else if (const std::optional<Key> known = findKey(key.str())) {
        readValue(*known, key, node);
      } else {
        fault(lineOf(key), shownKey(key.str()) +
                               ": unknown key; accepted: callsign, station, printer, paper, "
                               "format and a [solar] table with url, ca_file");
      }
    }
  }

  std::vector<FileValue> result() {
    if (problem_) throw *problem_;
    std::sort(values_.begin(), values_.end(),
              [](const FileValue& a, const FileValue& b) { return a.line < b.line; });
    return values_;
  }

 private:
  void readSolar(const toml::key& key, const toml::node& node) {
    const toml::table* table = node.as_table();
    if (!table) {
      fault(lineOf(key), "solar: " + typeInWords(node) +
                             ", not a table; accepted: a [solar] table with url, ca_file");
      return;
    }
    for (const auto& [inner, value] : *table) {
      const std::string name = std::string(solarTable) + "." + std::string(inner.str());
      if (const std::optional<Key> known = findKey(name)) {
        readValue(*known, inner, value);
      } else {
        fault(lineOf(inner), "solar." + shownKey(inner.str()) +
                                 ": unknown key; accepted in [solar]: url, ca_file");
      }
    }
  }

  void readValue(Key known, const toml::key& key, const toml::node& node) {
    const KeyInfo& info = infoOf(known);
    const std::string name(info.name);
    const toml::value<std::string>* text = node.as_string();
    if (!text) {
      fault(lineOf(key), name + ": " + typeInWords(node) + ", not text; accepted: " +
                             std::string(info.accepted) + ", in double quotes");
      return;
    }
    const std::string& value = text->get();
    if (const std::optional<std::string> problem = problemWith(known, value, checks_)) {
      fault(lineOf(key), name + ": " + *problem);
      return;
    }
    values_.push_back({known, value, lineOf(key)});
  }

  // Only the first fault in the file's order is told: one line.
  void fault(int line, std::string what) {
    if (!problem_ || line < problem_->line) problem_ = TextProblem{line, std::move(what)};
  }

  const Checks& checks_;
  std::vector<FileValue> values_;
  std::optional<TextProblem> problem_;
};

}  // namespace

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
    line += quoted(*setting.value);
    line.resize(std::max(line.size() + 2, nameWidth + valueWidth), ' ');
    listing += line + describe(setting.source) + "\n";
  }
  return listing;
}

std::vector<FileValue> parseSettingsText(std::string_view text, const Checks& checks) {
  const toml::table root = parseToml(text);
  Reader reader(checks);
  reader.readRoot(root);
  return reader.result();
}

Settings resolveSettings(const FileSettings& file, const Environment& environment,
                         const Checks& checks, const CommandLineValues& commandLine) {
  Settings settings;
  std::optional<std::string> home;  // looked up only when a path needs it
  for (const KeyInfo& info : allKeys()) {
    Setting& setting = settings[info.key];
    if (const auto given = commandLine.find(info.key); given != commandLine.end()) {
      setting.value = given->second;
      setting.source = {Origin::commandLine, "", 0};
      continue;
    }
    if (!info.variable.empty()) {
      if (const auto value = environment.nonEmpty(info.variable)) {
        if (const auto problem = problemWith(info.key, *value, checks)) {
          throw SettingsError{std::string(info.variable) + ": " + *problem};
        }
        setting.value = normalised(info.key, *value);
        setting.source = {Origin::environment, std::string(info.variable), 0};
        continue;
      }
    }
    const auto inFile = std::find_if(file.values.begin(), file.values.end(),
                                     [&](const FileValue& value) { return value.key == info.key; });
    if (inFile != file.values.end()) {
      std::string value = normalised(info.key, inFile->value);
      if (info.isPath && value.rfind("~/", 0) == 0) {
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
