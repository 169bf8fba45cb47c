#include "console/pc_keys.h"

#include "console/cp437.h"

namespace quorvex {

DecodedKey decodeCharacter(std::uint32_t value) {
  auto pcKey = [](std::string code) { return DecodedKey{DecodedKey::Kind::key, std::move(code)}; };
  // Enter arrives as carriage return; a line feed (a pasted line end) is
  // taken as Enter too. Most terminals send DEL for Backspace.
  if (value == '\r' || value == '\n') return pcKey(pckey::enter);
  if (value == 127 || value == '\b') return pcKey(pckey::backspace);
  if (value == 0) return pcKey(pckey::scan(3));  // Ctrl-@, as on the PC
  if (value == '\t' || value == 27) return pcKey(std::string(1, static_cast<char>(value)));
  // The same rule as for lines in pipe mode; other control keys are no
  // characters (a graphic such as "§" has the byte of Ctrl-U).
  if (auto byte = typedCharacter(static_cast<char32_t>(value))) {
    return pcKey(std::string(1, static_cast<char>(*byte)));
  }
  return {DecodedKey::Kind::refused, {}};
}

}  // namespace quorvex
