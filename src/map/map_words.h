// The map in words, for a reader who hears the screen (`map --format
// words`): band by band, the bearings (30-degree sectors) and distance
// rings from the station where the band opens at the hour, and the places
// that lie there. Pure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {

// The sectors and rings the words name: those of the azimuthal picture.
inline constexpr int wordsSectorDegrees = 30;
inline constexpr double wordsRingKilometres = 2500;

// A named place to list where it lies (an entity of the country file).
struct NamedPlace {
  std::string name;
  GeoPoint point;
};

// The heading in sentences, then for each band (or `band` alone) a line for
// each sector where it opens: "20 m (14 MHz), bearing 30 to 60 degrees:
// most days 0 to 5,000 km; some days 5,000 to 7,500 km. There: England;
// France." A ring opens in the state that at least half of it (by area)
// reaches; a place is listed where its own cell opens. A band open nowhere
// has one line, "10 m (28 MHz): closed in every direction.", and so has a
// band open on most days in every ring: "... in every direction at every
// distance."
std::string mapWords(const MufMap& map, const MapDescription& description, int hour, std::optional<int> band,
                     const std::vector<NamedPlace>& places);

}  // namespace quorvex::map
