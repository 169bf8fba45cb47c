#include "map/muf_map.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>


namespace quorvex::map {

MapGrid::MapGrid(double cellDegrees)
    : cellDegrees_(cellDegrees),
      rows_(static_cast<int>(180 / cellDegrees)),
      columns_(static_cast<int>(360 / cellDegrees)) {}

std::optional<MapGrid> MapGrid::withCellDegrees(double degrees) {
  // Only sizes whose centres are exact binary fractions.
  if (degrees == 2 || degrees == 1 || degrees == 0.5) return MapGrid(degrees);
  return std::nullopt;
}

GridCell cellUnder(const MapGrid& grid, GeoPoint point) {
  const int row = std::clamp(static_cast<int>(std::floor((point.latitude() + 90) / grid.cellDegrees())), 0, grid.rows() - 1);
  const int column =
      std::clamp(static_cast<int>(std::floor((point.eastLongitude() + 180) / grid.cellDegrees())), 0, grid.columns() - 1);
  return GridCell{row, column};
}

EarthPoint destinationOf(const MapGrid& grid, int row, int column) {
  // Exact in float: multiples of a quarter degree below 180.
  return EarthPoint::fromEastLongitude(static_cast<Single>(grid.latitudeOf(row)),
                                       static_cast<Single>(grid.longitudeOf(column)));
}

std::optional<DayOfMuf> dayOfMufTo(const Case& mapCase, const EarthPoint& destination) {
  static const ModelConstants constants = startUpModelConstants();
  // The same two ends through the same model as a predicted path.
  const PathPrediction prediction = predictPath(
      PathInDegrees{mapCase.transmitter, destination, mapCase.day, mapCase.month, mapCase.sunspotNumber},
      constants);
  // Where the prediction of this one path would end with the fatal report
  // before its last row, the cell has no value.
  if (prediction.hoursComputed() < hoursPerDay) return std::nullopt;
  return prediction.muf;
}

std::vector<CellRun> cellRuns(const MapGrid& grid, std::size_t atLeast) {
  const auto rows = static_cast<std::size_t>(grid.rows());
  const auto columns = static_cast<std::size_t>(grid.columns());
  const std::size_t parts = std::clamp<std::size_t>((atLeast + rows - 1) / rows, 1, columns);
  std::vector<CellRun> runs;
  runs.reserve(rows * parts);
  for (int row = 0; row < grid.rows(); ++row) {
    for (std::size_t part = 0; part < parts; ++part) {
      runs.push_back(CellRun{row, static_cast<int>(part * columns / parts),
                             static_cast<int>((part + 1) * columns / parts)});
    }
  }
  return runs;
}

void computeRun(const Case& mapCase, const MapGrid& grid, const CellRun& run, RunValues& into) {
  const auto cells = static_cast<std::size_t>(run.endColumn - run.firstColumn);
  into.values.resize(cells);
  into.hasValue.assign(cells, 0);
  into.cellsWithoutValue = 0;
  for (int column = run.firstColumn; column < run.endColumn; ++column) {
    const auto i = static_cast<std::size_t>(column - run.firstColumn);
    if (auto day = dayOfMufTo(mapCase, destinationOf(grid, run.row, column))) {
      into.values[i] = *day;
      into.hasValue[i] = 1;
    } else {
      ++into.cellsWithoutValue;
    }
  }
}

bool forEachInOrder(std::size_t count, unsigned threads, std::size_t window,
                    const std::function<void(std::size_t)>& work,
                    const std::function<bool(std::size_t)>& take) {
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i);
      if (!take(i)) return false;
    }
    return true;
  }
  std::mutex lock;
  std::condition_variable changed;
  std::size_t nextToBegin = 0;  // the items below it are begun
  std::size_t nextToTake = 0;   // the items below it are taken
  std::vector<unsigned char> done(count);
  bool stopped = false;
  window = std::max<std::size_t>(window, 1);
  const auto mayBegin = [&] { return nextToBegin < count && nextToBegin < nextToTake + window; };
  const auto worker = [&] {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      changed.wait(held, [&] { return stopped || nextToBegin >= count || mayBegin(); });
      if (stopped || nextToBegin >= count) return;
      const std::size_t item = nextToBegin++;
      held.unlock();
      work(item);
      held.lock();
      done[item] = 1;
      if (item == nextToTake) changed.notify_all();
    }
  };
  // A thread beyond one per item finds no work; and when the system gives
  // fewer threads than asked, those it gave do it all (the caller too, when
  // it gave none).
  const auto wanted = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(count, 1)));
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < wanted; ++t) {
    try {
      workers.emplace_back(worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  std::unique_lock<std::mutex> held(lock);
  while (nextToTake < count) {
    const std::size_t item = nextToTake;
    if (done[item]) {
      held.unlock();
      const bool goOn = take(item);
      held.lock();
      ++nextToTake;
      stopped = !goOn;
      changed.notify_all();
      if (stopped) break;
    } else if (workers.empty() && mayBegin()) {
      const std::size_t own = nextToBegin++;
      held.unlock();
      work(own);
      held.lock();
      done[own] = 1;
    } else {
      changed.wait(held, [&] { return done[item] != 0; });
    }
  }
  held.unlock();
  workers.clear();  // joined: no work outlives the call
  return !stopped;
}

MufMap computeMufMap(const Case& mapCase, const MapGrid& grid, unsigned threads) {
  MufMap map{grid, std::vector<DayOfMuf>(grid.cells()), std::vector<bool>(grid.cells()), 0};
  // std::vector<bool> packs its elements, so each run's flags are written
  // to bytes of their own and copied afterwards.
  std::vector<unsigned char> valid(grid.cells());
  const std::vector<CellRun> runs = cellRuns(grid, 16 * std::max(threads, 1u));
  const auto work = [&](std::size_t i) {
    RunValues cells;
    computeRun(mapCase, grid, runs[i], cells);
    const std::size_t first = grid.indexOf(runs[i].row, runs[i].firstColumn);
    std::copy(cells.values.begin(), cells.values.end(), map.values.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(cells.hasValue.begin(), cells.hasValue.end(), valid.begin() + static_cast<std::ptrdiff_t>(first));
  };
  // Each run has its own place, so none waits to be taken.
  forEachInOrder(runs.size(), threads, runs.size(), work, [](std::size_t) { return true; });
  for (std::size_t i = 0; i < valid.size(); ++i) {
    map.hasValue[i] = valid[i] != 0;
    if (!valid[i]) ++map.cellsWithoutValue;
  }
  return map;
}

}  // namespace quorvex::map
