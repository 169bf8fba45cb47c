// The areas of a map's bands at an hour: each cell's class (no value,
// below the bands, or the highest band reached) as a grid of numbers, and
// the polygons that equal classes make once their cells are dissolved.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bands/band_colours.h"
#include "map/muf_map.h"

namespace quorvex::map {

// A cell's class as a number: 0 no value, 1 below the bands, 2 + i the
// band bands[i].
int classNumberOf(const CellBand& cell);
CellBand cellBandOfClass(int number);
inline constexpr int classCount = 2 + bandCount;

// The class of every cell at one hour, rows from the south-west as in the
// map: the CSV figure's band.
struct ClassGrid {
  int rows = 0;
  int columns = 0;
  double cellDegrees = 0;
  std::vector<std::int32_t> classes;
};

// The hours a data output holds: `hour`, or the whole day.
std::vector<int> hourList(std::optional<int> hour);

// The class grids of `hours` (in that order), computed by `threads` threads.
std::vector<ClassGrid> classGridsOf(const MufMap& map, const std::vector<int>& hours,
                                    unsigned threads);

// A polygon in degrees east and north: its exterior ring first, counter-
// clockwise, then its holes clockwise; each ring closed (its last point
// its first), as RFC 7946 asks.
using Ring = std::vector<std::array<double, 2>>;
using Polygon = std::vector<Ring>;

// The polygons of one class: its cells dissolved, and how many there are.
struct ClassArea {
  int classNumber = 0;
  std::size_t cells = 0;
  std::vector<Polygon> polygons;
};

}  // namespace quorvex::map
