// The module "settings-toml": the settings file's reading and changing
// with toml++, handed to the program through one table of functions.
#include "settings/text_edit.h"
#include "settings/toml_module.h"
#include "settings/toml_text.h"

namespace {

using namespace quorvex::settings;

// Runs `work`, a fault of the text given back rather than thrown.
template <typename Work>
std::optional<TextProblem> faultOf(Work work) {
  try {
    work();
    return std::nullopt;
  } catch (const TextProblem& problem) {
    return problem;
  }
}

const TomlFunctions functions{
    [](std::string_view text, const Checks& checks, std::vector<FileValue>& values) {
      return faultOf([&] { values = parseSettingsText(text, checks); });
    },
    [](std::string_view text, std::string_view key, std::string_view value, std::string& changed) {
      return faultOf([&] { changed = withValue(text, key, value); });
    },
    [](std::string_view text, std::string_view key, std::string& changed) {
      return faultOf([&] { changed = withoutKey(text, key); });
    },
    [](std::string_view text, std::string_view key, bool& holds) {
      return faultOf([&] { holds = holdsKey(text, key); });
    },
    [](std::string_view text) { return tomlString(text); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TomlFunctions* quorvex_settings_toml_functions() {
  return &functions;
}
