#include "map/bands.h"

#include <charconv>
#include <cmath>

#include "console/format.h"

namespace quorvex::map {

std::string mufFigure(Single muf) {
  // From 0 to 999.9, the field's own rounding without its general text
  // work, for the millions of values of a map: the tenths of the exact
  // value (a single's 24 bits times ten fit the extended format's 64),
  // rounded half up.
  if (muf >= 0 && muf < 1000) {
    const Extended scaled = static_cast<Extended>(muf) * 10;
    Extended whole = floorl(scaled);
    if (scaled - whole >= 0.5L) whole += 1;
    const auto tenths = static_cast<unsigned>(whole);
    if (tenths < 10000) {
      char text[8];
      char* end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
      *end++ = '.';
      *end++ = static_cast<char>('0' + tenths % 10);
      return std::string(text, end);
    }
  }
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
  // The index must be valid when kind is band: the cast would turn -1 into a huge one.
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
