/*
 * Splits the raw environment into an owned map; get() and nonEmpty() then hand out views into that
 * map, which are good only while the Environment lives. homeFolder() goes through the same lookup
 * before it asks the system.
 */
#include "settings/environment.h"

#include <pwd.h>
#include <unistd.h>

namespace quorvex::settings {

Environment Environment::fromEntries(const char* const* entries) {
  Variables variables;
  for (; entries && *entries; ++entries) {
    const std::string_view entry(*entries);
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) continue;  // not NAME=value: getenv skips it too
    // Splits at the first '=', so A=b=c gives A the value b=c; emplace leaves an earlier entry of
    // the same name in place.
    variables.emplace(entry.substr(0, equals), entry.substr(equals + 1));
  }
  return Environment(std::move(variables));
}

std::optional<std::string_view> Environment::get(std::string_view name) const {
  const auto found = variables_.find(name);
  if (found == variables_.end()) return std::nullopt;
  return std::string_view(found->second);
}

std::optional<std::string_view> Environment::nonEmpty(std::string_view name) const {
  const std::optional<std::string_view> value = get(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::string homeFolder(const Environment& environment) {
  if (const auto home = environment.nonEmpty(variable::home)) return std::string(*home);
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? std::string(entry->pw_dir) : std::string();
}

}  // namespace quorvex::settings
