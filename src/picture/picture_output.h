// The map's pictures as the command writes them: through the module that
// holds the drawing (cairo), opened on first use.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/world.h"
#include "picture/picture_layout.h"

namespace quorvex::map {

// Writes the picture to `out`; a message when the module cannot be opened
// or cairo fails. A failed write leaves `out` failed.
std::optional<std::string> drawPicture(std::ostream& out, const PictureOptions& options, const MufMap& map,
                                       const MapDescription& description, const World& world);

}  // namespace quorvex::map
