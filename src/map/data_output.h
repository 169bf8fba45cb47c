// The map as data: CSV rows and a GeoJSON feature collection, both with
// latitude north positive and longitude east positive.
#pragma once

#include <optional>
#include <ostream>

#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {

// The data formats below are written while the map is computed: each of
// `threads` threads formats the rows it computed, and the rows go out in
// order. A failed write stops the work at once.
struct StreamedMap {
  bool complete = false;              // every row was written
  int writeError = 0;                 // errno of the write that failed, if any
  std::size_t cellsWithoutValue = 0;  // among the rows computed and written
};

// "lat,lon,utc,muf_mhz", then one row per cell and hour (only `hour` when
// given): the cell's centre, the hour and the MUF as the report prints it,
// empty for a cell without a value. Cells from the south-west, row by row;
// lines end in CR LF (RFC 4180).
StreamedMap writeCsv(std::ostream& out, const MapCase& mapCase, const MapGrid& grid,
                     std::optional<int> hour, unsigned threads);

// A FeatureCollection: each cell a Polygon with properties lat, lon (its
// centre) and muf_mhz_HH for each hour (only `hour` when given; null
// without a value), then the station as a Point.
StreamedMap writeGeoJsonCells(std::ostream& out, const MapDescription& description,
                              const MapGrid& grid, std::optional<int> hour, unsigned threads);

}  // namespace quorvex::map
