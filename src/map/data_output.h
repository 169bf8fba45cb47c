// The map as data: CSV rows and a GeoJSON feature collection, both with
// latitude north positive and longitude east positive.
#pragma once

#include <optional>
#include <ostream>

#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {

// "lat,lon,utc,muf_mhz", then one row per cell and hour (only `hour` when
// given): the cell's centre, the hour and the MUF as the report prints it,
// empty for a cell without a value. Cells from the south-west, row by row.
void writeCsv(std::ostream& out, const MufMap& map, std::optional<int> hour);

// A FeatureCollection: each cell a Polygon with properties lat, lon (its
// centre) and muf_mhz_HH for each hour (only `hour` when given; null
// without a value), then the station as a Point.
void writeGeoJson(std::ostream& out, const MufMap& map, const MapDescription& description,
                  std::optional<int> hour);

}  // namespace quorvex::map
