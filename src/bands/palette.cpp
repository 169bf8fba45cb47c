#include "bands/palette.h"

namespace quorvex {

namespace {

// A terminal colour and which pair of characters marks the entry on it:
// 0 blank sea and "/" land, 1 "+" and "x", 2 ":" and "%". Entries whose
// colours are one, or less than CIE76 12 apart for some eye in xterm's
// default colours, never share a pair.
struct TerminalEntry {
  int colour;
  int marks;
};
constexpr std::array<std::array<char, 2>, 3> marks{{{' ', '/'}, {'+', 'x'}, {':', '%'}}};

// Below, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6 m, no value (its marks unused).
// 256: the palette's colours in xterm's cube and grey ramp, each one of its
// nearest, picked so that the pairs stay apart for every eye as the
// picture's do (tools/palette-search.cpp).
constexpr std::array<TerminalEntry, paletteEntries> terminal256{{
    {238, 0}, {24, 0}, {26, 0}, {97, 0}, {176, 0}, {205, 0},
    {174, 0}, {216, 0}, {221, 0}, {227, 0}, {194, 0}, {253, 0},
}};
// 16: a colour each, following the palette's hues; without red-green
// vision bright blue and bright magenta look alike, as do bright green and
// the yellows, and the two reds nearly.
constexpr std::array<TerminalEntry, paletteEntries> terminal16{{
    {8, 0}, {4, 0}, {12, 0}, {5, 0}, {13, 1}, {1, 0},
    {9, 1}, {3, 0}, {11, 0}, {10, 1}, {14, 0}, {7, 0},
}};
// 8: neighbouring bands share a colour; green is the yellows' for a dichromat.
// Below the bands shares the lowest bands' blue with marks of its own: black
// is the terminal's usual background, where the cells would vanish.
constexpr std::array<TerminalEntry, paletteEntries> terminal8{{
    {4, 2}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {1, 0},
    {1, 1}, {3, 0}, {3, 1}, {2, 2}, {6, 0}, {7, 0},
}};
constexpr std::array<char, paletteEntries> letters{'.', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', '?'};

// Open on most days, on some days, closed, no value: the nearest of xterm's
// colours, more than CIE76 35 apart for every eye on each terminal.
constexpr std::array<int, 4> band256{221, 130, 60, 253};
constexpr std::array<int, 4> band16{11, 1, 4, 7};
constexpr std::array<int, 4> band8{3, 1, 4, 7};
constexpr std::array<char, 4> bandLetters{'#', '+', '.', '?'};

enum class Depth { none, eight, sixteen, full };
Depth depthOf(int colours) {
  if (colours >= 256) return Depth::full;
  if (colours >= 16) return Depth::sixteen;
  if (colours >= 8) return Depth::eight;
  return Depth::none;
}

// Black characters on light colours, white on dark ones.
int foregroundOn(int colour, Depth depth) {
  const bool light = labOf(linearOf(xtermColour(colour))).l >= 55;
  switch (depth) {
    case Depth::full: return light ? 16 : 231;
    case Depth::sixteen: return light ? 0 : 15;
    case Depth::eight:
    case Depth::none: break;
  }
  return light ? 0 : 7;
}

TerminalLook colourLook(int colour, int markPair, bool noValue, bool land, Depth depth) {
  TerminalLook look{colour, foregroundOn(colour, depth), '?', false};
  if (noValue) {
    look.reverse = land;
  } else {
    look.glyph = marks[static_cast<std::size_t>(markPair)][land ? 1 : 0];
  }
  return look;
}

}  // namespace

int legendIndexOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::belowBands: return 0;
    case CellKind::band: return cell.band + 1;
    case CellKind::noValue: break;
  }
  return paletteEntries - 1;
}

std::array<unsigned, hatchPeriod * hatchPeriod> landTile(unsigned colour) {
  std::array<unsigned, hatchPeriod * hatchPeriod> tile{};
  for (int y = 0; y < hatchPeriod; ++y) {
    for (int x = 0; x < hatchPeriod; ++x) {
      tile[static_cast<std::size_t>(y * hatchPeriod + x)] = landPixelColour(colour, x, y);
    }
  }
  return tile;
}

LinearRgb landAverage(unsigned colour) {
  return blend(linearOf(colour), linearOf(hatchInk), hatchInkFraction);
}

BandState bandStateOf(std::optional<Single> muf, int band) {
  if (!muf) return BandState::noValue;
  switch (bandOpening(*muf, band)) {
    case BandOpening::mostDays: return BandState::mostDays;
    case BandOpening::someDays: return BandState::someDays;
    case BandOpening::closed: break;
  }
  return BandState::closed;
}

unsigned colourOf(BandState state) {
  switch (state) {
    case BandState::mostDays: return bandOpenColour;
    case BandState::someDays: return bandSomeDaysColour;
    case BandState::closed: return bandClosedColour;
    case BandState::noValue: break;
  }
  return noValueColour;
}

std::string bandStateText(BandState state) {
  switch (state) {
    case BandState::mostDays: return "open on most days";
    case BandState::someDays: return "open on some days";
    case BandState::closed: return "closed";
    case BandState::noValue: break;
  }
  return "no value";
}

TerminalLook terminalLook(const CellBand& cell, bool land, int colours) {
  const auto index = static_cast<std::size_t>(legendIndexOf(cell));
  const bool noValue = cell.kind == CellKind::noValue;
  const Depth depth = depthOf(colours);
  const TerminalEntry* entry = nullptr;
  switch (depth) {
    case Depth::none: return TerminalLook{-1, -1, letters[index], land};
    case Depth::eight: entry = &terminal8[index]; break;
    case Depth::sixteen: entry = &terminal16[index]; break;
    case Depth::full: entry = &terminal256[index]; break;
  }
  return colourLook(entry->colour, entry->marks, noValue, land, depth);
}

TerminalLook terminalLook(BandState state, bool land, int colours) {
  const auto index = static_cast<std::size_t>(state);
  const bool noValue = state == BandState::noValue;
  const Depth depth = depthOf(colours);
  int colour = 0;
  switch (depth) {
    case Depth::none: return TerminalLook{-1, -1, bandLetters[index], land};
    case Depth::eight: colour = band8[index]; break;
    case Depth::sixteen: colour = band16[index]; break;
    case Depth::full: colour = band256[index]; break;
  }
  return colourLook(colour, 0, noValue, land, depth);
}

unsigned xtermColour(int index) {
  // The sixteen system colours as xterm sets them, then the 6x6x6 cube and
  // the grey ramp.
  constexpr std::array<unsigned, 16> system{
      0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
      0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  constexpr std::array<unsigned, 6> levels{0, 95, 135, 175, 215, 255};
  if (index < 16) return system[static_cast<std::size_t>(index)];
  if (index >= 232) return static_cast<unsigned>(8 + 10 * (index - 232)) * 0x010101u;
  const int i = index - 16;
  return levels[static_cast<std::size_t>(i / 36)] << 16 | levels[static_cast<std::size_t>(i / 6 % 6)] << 8 |
         levels[static_cast<std::size_t>(i % 6)];
}

}  // namespace quorvex
