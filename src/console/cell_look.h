// How one screen cell's PC colours look on a terminal: which of the
// terminal's colours, and which attributes stand in for what it lacks.
#pragma once

#include <cstdint>

namespace quorvex {

// What the terminal can show. Sixteen colours show every PC colour; with
// eight, the bright half is drawn bold; without colours, attributes only.
enum class ColorDepth { monochrome, eight, sixteen };

struct CellLook {
  int foreground = -1;  // terminal (ANSI) colour number; -1 without colours
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The terminal colour of PC colour 0..15. The PC numbers blue 1 and red 4,
// cyan 3 and brown 6 the other way round from the terminal's numbering.
int terminalColor(int pcColor);

// Foreground 0..31 (16..31 blink), background 0..15 (shown modulo 8).
CellLook cellLook(std::uint8_t foreground, std::uint8_t background, ColorDepth depth);

}  // namespace quorvex
