// The PC character set (code page 437) and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

char32_t cp437ToUnicode(std::uint8_t byte);
// The byte of a printable character, or nullopt when the set lacks it.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

void appendUtf8(std::string& out, char32_t codePoint);
// One entry per character; nullopt for each byte that is not valid UTF-8.
std::vector<std::optional<char32_t>> decodeUtf8(std::string_view text);

}  // namespace quorvex
