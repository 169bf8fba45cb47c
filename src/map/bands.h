// The amateur bands a map cell is coloured by, and the figure a MUF is
// printed as.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/arith.h"

namespace quorvex::map {

// The MUF to one decimal exactly as the report prints it ("14.2").
std::string mufFigure(Single muf);

struct Band {
  int lowestTenths;          // lowest frequency of the band, tenths of a MHz
  std::string_view name;     // "20 m"
  std::string_view mhz;      // "14"
};

// From the lowest band up: 80, 60, 40, 30, 20, 17, 15, 12, 10 and 6 metres.
inline constexpr std::array<Band, 10> bands{{
    {35, "80 m", "3.5"},  {53, "60 m", "5.3"},   {70, "40 m", "7"},    {101, "30 m", "10.1"},
    {140, "20 m", "14"},  {181, "17 m", "18.1"}, {210, "15 m", "21"},  {249, "12 m", "24.9"},
    {280, "10 m", "28"},  {500, "6 m", "50"},
}};

// What a cell shows: no value, no band reached, or the highest band reached.
enum class CellKind { noValue, belowBands, band };
struct CellBand {
  CellKind kind = CellKind::noValue;
  int band = -1;  // index into `bands` when kind is band
  bool operator==(const CellBand&) const = default;
};

// The highest band whose lowest frequency the printed figure reaches: a
// cell that reads 14.0 opens 20 m, whatever the digits beyond.
CellBand bandOf(std::optional<Single> muf);

// Whether the hour's MUF opens the band (an index into `bands`): the same
// rule, so a band is open exactly when it is the highest open or below it.
bool bandOpen(Single muf, int band);

// A band as a person types it: "20m", "20 m", "20" or "20M" (blanks around
// it ignored). Nothing for any other text.
std::optional<int> parseBand(std::string_view text);

// The names parseBand accepts, for a refusal: "80m, 60m, 40m, ... 6m".
std::string acceptedBandNames();

// The refusal of a text that is not a band, naming the accepted ones:
// "\"19m\" is not a band; accepted: 80m, 60m, ..., 6m".
std::string bandRefusal(std::string_view text);

// The band's name without its blank, as columns and keys write it: "20m".
std::string compactBandName(int band);

// The colours, as 0xRRGGBB, shared by the picture and the terminal: an
// ordered ramp, dark blue to pale mint with lightness rising band by band
// for every eye, chosen (tools/palette-search.cpp) so that every two
// entries stay apart for normal vision and for each kind of dichromat, on
// sea and on land (see map/palette.h).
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

}  // namespace quorvex::map
