// The settings room's TOML work as the program sees it: each call handed to
// the module "settings-toml", opened on first use and kept for the run.
#include "console/escaped_text.h"
#include "module/module.h"
#include "settings/text_edit.h"
#include "settings/toml_module.h"
#include "settings/toml_text.h"

namespace quorvex::settings {

namespace {

const TomlFunctions* functions(std::string& why) {
  const Expected<const TomlFunctions*> opened = module::table<TomlFunctions>("settings-toml", tomlModuleSymbol);
  if (!opened) {
    why = "TOML cannot be read: " + opened.refusal().text;
    return nullptr;
  }
  return *opened;
}

// The module's functions; TextProblem, on no line, when it cannot be opened.
const TomlFunctions& module() {
  std::string why;
  const TomlFunctions* opened = functions(why);
  if (!opened) throw TextProblem{0, why};
  return *opened;
}

template <typename Result>
Result orThrow(const std::optional<TextProblem>& problem, Result result) {
  if (problem) throw *problem;
  return result;
}

}  // namespace

std::vector<FileValue> parseSettingsText(std::string_view text, const Checks& checks) {
  std::vector<FileValue> values;
  const std::optional<TextProblem> problem = module().parseSettingsText(text, checks, values);
  return orThrow(problem, std::move(values));
}

std::string withValue(std::string_view text, std::string_view key, std::string_view value) {
  std::string changed;
  const std::optional<TextProblem> problem = module().withValue(text, key, value, changed);
  return orThrow(problem, std::move(changed));
}

std::string withoutKey(std::string_view text, std::string_view key) {
  std::string changed;
  const std::optional<TextProblem> problem = module().withoutKey(text, key, changed);
  return orThrow(problem, std::move(changed));
}

bool holdsKey(std::string_view text, std::string_view key) {
  bool holds = false;
  const std::optional<TextProblem> problem = module().holdsKey(text, key, holds);
  return orThrow(problem, holds);
}

std::string tomlString(std::string_view text) {
  std::string why;
  if (const TomlFunctions* opened = functions(why)) return opened->tomlString(text);
  // Only for a message, where no TOML reader could be opened: the text in
  // quotes, its control characters escaped all the same.
  return "\"" + escapedForMessage(text, text.size()) + "\"";
}

}  // namespace quorvex::settings
