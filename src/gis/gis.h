// The module "gis": the GeoTIFF raster and the dissolving of cells into
// polygons, done with GDAL, which only a run that writes one of them opens.
// Both sides include this header; the module is built with the program, so
// its entries take the program's own types.
#pragma once

#include <string>
#include <vector>

#include "map/band_areas.h"
#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {

inline constexpr const char* gisModuleName = "gis";

// The value of a GeoTIFF cell without one: far below any MUF.
inline constexpr float geoTiffNoData = -9999;

// How the pictures class a cell, as the GeoTIFF's metadata says it.
inline constexpr const char* geoTiffBandRule =
    "a cell shows the highest band whose lowest frequency its MUF reaches, the MUF taken to one decimal "
    "as printed; the second image (GTIFF_DIR:2) holds each cell's class so: "
    "0 no value, 1 below the bands, 2 to 11 the bands from 80 m to 6 m (CLASS_n)";

// A GeoTIFF of the map in `bytes`: one Float32 band per hour of `hours`
// (in that order) holding the model's values, described by its hour
// ("07 UTC"); north up, EPSG:4326, the transform on the cells' edges;
// compressed on `threads` threads. A second image of the same file holds
// each cell's class (map/band_areas.h) as a Byte band per hour. False, and
// why in `why`, when GDAL fails.
using GeoTiffEntry = bool(const MufMap& map, const MapDescription& description,
                          const std::vector<int>& hours, unsigned threads, std::string& bytes,
                          std::string& why);
inline constexpr const char* geoTiffSymbol = "quorvex_gis_geotiff";

// The cells of each class of `grid` dissolved into polygons (neighbours
// that share a side joined), into `areas`, the classes present in
// ascending order. False, and why, when GDAL fails.
using DissolveEntry = bool(const ClassGrid& grid, std::vector<ClassArea>& areas, std::string& why);
inline constexpr const char* dissolveSymbol = "quorvex_gis_dissolve";

}  // namespace quorvex::map
