// The map as data: CSV rows and a GeoJSON feature collection, both with
// latitude north positive and longitude east positive.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "map/band_areas.h"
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
StreamedMap writeCsv(std::ostream& out, const Case& mapCase, const MapGrid& grid,
                     std::optional<int> hour, unsigned threads);

// How the pictures class a cell, as the station's properties say it.
inline constexpr const char* geoJsonBandRule =
    "a cell shows the highest band whose lowest frequency (lowest_mhz) its MUF reaches, the MUF taken to "
    "one decimal as printed (muf_mhz_HH)";

// A FeatureCollection: each cell a Polygon with properties lat, lon (its
// centre) and muf_mhz_HH for each hour (only `hour` when given; null
// without a value), then the station as a Point (its day and month whole
// numbers, and the band rule).
StreamedMap writeGeoJsonCells(std::ostream& out, const MapDescription& description,
                              const MapGrid& grid, std::optional<int> hour, unsigned threads);

// A FeatureCollection of the bands' areas: for each hour of `hours` and
// each class present then (`areas`, one list per hour), one MultiPolygon
// of its cells dissolved, with properties utc, class ("no_value",
// "below_bands" or "band"), band ("20 m"; null for the others),
// lowest_mhz (14; null), cells (how many) and colour ("#RRGGBB", the
// pictures'); then the station as a Point. Stops at a failed write.
void writeGeoJsonBands(std::ostream& out, const MapDescription& description,
                       const std::vector<int>& hours,
                       const std::vector<std::vector<ClassArea>>& areas);

}  // namespace quorvex::map
