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

// What a typed character becomes in an input line; one rule for the
// terminal's line editor and for lines read in pipe mode:
// - a character of the PC set goes in as its byte, the graphic characters
//   at bytes 1 to 31 (such as "§" and "¶") included;
// - a character the set lacks goes in as "?", and so does a graphic
//   character whose byte the input line or the printer would take as a
//   control code (the tab, bell, backspace, line and form feeds, carriage
//   return, shift codes, printer select, cancel, escape and delete);
// - a control character goes in as nothing (nullopt), except the tab,
//   which stays a tab.
std::optional<std::uint8_t> typedCharacter(char32_t codePoint);
// Whether a line may hold the byte: one typedCharacter can give.
bool isLineCharacter(std::uint8_t byte);

void appendUtf8(std::string& out, char32_t codePoint);
// One entry per character; nullopt for each byte that is not valid UTF-8.
std::vector<std::optional<char32_t>> decodeUtf8(std::string_view text);

}  // namespace quorvex
