// The GIS outputs as the command writes them: the GeoTIFF and the areas of
// the bands, through the module "gis" (GDAL), opened on first use.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "map/band_areas.h"
#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {

// The GeoTIFF of `hours`, written whole to `out` (GDAL needs a file it can
// seek in, so it is built in memory first) and compressed on `threads`
// threads; a message when the module cannot be opened or GDAL fails. A
// failed write is left in `out`'s state.
std::optional<std::string> writeGeoTiff(std::ostream& out, const MufMap& map,
                                        const MapDescription& description,
                                        const std::vector<int>& hours, unsigned threads);

// The band areas of each class grid (one per hour), the grids shared out
// among `threads` threads; a message when the module cannot be opened or
// GDAL fails.
std::optional<std::string> dissolveBands(const std::vector<ClassGrid>& grids, unsigned threads,
                                         std::vector<std::vector<ClassArea>>& areas);

}  // namespace quorvex::map
