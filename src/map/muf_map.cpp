#include "map/muf_map.h"

#include <algorithm>
#include <atomic>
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

EarthPoint destinationOf(const MapGrid& grid, int row, int column) {
  // Exact in float: multiples of a quarter degree below 180.
  return EarthPoint::fromEastLongitude(static_cast<Single>(grid.latitudeOf(row)),
                                       static_cast<Single>(grid.longitudeOf(column)));
}

std::optional<DayOfMuf> dayOfMufTo(const MapCase& mapCase, const EarthPoint& destination) {
  static const ModelConstants constants = startUpModelConstants();
  // The same two ends through the same model as a predicted path.
  const PathPrediction prediction = predictPath(
      PathInDegrees{mapCase.station, destination, mapCase.day, mapCase.month, mapCase.sunspotNumber},
      constants);
  // Where the prediction of this one path would end with the fatal report
  // before its last row, the cell has no value.
  if (prediction.hoursComputed() < hoursPerDay) return std::nullopt;
  return prediction.muf;
}

MufMap computeMufMap(const MapCase& mapCase, const MapGrid& grid, unsigned threads) {
  MufMap map{grid, std::vector<DayOfMuf>(grid.cells()), std::vector<bool>(grid.cells()), 0};
  // std::vector<bool> packs its elements, so each row's flags are written
  // to a byte of their own and copied afterwards.
  std::vector<unsigned char> valid(grid.cells());
  std::atomic<int> nextRow{0};
  const auto work = [&] {
    for (int row = nextRow++; row < grid.rows(); row = nextRow++) {
      for (int column = 0; column < grid.columns(); ++column) {
        const std::size_t i = grid.indexOf(row, column);
        if (auto day = dayOfMufTo(mapCase, destinationOf(grid, row, column))) {
          map.values[i] = *day;
          valid[i] = 1;
        }
      }
    }
  };
  {
    // A thread beyond one per row finds no work; and when the system gives
    // fewer threads than asked, those it gave do all the rows.
    const unsigned wanted = std::clamp(threads, 1u, static_cast<unsigned>(grid.rows()));
    std::vector<std::jthread> workers;
    for (unsigned t = 1; t < wanted; ++t) {
      try {
        workers.emplace_back(work);
      } catch (const std::system_error&) {
        break;
      }
    }
    work();
  }
  for (std::size_t i = 0; i < valid.size(); ++i) {
    map.hasValue[i] = valid[i] != 0;
    if (!valid[i]) ++map.cellsWithoutValue;
  }
  return map;
}

}  // namespace quorvex::map
