// What a figure shows of the amateur bands (bands/amateur_bands.h) in a map's
// cell or a table's: no value, below them, or the highest one it reaches;
// and their colours and legend words.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "bands/amateur_bands.h"
#include "numeric/arith.h"

namespace quorvex {

// What a cell shows: no value, no band reached, or the highest band reached.
enum class CellKind { noValue, belowBands, band };
struct CellBand {
  CellKind kind = CellKind::noValue;
  int band = -1;  // index into amateurBands when kind is band
  bool operator==(const CellBand&) const = default;
};

// The highest band the cell's printed figure reaches (highestBandOpen).
CellBand bandOf(std::optional<Single> muf);

// The colours, as 0xRRGGBB, shared by the picture and the terminal: an
// ordered ramp, dark blue to pale mint with lightness rising band by band
// for every eye, chosen (tools/palette-search.cpp) so that every two
// entries stay apart for normal vision and for each kind of dichromat, on
// sea and on land (see bands/palette.h).
inline constexpr std::array<unsigned, 10> bandColours{
    0x004E76, 0x0369DA, 0x986AC7, 0xCE6AB6, 0xFE699E,
    0xF7888B, 0xF0A475, 0xFBCC65, 0xEBE837, 0xCCFFC9,
};
inline constexpr unsigned belowBandsColour = 0x404040;
inline constexpr unsigned noValueColour = 0xE1E1E1;
inline constexpr unsigned stationColour = 0xFFFFFF;

unsigned colourOf(const CellBand& cell);

// The legend's words for a cell kind: "20 m (14 MHz)", "below 3.5 MHz", "no value".
std::string legendText(const CellBand& cell);

}  // namespace quorvex
