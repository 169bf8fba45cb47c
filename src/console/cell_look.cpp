#include "console/cell_look.h"

namespace quorvex {

int terminalColor(int pcColor) {
  // black, blue, green, cyan, red, magenta, brown, light grey
  static constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return base[pcColor & 7] + (pcColor & 8);
}

CellLook cellLook(std::uint8_t foreground, std::uint8_t background, ColorDepth depth) {
  const int fg = foreground & 15;
  const int bg = background & 7;
  const bool bright = fg >= 8;
  CellLook look;
  look.blink = foreground >= 16;
  switch (depth) {
    case ColorDepth::sixteen:
      look.foreground = terminalColor(fg);
      look.background = terminalColor(bg);
      break;
    case ColorDepth::eight:
      look.foreground = terminalColor(fg & 7);
      look.background = terminalColor(bg);
      look.bold = bright;
      break;
    case ColorDepth::monochrome:
      // A lit background (the heading band) becomes reverse video; bright
      // text stays distinguishable as bold.
      look.reverse = bg != 0;
      look.bold = bright;
      break;
  }
  return look;
}

}  // namespace quorvex
