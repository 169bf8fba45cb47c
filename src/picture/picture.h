// The map as a picture, drawn with cairo: one hour, or the day's 24 on one
// sheet, through the chosen projection (picture/picture_layout.h says where
// each part goes). Every pixel of a map shows the grid cell under it;
// over the cells, the land's hatch, the grey line, the coastlines, the
// distance rings and bearings of an azimuthal map or the graticule of a
// plate carree, the terminator, the path to a destination, the station and
// the point under the sun; a title and a legend. The PNG and the SVG are
// one drawing; the SVG's words are text elements of its own, with a title
// and a description.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/world.h"
#include "picture/picture_layout.h"

namespace quorvex::map {

// Writes the picture to `out`; a message when cairo fails. A failed write
// leaves `out` failed (and errno as the write left it).
std::optional<std::string> writePicture(std::ostream& out, const PictureOptions& options, const MufMap& map,
                                        const MapDescription& description, const World& world);

}  // namespace quorvex::map
