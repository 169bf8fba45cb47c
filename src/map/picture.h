// The map of one hour as a picture: the world on the map's plane with the
// cells coloured by band, land shaded, the coastlines, the station, a title
// and a legend. One drawing gives both the PNG and the SVG file (cairo).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "map/world.h"

namespace quorvex::map {

enum class PictureFormat { png, svg };

// The picture's size in pixels (points for SVG): four pixels per degree of
// map, with the title above and the legend below.
inline constexpr int pixelsPerDegree = 4;
inline constexpr int pictureWidth = 360 * pixelsPerDegree;
inline constexpr int titleHeight = 56;
inline constexpr int legendHeight = 88;
inline constexpr int pictureHeight = titleHeight + 180 * pixelsPerDegree + legendHeight;

// Where a place of the map's plane (see projection.h) lies in the picture:
// pixelsPerDegree of the plane, below the title.
struct PicturePoint {
  double x;
  double y;
};
PicturePoint picturePointOf(PlanePoint place);

// Writes the picture to `out`; a message when cairo fails.
std::optional<std::string> writePicture(std::ostream& out, PictureFormat format,
                                        const MufMap& map, const MapDescription& description,
                                        const World& world, int hour);

}  // namespace quorvex::map
