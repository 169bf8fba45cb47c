// Between the settings room and its module "settings-toml", which holds
// toml++: the file's reading, its changes line by line and the values'
// TOML form, so that only a run that reads a settings file or quotes a
// value loads the library. Both sides include this header; a fault of a
// text comes back as a value, not thrown across the module's edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/error.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

namespace quorvex::settings {

struct TomlFunctions {
  std::optional<TextProblem> (*parseSettingsText)(std::string_view text, const Checks& checks,
                                                  std::vector<FileValue>& values);
  std::optional<TextProblem> (*withValue)(std::string_view text, std::string_view key, std::string_view value,
                                          std::string& changed);
  std::optional<TextProblem> (*withoutKey)(std::string_view text, std::string_view key, std::string& changed);
  std::optional<TextProblem> (*holdsKey)(std::string_view text, std::string_view key, bool& holds);
  std::string (*tomlString)(std::string_view text);
};

// The one symbol the module exports: a function that returns its functions.
inline constexpr const char* tomlModuleSymbol = "quorvex_settings_toml_functions";

}  // namespace quorvex::settings
