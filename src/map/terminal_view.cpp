/*
 * Turns one hour of the map into a grid of character glyphs, and works out the header line, the
 * palette and the hour steps that go with it. Each character is taken back through the projection
 * to a point of the Earth, from there to a grid cell's MUF, its band and a colour kind. Colour
 * kinds tie the parts together: the glyphs hold them, and the palette is looked up by them.
 * Nothing here draws or keeps state.
 */
#include "map/terminal_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quorvex::map {

// Bands move up by one to leave 0 for "below", and the last kind means no value: band 0 becomes
// kind 1, which cellOfColourKind turns back into band 0.
int colourKindOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::belowBands: return 0;
    case CellKind::band: return cell.band + 1;
    case CellKind::noValue: break;
  }
  return colourKinds - 1;
}

CellBand cellOfColourKind(int kind) {
  if (kind == 0) return CellBand{CellKind::belowBands, -1};
  if (kind == colourKinds - 1) return CellBand{};
  return CellBand{CellKind::band, kind - 1};
}

namespace {

// The grid cell a point of the world lies in.
std::optional<Single> mufUnder(const MufMap& map, GeoPoint point, int hour) {
  const MapGrid& grid = map.grid;
  // Rows count from the south pole. Latitude 90 lands one past the last row (180 / 5 = 36 with
  // cells of 5 degrees and rows 0 to 35), so the clamp puts it in the last one.
  const int row = std::clamp(static_cast<int>((point.latitude() + 90) / grid.cellDegrees()), 0, grid.rows() - 1);
  const int column =
      std::clamp(static_cast<int>((point.eastLongitude() + 180) / grid.cellDegrees()), 0, grid.columns() - 1);
  return map.mufAt(row, column, hour);
}

}  // namespace

MapView mapView(const MufMap& map, const Projection& projection, const MapCase& mapCase,
                const LandMask& land, int rows, int columns, int hour) {
  MapView view{rows, columns, std::vector<MapGlyph>(static_cast<std::size_t>(rows) * columns)};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      MapGlyph& glyph = view.glyphs[static_cast<std::size_t>(r) * columns + c];
      // Each character shows the point at its centre.
      const PlanePoint centre{(c + 0.5) * projection.width() / columns,
                              (r + 0.5) * projection.height() / rows};
      // On a plate carree 80 columns wide, column 0 has its centre at x = 2.25, which is 177.75 W.
      const std::optional<GeoPoint> point = projection.inverse(centre);
      if (!point) {
        glyph.outside = true;
        continue;
      }
      glyph.colourKind = colourKindOf(bandOf(mufUnder(map, *point, hour)));
      glyph.land = land.isLand(point->latitude(), point->eastLongitude());
    }
  }
  // The character cell the station lies in.
  const PlanePoint station =
      projection.forward(GeoPoint(mapCase.station));
  // A station on the right or bottom edge would fall one past the grid without the clamp, which
  // itself needs at least one row and one column.
  const int r = std::clamp(static_cast<int>(station.y / projection.height() * rows), 0, rows - 1);
  const int c = std::clamp(static_cast<int>(station.x / projection.width() * columns), 0, columns - 1);
  view.glyphs[static_cast<std::size_t>(r) * columns + c].station = true;
  return view;
}

std::string headerText(const MapDescription& description, int hour, int columns) {
  std::string text = "QUORVEX  " + titleText(description, hour);
  const std::string keys = "Left/Right: hour  q: quit";
  const auto width = static_cast<std::size_t>(std::max(columns, 0));
  // The key help goes in whole, flush right and at least two blanks from the title, or not at all.
  if (text.size() + 2 + keys.size() <= width) {
    text += std::string(width - text.size() - keys.size(), ' ') + keys;
  }
  if (text.size() > width) text.resize(width);
  return text;
}

namespace {

// The 256-colour palette's 6x6x6 cube and grey ramp.
int nearest256(unsigned rgb) {
  const std::array<int, 6> levels{0, 95, 135, 175, 215, 255};
  const int red = static_cast<int>((rgb >> 16) & 0xFF);
  const int green = static_cast<int>((rgb >> 8) & 0xFF);
  const int blue = static_cast<int>(rgb & 0xFF);
  // The search starts at 16 because terminals differ in their first sixteen colours.
  int best = 16;
  long bestDistance = std::numeric_limits<long>::max();
  const auto consider = [&](int index, int r, int g, int b) {
    const long distance = long{r - red} * (r - red) + long{g - green} * (g - green) +
                          long{b - blue} * (b - blue);
    // On a tie the earlier index stays, so the cube wins over the grey ramp.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  };
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      // Pure red, for one, matches r = 5, g = b = 0: 16 + 36 * 5 = 196.
      for (int b = 0; b < 6; ++b) consider(16 + 36 * r + 6 * g + b, levels[r], levels[g], levels[b]);
    }
  }
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

// Below, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6 m, no value.
constexpr std::array<int, colourKinds> sixteen{0, 5, 4, 12, 6, 14, 2, 10, 3, 11, 9, 7};
// Neighbouring bands share a colour where eight must do.
constexpr std::array<int, colourKinds> eight{0, 5, 5, 4, 4, 6, 2, 2, 3, 3, 1, 7};

}  // namespace

// The kind must lie in 0..colourKinds - 1, as it indexes the tables directly.
int paletteColour(int kind, int colours) {
  if (colours >= 256) return nearest256(colourOf(cellOfColourKind(kind)));
  if (colours >= 16) return sixteen[static_cast<std::size_t>(kind)];
  return eight[static_cast<std::size_t>(kind)];
}

bool darkKind(int kind) { return kind <= 3; }

int stepHour(int hour, HourKey key) {
  switch (key) {
    // Adding hoursPerDay - 1 keeps the remainder from going negative at hour 0, which steps back
    // to the last hour.
    case HourKey::previous: return (hour + hoursPerDay - 1) % hoursPerDay;
    case HourKey::next: return (hour + 1) % hoursPerDay;
    case HourKey::first: return 0;
    case HourKey::last: break;
  }
  return hoursPerDay - 1;
}

}  // namespace quorvex::map
