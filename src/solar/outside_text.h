// Text from outside (a server's header, a parser's quote of a body) cut
// short before it goes into a message, so that a 60 KB header is never
// echoed whole. Escaping its control characters is the face's work
// (console/escaped_text.h), done where the message is shown: this room
// lies below the console. Header-only, for the download module too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex::solar {

// `text` cut to `limit` characters (UTF-8 sequences kept whole; a byte
// that is no UTF-8 counts as one) with "…" after it when it was longer.
inline std::string cutForMessage(std::string_view text, std::size_t limit) {
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (continues(text[at]) && at > 0) continue;
    if (characters++ == limit) return std::string(text.substr(0, at)) + "\xe2\x80\xa6";
  }
  return std::string(text);
}

}  // namespace quorvex::solar
