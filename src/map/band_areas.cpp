/*
 * Turns a map's figures into grids of small class numbers, one grid for each hour asked for, and
 * converts between those numbers and CellBand. Rows are shared out among threads, which write
 * straight into grids sized beforehand.
 */
#include "map/band_areas.h"

namespace quorvex::map {

int classNumberOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return 0;
    case CellKind::belowBands: return 1;
    case CellKind::band: break;
  }
  return 2 + cell.band;
}

// The inverse of classNumberOf: 5 gives band index 3, which gives 5 again. Negative numbers count
// as no value.
CellBand cellBandOfClass(int number) {
  if (number <= 0) return CellBand{};
  if (number == 1) return CellBand{CellKind::belowBands, -1};
  return CellBand{CellKind::band, number - 2};
}

std::vector<int> hourList(std::optional<int> hour) {
  if (hour) return {*hour};
  std::vector<int> hours;
  for (int h = 0; h < hoursPerDay; ++h) hours.push_back(h);
  return hours;
}

std::vector<ClassGrid> classGridsOf(const MufMap& map, const std::vector<int>& hours,
                                    unsigned threads) {
  const MapGrid& grid = map.grid;
  std::vector<ClassGrid> grids(hours.size());
  for (ClassGrid& g : grids) {
    g = ClassGrid{grid.rows(), grid.columns(), grid.cellDegrees(),
                  std::vector<std::int32_t>(grid.cells())};
  }
  // A band is read from the printed figure, which is worth sharing out.
  const auto work = [&](std::size_t r) {
    const int row = static_cast<int>(r);
    for (int column = 0; column < grid.columns(); ++column) {
      const std::size_t i = grid.indexOf(row, column);
      for (std::size_t h = 0; h < hours.size(); ++h) {
        grids[h].classes[i] = classNumberOf(bandOf(map.mufAt(row, column, hours[h])));
      }
    }
  };
  const auto rows = static_cast<std::size_t>(grid.rows());
  // Each row fills its own cells, so the threads need no lock. The results are already in place,
  // so the in-order step only says to go on, and the window can span all the rows.
  forEachInOrder(rows, threads, rows, work, [](std::size_t) { return true; });
  return grids;
}

}  // namespace quorvex::map
