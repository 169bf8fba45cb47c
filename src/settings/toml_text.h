// How a settings file writes its values: TOML's basic strings, through
// toml++'s own formatter in the module "settings-toml" (opened on first
// use: a run that reads no settings file and quotes no value never loads
// toml++).
#pragma once

#include <string>
#include <string_view>

namespace quorvex::settings {

// A text as a TOML basic string: double quotes, with escapes for quotes,
// backslashes and control characters; other characters as they are.
std::string tomlString(std::string_view text);

}  // namespace quorvex::settings
