/*
 * Turns an hour's MUF into the cell that a map or table shows, and that cell into its colour or
 * its legend words.
 */
#include "bands/band_colours.h"

namespace quorvex {

CellBand bandOf(std::optional<Single> muf) {
  if (!muf) return CellBand{};
  const std::optional<int> band = highestBandOpen(*muf);
  if (!band) return CellBand{CellKind::belowBands, -1};
  return CellBand{CellKind::band, *band};
}

unsigned colourOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return noValueColour;
    case CellKind::belowBands: return belowBandsColour;
    case CellKind::band: break;
  }
  // Reached only for kind band, so the index must be 0 to 9; the other kinds' -1 would wrap to a
  // huge subscript.
  return bandColours[static_cast<std::size_t>(cell.band)];
}

std::string legendText(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return "no value";
    case CellKind::belowBands: return "below 3.5 MHz";
    case CellKind::band: break;
  }
  return bandWording(cell.band);
}

}  // namespace quorvex
