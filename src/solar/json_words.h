// How a fault of a downloaded JSON file names a value: the words every
// feed's checks use, so that all of them say it alike.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace quorvex::solar {

// A value as a message shows it: JSON's own form (controls escaped, bytes
// that are not UTF-8 replaced), cut short when long.
std::string shownJson(const nlohmann::json& value);

// "a text", "a number", "a list", ...: what a value is, for "... is X, not Y".
std::string_view jsonTypeName(const nlohmann::json& value);

}  // namespace quorvex::solar
