// What the map's outputs say about the case: the station, the date, the
// solar activity and the hour, in the words of titles and headers.
#pragma once

#include <optional>
#include <string>

#include "map/muf_map.h"

namespace quorvex::map {

// The case of a map as given on the command line.
struct MapDescription {
  MapCase mapCase;
  std::string stationText;          // the station as given: "42.36N,71.06W", "FN42"
  std::optional<Single> solarFlux;  // when the activity was given as a flux
};

// "15 MAR"
std::string dateText(const MapCase& mapCase);
// "SSN 100" or "flux 150 (SSN 97.3)"
std::string activityText(const MapDescription& description);
// "07 UTC"
std::string hourText(int hour);
// "MUF from 42.36N,71.06W  15 MAR  SSN 100  07 UTC"
std::string titleText(const MapDescription& description, int hour);

// Degrees as the shortest decimal that reads back the same: "-89.75", "179", "0".
std::string degreesText(double degrees);

}  // namespace quorvex::map
