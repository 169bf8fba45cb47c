// What the terminal map shows in each character cell, worked out without
// the terminal: the map's plane over the window's map area, each character
// standing for the point at its centre, and how it looks on a terminal of
// so many colours (bands/palette.h); the header, the help line, the legend.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bands/band_colours.h"
#include "bands/palette.h"
#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "map/world.h"

namespace quorvex::map {

// The smallest window the map is drawn in; a smaller one gets a notice.
inline constexpr int smallestColumns = 80;
inline constexpr int smallestRows = 24;

// The window: a header row, the map, and the legend's rows at the foot
// (see legendRowsFor). With a destination a second header row gives the
// path's aim (aimText). In a geomagnetic storm today the storm's rows
// follow (stormRows). While the cursor is shown, the legend's rows give
// what lies under it (cursorText) and the cursor's keys instead.
inline constexpr int headerRows = 1;
int headerRowsFor(bool destination);

// The colour kinds of the terminal: what cells and legend entries show.
// 0 below the bands, 1..10 the bands from 80 m up, 11 no value (the
// places of legendEntries).
inline constexpr int colourKinds = 12;
int colourKindOf(const CellBand& cell);
CellBand cellOfColourKind(int kind);

struct MapGlyph {
  int colourKind = 0;
  std::optional<Single> muf;  // the cell's figure, for one band's three states
  bool land = false;
  bool station = false;
  bool destination = false;
  bool outside = false;  // beyond the projected area: nothing to show
};

// Which part of the plane the characters show: the character in row r,
// column c stands for the place (left + (c + 0.5) * cellWidth,
// top + (r + 0.5) * cellHeight). A plate carree fills the area; an
// azimuthal disc stays round, a character being about twice as tall as it
// is wide, and is centred in it.
struct ViewFrame {
  double left = 0;
  double top = 0;
  double cellWidth = 1;
  double cellHeight = 1;
};
ViewFrame viewFrame(const Projection& projection, int rows, int columns);
// The character a place of the plane falls in: {row, column}, perhaps
// outside the area.
std::pair<int, int> characterOf(const ViewFrame& frame, PlanePoint place);

// Rows x columns glyphs of the map area (row 0 at the top) for the hour.
struct MapView {
  int rows = 0;
  int columns = 0;
  std::vector<MapGlyph> glyphs;
  const MapGlyph& at(int row, int column) const {
    return glyphs[static_cast<std::size_t>(row) * columns + column];
  }
};
MapView mapView(const MufMap& map, const Projection& projection, const Case& mapCase, const LandMask& land,
                int rows, int columns, int hour, std::optional<GeoPoint> destination = std::nullopt);

// How a glyph looks on a terminal of `colours` colours (0 for none), with
// every band or one (an index of the bands). The station is a bold "@",
// the destination a bold "*", on the terminal's own colours in reverse.
TerminalLook lookOf(const MapGlyph& glyph, std::optional<int> band, int colours);

// The header row: the title on the left and the keys on the right, the
// longest hint that fits; at least "?: help", the title cut to make room.
std::string headerText(const MapDescription& description, int hour, std::optional<int> band, int columns);
// The help line `?` shows in place of the legend, and the cursor's keys
// on the line under it; under what the cursor reads, its own keys.
std::string helpText(int columns);
std::string cursorHelpText(int columns);
std::string cursorKeysText(int columns);

// The destination's bearing and distance both ways round, as predict
// gives them: "Aim: JO01 52° 5,420 km (long path 232° 34,600 km)"; empty
// without a destination. At most `columns` columns.
std::string aimText(const MapDescription& description, int columns);

// Today's geomagnetic storm as the picture's legend says it (the
// description's storm notes), one after another on the rows under the
// header: "Geomagnetic storm: Kp 6.00 at ... highest; paths above 60°
// geomagnetic latitude are disturbed; the path to JO01 is disturbed",
// wrapped between words to `columns` columns, on at most stormRowsAtMost
// rows. None without a storm.
inline constexpr int stormRowsAtMost = 3;
std::vector<std::string> stormRows(const MapDescription& description, int columns);

// A character of the map area: its row and column (row 0 the map's top).
struct MapCharacter {
  int row = 0;
  int column = 0;
  bool operator==(const MapCharacter&) const = default;
};

// The character the station falls in, where the cursor starts.
MapCharacter stationCharacter(const Projection& projection, const Case& mapCase, int rows, int columns);

// The cursor moved by a key: h, j, k, l a character left, down, up or
// right, H, J, K, L eight; kept inside the map area. Nothing for any
// other key (c hides the cursor).
std::optional<MapCharacter> movedCursor(MapCharacter cursor, const std::string& key, int rows, int columns);

// What lies under the cursor: the point at the character's centre, its
// bearing and distance from the station (on the report's sphere), and the
// MUF of its cell at the hour, with one band whether it reaches it:
// "Cursor 51.5N,0.5W  52° 5,420 km  MUF 21.3 MHz (20 m open most days)". At most
// `columns` columns.
std::string cursorText(const MufMap& map, const Projection& projection, const Case& mapCase, int rows,
                       int columns, MapCharacter cursor, int hour, std::optional<int> band);

// A text cut to `columns` columns, whole UTF-8 characters kept.
std::string fittedText(const std::string& text, int columns);

// The legend's entries as placed in its rows: each a sea and a land
// swatch (two characters), then its words: "20 m (14 MHz)".
struct TerminalLegendEntry {
  int row = 0;     // from the legend's first
  int column = 0;  // of the first swatch
  TerminalLook sea;
  TerminalLook land;
  std::string text;
};
std::vector<TerminalLegendEntry> terminalLegend(std::optional<int> band, bool destination, int colours,
                                                int columns);
// The rows the legend takes: as many as every band's needs, so that the
// map keeps its size as `b` steps through them.
int legendRowsFor(bool destination, int columns);

// The hour after a key: Left/Right and -/+ step with wrap-around, Home and
// End go to 0 and 23.
enum class HourKey { previous, next, first, last };
int stepHour(int hour, HourKey key);

// The band after `b` (up) or `B` (down): every band, 80 m, ... 6 m, every
// band again.
std::optional<int> stepBand(std::optional<int> band, bool up);

}  // namespace quorvex::map
