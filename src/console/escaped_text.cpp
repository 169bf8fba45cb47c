/*
 * Makes text fit for a one-line message by decoding it, copying printable characters and escaping
 * the rest byte by byte.
 */
#include "console/escaped_text.h"

#include <cstdio>

#include "console/cp437.h"

namespace quorvex {

namespace {

bool printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

void appendEscaped(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, byte == '\t' ? "\\t" : "\\x%02x", byte);
  out += escape;
}

}  // namespace

std::string escapedForMessage(std::string_view text, std::size_t limit,
                              std::string_view ellipsis) {
  std::string out;
  std::size_t characters = 0;
  std::size_t at = 0;  // where the character starts in `text`
  for (const std::optional<char32_t>& c : decodeUtf8(text)) {
    // The test runs before the character is added, so text of exactly `limit` characters gets no
    // ellipsis. An escaped character counts as one, however long its escape.
    if (characters++ == limit) return out.append(ellipsis);
    if (!c) {  // a byte that is no character
      appendEscaped(out, static_cast<unsigned char>(text[at++]));
      continue;
    }
    std::string encoded;
    appendUtf8(encoded, *c);
    // The encoded size equals the source size because decodeUtf8 refuses overlong forms, so `at`
    // stays in step.
    at += encoded.size();
    if (printable(*c)) {
      out += encoded;
    } else {
      for (const char byte : encoded) appendEscaped(out, static_cast<unsigned char>(byte));
    }
  }
  return out;
}

}  // namespace quorvex
