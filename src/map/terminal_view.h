// What the terminal map shows in each character cell, worked out without
// the terminal: the map's plane stretched over the window's map area, each
// character standing for the point at its centre.
#pragma once

#include <string>
#include <vector>

#include "map/bands.h"
#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "map/world.h"

namespace quorvex::map {

// The smallest window the map is drawn in; a smaller one gets a notice.
inline constexpr int smallestColumns = 80;
inline constexpr int smallestRows = 24;

// The window: a header row, the map, and the legend's rows at the foot.
inline constexpr int headerRows = 1;
inline constexpr int legendRows = 2;

// The colour kinds of the terminal: what cells and legend entries show.
// 0 below the bands, 1..10 the bands from 80 m up, 11 no value.
inline constexpr int colourKinds = 12;
int colourKindOf(const CellBand& cell);
CellBand cellOfColourKind(int kind);

struct MapGlyph {
  int colourKind = 0;
  bool land = false;
  bool station = false;
  bool outside = false;  // beyond the projected area: nothing to show
};

// Rows x columns glyphs of the map area (row 0 at the top, the north),
// for the hour.
struct MapView {
  int rows = 0;
  int columns = 0;
  std::vector<MapGlyph> glyphs;
  const MapGlyph& at(int row, int column) const {
    return glyphs[static_cast<std::size_t>(row) * columns + column];
  }
};
MapView mapView(const MufMap& map, const Projection& projection, const MapCase& mapCase,
                const LandMask& land, int rows, int columns, int hour);

// The header row: the title on the left, the keys on the right when they fit.
std::string headerText(const MapDescription& description, int hour, int columns);

// Colour numbers of the terminal's palette for a kind: the nearest of the
// 256-colour palette, or one of the 16 or the 8 standard colours.
int paletteColour(int kind, int colours);
// Whether text on that kind is best drawn light.
bool darkKind(int kind);

// The hour after a key: Left/Right and -/+ step with wrap-around, Home and
// End go to 0 and 23.
enum class HourKey { previous, next, first, last };
int stepHour(int hour, HourKey key);

}  // namespace quorvex::map
