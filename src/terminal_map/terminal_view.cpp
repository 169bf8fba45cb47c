/*
 * Works out glyphs, looks, legend places and lines of text from a MUF map, a window size, an hour
 * and a band, without writing to the terminal. viewFrame fixes the part of the plane one character
 * covers; mapView, stationCharacter and cursorText build on it, so their places agree only for the
 * same projection, rows and columns. No function keeps anything between calls: stepHour, stepBand
 * and movedCursor take the present value and return the next for the caller to hold.
 */
#include "terminal_map/terminal_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "map/sphere.h"


namespace quorvex::map {

int colourKindOf(const CellBand& cell) { return legendIndexOf(cell); }

// The inverse of colourKindOf. The index is not checked, so kind must be a place in legendEntries.
CellBand cellOfColourKind(int kind) { return legendEntries[static_cast<std::size_t>(kind)]; }

ViewFrame viewFrame(const Projection& projection, int rows, int columns) {
  if (projection.kind() == Projection::Kind::plateCarree) {
    return ViewFrame{0, 0, projection.width() / columns, projection.height() / rows};
  }
  // Characters about twice as tall as wide: the disc fits both ways.
  const double cellWidth = std::max(projection.width() / columns, projection.height() / (2.0 * rows));
  // The larger of the two widths is the one that lets the whole plane in. For a plane 2 by 2 on 20
  // rows and 80 columns they are 0.025 and 0.05: 0.05 gives a height of 0.1, twenty rows cover 2
  // exactly, and left is (2 - 80 * 0.05) / 2 = -1, which leaves equal margins at the sides.
  const double cellHeight = 2 * cellWidth;
  return ViewFrame{(projection.width() - columns * cellWidth) / 2, (projection.height() - rows * cellHeight) / 2,
                   cellWidth, cellHeight};
}

std::pair<int, int> characterOf(const ViewFrame& frame, PlanePoint place) {
  // floor, not a bare cast: a place just left of or above the frame gives -1, where truncation
  // toward zero would put it in character 0.
  return {static_cast<int>(std::floor((place.y - frame.top) / frame.cellHeight)),
          static_cast<int>(std::floor((place.x - frame.left) / frame.cellWidth))};
}

namespace {

void markPoint(MapView& view, const Projection& projection, const ViewFrame& frame, GeoPoint point,
               bool MapGlyph::*mark) {
  auto [r, c] = characterOf(frame, projection.forward(point));
  // A point on the map's last edge (the south pole, 180 E) is in the last character.
  r = std::clamp(r, 0, view.rows - 1);
  c = std::clamp(c, 0, view.columns - 1);
  view.glyphs[static_cast<std::size_t>(r) * view.columns + c].*mark = true;
}

}  // namespace

MapView mapView(const MufMap& map, const Projection& projection, const Case& mapCase, const LandMask& land,
                int rows, int columns, int hour, std::optional<GeoPoint> destination) {
  MapView view{rows, columns, std::vector<MapGlyph>(static_cast<std::size_t>(rows) * columns)};
  const ViewFrame frame = viewFrame(projection, rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      MapGlyph& glyph = view.glyphs[static_cast<std::size_t>(r) * columns + c];
      // Each character shows the point at its centre.
      const PlanePoint centre{frame.left + (c + 0.5) * frame.cellWidth, frame.top + (r + 0.5) * frame.cellHeight};
      const std::optional<GeoPoint> point = projection.inverse(centre);
      // An outside glyph keeps colourKind 0, which is a real kind too, so a reader must test
      // outside before the colour.
      if (!point) {
        glyph.outside = true;
        continue;
      }
      const GridCell cell = cellUnder(map.grid, *point);
      // The figure is kept beside the kind so that lookOf can judge a single band from the same
      // view; a new hour needs a new mapView.
      glyph.muf = map.mufAt(cell.row, cell.column, hour);
      glyph.colourKind = colourKindOf(bandOf(glyph.muf));
      glyph.land = land.isLand(point->latitude(), point->eastLongitude());
    }
  }
  if (destination) markPoint(view, projection, frame, *destination, &MapGlyph::destination);
  markPoint(view, projection, frame, stationPoint(mapCase), &MapGlyph::station);
  return view;
}

TerminalLook lookOf(const MapGlyph& glyph, std::optional<int> band, int colours) {
  // The order matters: a character can carry both marks, and then the station is the one seen. A
  // mark can also fall in a character whose centre lies outside the disc, so both marks are tested
  // before outside.
  if (glyph.station) return TerminalLook{-1, -1, '@', true};
  if (glyph.destination) return TerminalLook{-1, -1, '*', true};
  if (glyph.outside) return TerminalLook{};
  const CellBand cell = cellOfColourKind(glyph.colourKind);
  return band ? terminalLook(bandStateOf(glyph.muf, *band), glyph.land, colours) : terminalLook(cell, glyph.land, colours);
}

namespace {

// The title as the header can hold it: whole where it fits beside the
// shortest hint; else without the program's name, then the activity, then
// the date (the legend's rows and the help give those), so that the path's
// MUF, which nothing else on the screen gives, stays.
std::string headerTitle(const MapDescription& description, int hour, std::optional<int> band, std::size_t room) {
  std::string text = "QUORVEX  " + titleText(description, hour, band);
  if (text.size() <= room || !description.path) return text;
  const std::string what = (band ? bandWording(*band) : std::string("MUF")) + " from " + description.stationText;
  const std::string path = "  " + pathMufText(description, hour);
  const std::string date = "  " + dateText(description.mapCase);
  const std::string activity = "  " + activityText(description);
  const std::string hours = "  " + hourText(hour);
  for (const std::string& shorter : {what + date + activity + hours + path, what + date + hours + path,
                                     what + hours + path}) {
    if (shorter.size() <= room) return shorter;
  }
  return what + hours + path;
}

}  // namespace

std::string headerText(const MapDescription& description, int hour, std::optional<int> band, int columns) {
  const auto width = static_cast<std::size_t>(std::max(columns, 0));
  // The 9 is "?: help" (7) and two spaces, so a title within room leaves a place for the shortest
  // hint. At 80 columns room is 71; a title of up to 33 gets the longest hint (45), one of up to
  // 62 the middle hint (16).
  std::string text = headerTitle(description, hour, band, width >= 9 ? width - 9 : 0);
  static const std::string hints[] = {"Left/Right: hour  b/B: band  ?: help  q: quit", "?: help  q: quit",
                                      "?: help"};
  for (const std::string& hint : hints) {
    if (text.size() + 2 + hint.size() <= width) {
      return text + std::string(width - text.size() - hint.size(), ' ') + hint;
    }
  }
  // The title gives way: a new user always sees where help is.
  const std::string& hint = hints[2];
  // Returns before the subtraction below, which is unsigned and would wrap round to a huge size in
  // a window narrower than 9.
  if (width < hint.size() + 2) return hint.substr(0, width);
  text.resize(width - hint.size() - 2);
  return text + "  " + hint;
}

std::string helpText(int columns) {
  std::string text = "Left/Right or -/+: hour  Home/End: 00/23 UTC  b/B: band up/down  q/Esc: quit";
  if (text.size() > static_cast<std::size_t>(std::max(columns, 0))) text.resize(static_cast<std::size_t>(columns));
  return text;
}

int headerRowsFor(bool destination) { return headerRows + (destination ? 1 : 0); }

std::string cursorHelpText(int columns) {
  return fittedText("h/j/k/l: move the cursor  H/J/K/L: by 8  c: hide it  ?: close this help", columns);
}

std::string cursorKeysText(int columns) {
  return fittedText("h/j/k/l, H/J/K/L: move the cursor  c: the legend again", columns);
}

// The count rises at a character's first byte, so the cut falls just before character number
// columns + 1 and no character is split. "60° N" at 3 columns: 6, 0 and the two bytes of ° count
// 3, the space meets the limit, and four bytes come back.
std::string fittedText(const std::string& text, int columns) {
  int shown = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that does not continue one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && shown++ == columns) return text.substr(0, i);
  }
  return text;
}

std::string aimText(const MapDescription& description, int columns) {
  if (!description.path) return "";
  return fittedText("Aim: " + pathGeometryText(description), columns);
}

namespace {

// The columns a text takes: a column a UTF-8 character.
int columnsOf(const std::string& text) {
  int shown = 0;
  for (const char byte : text) shown += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return shown;
}

}  // namespace

std::vector<std::string> stormRows(const MapDescription& description, int columns) {
  std::vector<std::string> rows;
  // With no columns fittedText would return an empty piece and the cutting loop below would never
  // shorten the row, so this returns first.
  if (description.stormNotes.empty() || columns <= 0) return rows;
  std::string text;
  for (const std::string& note : description.stormNotes) text += (text.empty() ? "" : "; ") + note;
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  std::string row;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!row.empty() && columnsOf(row) + 1 + columnsOf(word) <= columns) {
      row += " " + word;
      continue;
    }
    if (!row.empty()) rows.push_back(row);
    row = word;
    // A word wider than the window, cut where it meets the edge.
    while (columnsOf(row) > columns) {
      rows.push_back(fittedText(row, columns));
      // Erased by the bytes just pushed, not by columns, since a character may take several bytes.
      // What is left stays in row, so the next word can join it.
      row.erase(0, rows.back().size());
    }
  }
  if (!row.empty()) rows.push_back(row);
  if (rows.size() > static_cast<std::size_t>(stormRowsAtMost)) rows.resize(stormRowsAtMost);
  return rows;
}

MapCharacter stationCharacter(const Projection& projection, const Case& mapCase, int rows, int columns) {
  // The same clamp as in markPoint, so the cursor starts on the station's "@". rows and columns
  // must be at least 1, or clamp's bounds cross.
  const auto [r, c] = characterOf(viewFrame(projection, rows, columns), projection.forward(stationPoint(mapCase)));
  return {std::clamp(r, 0, rows - 1), std::clamp(c, 0, columns - 1)};
}

std::optional<MapCharacter> movedCursor(MapCharacter cursor, const std::string& key, int rows, int columns) {
  if (key.size() != 1) return std::nullopt;
  const char k = key[0];
  const int step = (k >= 'A' && k <= 'Z') ? 8 : 1;
  switch (k | 0x20) {
    case 'h': cursor.column -= step; break;
    case 'l': cursor.column += step; break;
    case 'k': cursor.row -= step; break;
    case 'j': cursor.row += step; break;
    default: return std::nullopt;
  }
  return MapCharacter{std::clamp(cursor.row, 0, rows - 1), std::clamp(cursor.column, 0, columns - 1)};
}

namespace {

// "51.5N", "0.5W": a tenth of a degree.
std::string tenthsText(double degrees, char positive, char negative) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%c", std::fabs(degrees), degrees < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string cursorText(const MufMap& map, const Projection& projection, const Case& mapCase, int rows,
                       int columns, MapCharacter cursor, int hour, std::optional<int> band) {
  const ViewFrame frame = viewFrame(projection, rows, columns);
  // The same centre as mapView takes, so the figure read out belongs to the cell whose colour is
  // shown under the cursor.
  const PlanePoint centre{frame.left + (cursor.column + 0.5) * frame.cellWidth,
                          frame.top + (cursor.row + 0.5) * frame.cellHeight};
  const std::optional<GeoPoint> point = projection.inverse(centre);
  if (!point) return fittedText("Cursor: beyond the map", columns);
  const GeoPoint station = stationPoint(mapCase);
  std::string text = "Cursor " + tenthsText(point->latitude(), 'N', 'S') + "," +
                     tenthsText(point->eastLongitude(), 'E', 'W') + "  " +
                     bearingText(bearingDegrees(station, *point)) + " " +
                     kilometresText(arcDegrees(station, *point) * kmPerDegree) + "  ";
  const GridCell cell = cellUnder(map.grid, *point);
  const std::optional<Single> muf = map.mufAt(cell.row, cell.column, hour);
  if (!muf) return fittedText(text + "no value", columns);
  text += "MUF " + mufFigure(*muf) + " MHz";
  if (band) {
    const BandState state = bandStateOf(*muf, *band);
    text += " (" + std::string(amateurBands[static_cast<std::size_t>(*band)].name) +
            (state == BandState::mostDays   ? " open most days)"
             : state == BandState::someDays ? " open some days)"
                                            : " closed)");
  }
  return fittedText(text, columns);
}

std::vector<TerminalLegendEntry> terminalLegend(std::optional<int> band, bool destination, int colours,
                                                int columns) {
  std::vector<TerminalLegendEntry> entries;
  if (band) {
    const std::string wording = bandWording(*band);
    for (const BandState state : bandStates) {
      const std::string text = state == BandState::mostDays ? wording + " " + bandStateText(state) : bandStateText(state);
      entries.push_back({0, 0, terminalLook(state, false, colours), terminalLook(state, true, colours), text});
    }
  } else {
    for (const CellBand& cell : legendEntries) {
      entries.push_back({0, 0, terminalLook(cell, false, colours), terminalLook(cell, true, colours), legendText(cell)});
    }
  }
  const TerminalLook station{-1, -1, '@', true};
  entries.push_back({0, 0, station, station, "station"});
  if (destination) {
    const TerminalLook mark{-1, -1, '*', true};
    entries.push_back({0, 0, mark, mark, "destination"});
  }
  // Packed row by row, an entry where it fits whole.
  int row = 0;
  int column = 0;
  for (TerminalLegendEntry& entry : entries) {
    // 3 is the two swatches and one column before the words; the 2 added later is the gap to the
    // next entry. "20 m (14 MHz)" is 13 long, so 16 wide, and a row of such entries starts them at
    // 0, 18, 36 and 54; one at 72 would end at 88 and wraps in 80 columns.
    const int width = 3 + static_cast<int>(entry.text.size());
    if (column > 0 && column + width > columns) {
      ++row;
      column = 0;
    }
    entry.row = row;
    entry.column = column;
    column += width + 2;
  }
  return entries;
}

int legendRowsFor(bool destination, int columns) {
  // Rows never fall along the list and the station's entry is there in every case, so back()
  // exists and holds the last row. Colours change looks, not widths, so 0 will do.
  return terminalLegend(std::nullopt, destination, 0, columns).back().row + 1;
}

int stepHour(int hour, HourKey key) {
  switch (key) {
    // Adding a day less one avoids a negative remainder: hour 0 gives 23 % 24 = 23, not -1.
    case HourKey::previous: return (hour + hoursPerDay - 1) % hoursPerDay;
    case HourKey::next: return (hour + 1) % hoursPerDay;
    case HourKey::first: return 0;
    case HourKey::last: break;
  }
  return hoursPerDay - 1;
}

// No band is one more place in the ring, between the last band and the first, so both directions
// reach it and bandCount + 1 steps come back to the start.
std::optional<int> stepBand(std::optional<int> band, bool up) {
  if (up) {
    if (!band) return 0;
    if (*band + 1 < bandCount) return *band + 1;
    return std::nullopt;
  }
  if (!band) return bandCount - 1;
  if (*band > 0) return *band - 1;
  return std::nullopt;
}

}  // namespace quorvex::map
