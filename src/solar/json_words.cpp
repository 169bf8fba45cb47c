/*
 * Turns a JSON value into words for an error message: its own text, held to 40 bytes with the dots
 * included, or its kind.
 */
#include "solar/json_words.h"

namespace quorvex::solar {

using nlohmann::json;

std::string shownJson(const json& value) {
  // Without the replace handler, dump throws on bytes that are not UTF-8.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string_view jsonTypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    default: return "a number";
  }
}

}  // namespace quorvex::solar
