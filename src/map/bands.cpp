#include "map/bands.h"

#include "console/format.h"

namespace quorvex::map {

std::string mufFigure(Single muf) {
  // The report's field is "##.#", which prints 100 MHz as "%100.0"; one more
  // place keeps the same digits without the overflow mark.
  std::string text = formatUsing("###.#", muf);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

CellBand bandOf(std::optional<Single> muf) {
  if (!muf) return CellBand{};
  // Tenths of the printed figure; 100 MHz at most, so it always fits.
  int tenths = 0;
  for (char c : mufFigure(*muf)) {
    if (c >= '0' && c <= '9') tenths = tenths * 10 + (c - '0');
  }
  CellBand cell{CellKind::belowBands, -1};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (tenths >= bands[i].lowestTenths) cell = CellBand{CellKind::band, static_cast<int>(i)};
  }
  return cell;
}

unsigned colourOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return noValueColour;
    case CellKind::belowBands: return belowBandsColour;
    case CellKind::band: break;
  }
  return bandColours[static_cast<std::size_t>(cell.band)];
}

std::string legendText(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return "no value";
    case CellKind::belowBands: return "below 3.5 MHz";
    case CellKind::band: break;
  }
  const Band& band = bands[static_cast<std::size_t>(cell.band)];
  return std::string(band.name) + " (" + std::string(band.mhz) + " MHz)";
}

}  // namespace quorvex::map
