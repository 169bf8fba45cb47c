#include "outputs/json_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace quorvex::outputs {

JsonText& JsonText::string(std::string_view text) {
  separate();
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  };
  const std::size_t opening = out_.size();
  out_ += '"';
  for (std::size_t start = 0; start < text.size();) {
    // The plain run whole, then the one character that needs more.
    std::size_t end = start;
    while (end < text.size() && plain(text[end])) ++end;
    out_.append(text.substr(start, end - start));
    if (end == text.size()) break;
    const char c = text[end];
    start = end + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char hex[] = "0123456789abcdef";
          out_ += "\\u00";
          out_ += hex[(c >> 4) & 0xF];
          out_ += hex[c & 0xF];
        } else {
          // Text beyond ASCII goes through the library, which checks its
          // UTF-8 and refuses a bad sequence as it always has.
          out_.resize(opening);
          out_ += nlohmann::json(std::string(text)).dump();
          return *this;
        }
    }
  }
  out_ += '"';
  return *this;
}

JsonText& JsonText::integer(long value) {
  separate();
  char text[24];
  out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  return *this;
}

JsonText& JsonText::number(double value) {
  if (!std::isfinite(value)) return null();
  separate();
  // The library's own shortest form (its dump() calls the same function),
  // so that every figure reads as it always has.
  char text[64];
  out_.append(text, nlohmann::detail::to_chars(text, text + sizeof text, value));
  return *this;
}

}  // namespace quorvex::outputs
