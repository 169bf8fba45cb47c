/*
 * Turns a menu choice into a path type, a preset and the labels of both ends, and checks given
 * points against their ranges.
 */
#include "rules/paths.h"

#include <cmath>

namespace quorvex::rules {

std::optional<PathType> pathTypeOf(Single choice) {
  if (choice < 1 || choice > betweenGivenPointsPath || choice != std::floor(choice)) {
    return std::nullopt;
  }
  if (choice == betweenGivenPointsPath) return PathType::betweenGivenPoints;
  if (choice == toGivenPointPath) return PathType::toGivenPoint;
  // Only whole numbers from 1 to 15 are left here, the ones the presets table holds.
  return PathType::preset;
}

const Preset* presetOf(Single choice) {
  for (const Preset& preset : presets) {
    if (choice == preset.path) return &preset;
  }
  return nullptr;
}

EndLabels labelsOf(Single choice, std::string_view callsign) {
  if (choice == betweenGivenPointsPath) {
    return {std::string(transmitterLabel), std::string(receiverLabel)};
  }
  // Null for path 16, which has no entry in the table and so gets the plain receiver label.
  const Preset* preset = presetOf(choice);
  return {std::string(callsign), std::string(preset ? preset->label : receiverLabel)};
}

std::optional<Refusal> checkGivenPoint(const EarthPoint& point) {
  // The limits themselves are accepted, so 90 and -90 both pass.
  if (point.latitude() < -highestLatitude || point.latitude() > highestLatitude) {
    return Refusal::latitudeOutOfRange;
  }
  const Single longitude = point.westLongitude();
  if (longitude < -highestLongitude || longitude > highestLongitude) {
    return Refusal::longitudeOutOfRange;
  }
  return std::nullopt;
}

}  // namespace quorvex::rules
