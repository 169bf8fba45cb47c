#include "console/terminal/keys.h"

#include <curses.h>

namespace quorvex {

namespace {

struct ScanCode {
  int keyCode;
  std::uint8_t scan;
};

// Cursor keys, the editing block, and their keypad twins (A1 upper left,
// C3 lower right) where a terminal reports those instead.
constexpr ScanCode scanCodes[] = {
    {KEY_HOME, 71}, {KEY_A1, 71},    {KEY_FIND, 71},   {KEY_UP, 72},    {KEY_PPAGE, 73},
    {KEY_A3, 73},   {KEY_LEFT, 75},  {KEY_B2, 76},     {KEY_RIGHT, 77}, {KEY_END, 79},
    {KEY_C1, 79},   {KEY_SELECT, 79}, {KEY_DOWN, 80},  {KEY_NPAGE, 81}, {KEY_C3, 81},
    {KEY_IC, 82},   {KEY_DC, 83},    {KEY_BTAB, 15},
};

DecodedKey pcKey(std::string code) { return {DecodedKey::Kind::key, std::move(code)}; }

DecodedKey decodeKeyCode(int code) {
  if (code == KEY_ENTER) return pcKey(pckey::enter);
  if (code == KEY_BACKSPACE) return pcKey(pckey::backspace);
  // F1..F10 are scan codes 59..68, F11 and F12 133 and 134.
  for (int n = 1; n <= 12; ++n) {
    if (code == KEY_F(n)) return pcKey(pckey::function(n));
  }
  for (const ScanCode& s : scanCodes) {
    if (code == s.keyCode) return pcKey(pckey::scan(s.scan));
  }
  return {};
}

}  // namespace

DecodedKey decodeKey(bool keyCode, std::uint32_t value) {
  if (keyCode) return decodeKeyCode(static_cast<int>(value));
  return decodeCharacter(value);
}

}  // namespace quorvex
