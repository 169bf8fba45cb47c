// How the map's cells and the band tables' bands look, on a picture and on a
// terminal, so that every entry of the legend stays apart for every kind of
// colour vision: land as a hatch over the band colour, the two colours of a
// single band, and each cell's colour, character and attributes on
// terminals of 256, 16 or 8 colours or none.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "bands/band_colours.h"
#include "bands/colour_vision.h"

namespace quorvex {

// The legend's entries in order: below the bands, the bands from 80 m up,
// no value.
inline constexpr int paletteEntries = bandCount + 2;
inline constexpr std::array<CellBand, paletteEntries> legendEntries{{
    {CellKind::belowBands, -1},
    {CellKind::band, 0}, {CellKind::band, 1}, {CellKind::band, 2}, {CellKind::band, 3},
    {CellKind::band, 4}, {CellKind::band, 5}, {CellKind::band, 6}, {CellKind::band, 7},
    {CellKind::band, 8}, {CellKind::band, 9},
    {CellKind::noValue, -1},
}};
// A cell's place in legendEntries.
int legendIndexOf(const CellBand& cell);

// Land: the cell's colour crossed by thin black diagonal lines ("/"), one
// pixel in every hatchPeriod along each row, so that a quarter of the
// pixels carry ink. Pixel coordinates are the picture's own, so the hatch
// runs on unbroken from cell to cell.
inline constexpr int hatchPeriod = 4;
inline constexpr unsigned hatchInk = 0x000000;
inline constexpr double hatchInkFraction = 1.0 / hatchPeriod;
constexpr bool isHatchPixel(int x, int y) { return ((x + y) % hatchPeriod + hatchPeriod) % hatchPeriod == 0; }

// The colour of the land pixel (x, y) where the sea would be `colour`.
constexpr unsigned landPixelColour(unsigned colour, int x, int y) {
  return isHatchPixel(x, y) ? hatchInk : colour;
}
// One period of the hatch, row by row, for a repeating pattern whose origin
// is the picture's (0, 0): tile[y * hatchPeriod + x].
std::array<unsigned, hatchPeriod * hatchPeriod> landTile(unsigned colour);
// What land of that colour looks like from where the hatch blurs: the area
// average in linear light.
LinearRgb landAverage(unsigned colour);

// One band at a time, in the three states of bandOpening: open on most
// days, on some days, closed; no value where the cell has none. Open on
// most days is light and warm, on some days a darker rust, closed dark and
// cool: they differ by lightness above all, which every eye sees.
inline constexpr unsigned bandOpenColour = 0xFFC83D;
inline constexpr unsigned bandSomeDaysColour = 0x934509;
inline constexpr unsigned bandClosedColour = 0x3B4A66;
enum class BandState { mostDays, someDays, closed, noValue };
inline constexpr std::array<BandState, 4> bandStates{BandState::mostDays, BandState::someDays, BandState::closed,
                                                     BandState::noValue};
// The state of `band` (an index into amateurBands) by a cell's figure.
BandState bandStateOf(std::optional<Single> muf, int band);
unsigned colourOf(BandState state);
// The legend's words: "open on most days", "open on some days", "closed",
// "no value".
std::string bandStateText(BandState state);

// A character cell of the terminal map or a band table. Colours are the
// terminal's colour numbers, -1 where there are none (the terminal's own);
// `reverse` swaps foreground and background.
struct TerminalLook {
  int background = -1;
  int foreground = -1;
  char glyph = ' ';
  bool reverse = false;
  bool operator==(const TerminalLook&) const = default;
};

// What a cell shows on a terminal with `colours` colours (its COLORS; 0 or
// fewer than 8 for none). With colours, the background carries the band,
// sea is blank and land hatched "/"; where a band must share its colour, or
// has one a dichromat could take for a neighbour's, it gets its own
// characters ("+" on sea, "x" on land, or ":" and "%"). Without colours each
// entry has a letter ("." below the bands, A to J from 80 m, "?" no value)
// and land is the same letter in reverse video. No value shows "?" in
// colour too, reversed on land.
TerminalLook terminalLook(const CellBand& cell, bool land, int colours);
// The same for one band at a time; without colours "#" open on most days,
// "+" on some days, "." closed.
TerminalLook terminalLook(BandState state, bool land, int colours);

// The default colours of xterm's palette (0..255), the colours the terminal
// tables above were chosen for.
unsigned xtermColour(int index);

}  // namespace quorvex
