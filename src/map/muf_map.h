// The MUF from one station to the centre of every cell of a world grid, for
// every UTC hour: the same model and the same stored case as a prediction
// of that one path. Pure computation, no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "case/case.h"
#include "map/world.h"
#include "model/earth_point.h"
#include "model/path_prediction.h"

namespace quorvex::map {

// A grid of square cells over the whole world. The cell centres, and so the
// destinations, are exact binary fractions (at 2 degrees: latitudes -89,
// -87, ..., 89 and longitudes -179, ..., 179), so that each is stored
// exactly as if its degrees had been typed.
class MapGrid {
 public:
  // Cells of 2, 1 or 0.5 degrees; nothing for any other size.
  static std::optional<MapGrid> withCellDegrees(double degrees);

  double cellDegrees() const { return cellDegrees_; }
  int rows() const { return rows_; }        // south to north
  int columns() const { return columns_; }  // west to east
  std::size_t cells() const { return static_cast<std::size_t>(rows_) * columns_; }

  // Centre of a cell, degrees north and degrees east.
  double latitudeOf(int row) const { return -90 + cellDegrees_ * (row + 0.5); }
  double longitudeOf(int column) const { return -180 + cellDegrees_ * (column + 0.5); }
  std::size_t indexOf(int row, int column) const {
    return static_cast<std::size_t>(row) * columns_ + column;
  }

 private:
  explicit MapGrid(double cellDegrees);
  double cellDegrees_;
  int rows_;
  int columns_;
};

// The grid cell a point of the world lies in (its row and column), the
// edges falling to the nearer cell.
struct GridCell {
  int row = 0;
  int column = 0;
};
GridCell cellUnder(const MapGrid& grid, GeoPoint point);

using DayOfMuf = HourlyMuf;

// The 24 hourly values of every cell, row by row from the south-west.
struct MufMap {
  MapGrid grid;
  // A cell whose arithmetic failed has no values.
  std::vector<DayOfMuf> values;
  std::vector<bool> hasValue;
  std::size_t cellsWithoutValue = 0;

  std::optional<Single> mufAt(int row, int column, int hour) const {
    const std::size_t i = grid.indexOf(row, column);
    if (!hasValue[i]) return std::nullopt;
    return values[i][static_cast<std::size_t>(hour)];
  }
};

// The centre of a cell stored as the case entry stores typed degrees.
EarthPoint destinationOf(const MapGrid& grid, int row, int column);

// The 24 values of one destination; nothing when its arithmetic fails.
std::optional<DayOfMuf> dayOfMufTo(const Case& mapCase, const EarthPoint& destination);

// A run of cells of one row, west to east: the unit the threads share.
struct CellRun {
  int row = 0;
  int firstColumn = 0;
  int endColumn = 0;  // one past its last
};

// The grid in runs, row after row from the south-west: whole rows cut into
// equal parts, at least `atLeast` runs (as far as there are cells), so
// that no thread is left with much more than the others at the end.
std::vector<CellRun> cellRuns(const MapGrid& grid, std::size_t atLeast);

// A run's values as computed, cell by cell.
struct RunValues {
  std::vector<DayOfMuf> values;
  std::vector<unsigned char> hasValue;  // 1 where the cell has its values
  std::size_t cellsWithoutValue = 0;
};

// The cells of `run`, into `into` (its buffers reused).
void computeRun(const Case& mapCase, const MapGrid& grid, const CellRun& run, RunValues& into);

// Work on items 0 .. count-1 by `threads` threads: `work(i)` once for
// every item, and `take(i)` on the calling thread, item after item in
// order, each after its own `work` has ended. With one thread the caller
// does it all; with more it only takes. At most `window` items are begun
// ahead of the next to be taken, which bounds what the work holds. A
// `take` that returns false stops everything: no item is begun after it
// and none taken. True when every item was taken.
bool forEachInOrder(std::size_t count, unsigned threads, std::size_t window,
                    const std::function<void(std::size_t)>& work,
                    const std::function<bool(std::size_t)>& take);

// Every cell of the grid, computed by `threads` threads (at least 1), each
// taking the next run not yet taken. The values do not depend on the count.
MufMap computeMufMap(const Case& mapCase, const MapGrid& grid, unsigned threads);

}  // namespace quorvex::map
