// A forecast is a value made from a case by one pure function: the
// prediction (the 24 figures, the great circle, the fault), both ways round
// in the model's own geometry, computed once, and the bands each hour's
// figure opens. predict's report, CSV, JSON and band table, the batch and
// plan write from it; the map's labels take the same geometry
// (model/path_geometry) and the same "same location" rule (isSameLocation).
#pragma once

#include <array>
#include <optional>

#include "case/case.h"
#include "model/constants.h"
#include "model/path_geometry.h"
#include "model/path_prediction.h"

namespace quorvex {

// Both ways round and the bands are worked out on the first ask, once: a
// face that writes neither (the report, CSV without the geometry) pays for
// neither.
class Forecast {
 public:
  Forecast(const Case& c, const ModelConstants& constants);

  PathPrediction prediction;

  // Both ways round; nothing when the arithmetic failed at the great circle.
  // Where an hour failed first, the great circle is still worked out: a
  // face that names the path (the map's labels) has its bearing and distance.
  const std::optional<PathGeometry>& geometry() const;
  // The highest band (an index into the bands) the hour's figure opens, as
  // the report prints the figure; nothing below 80 m or from a failed hour on.
  std::optional<int> highestBand(std::size_t hour) const;

  // The one "same location" rule: the model's (PathKind::sameLocation).
  bool sameLocation() const {
    const std::optional<GreatCircle>& circle = greatCircle();
    return circle && isSameLocation(*circle);
  }
  static bool isSameLocation(const GreatCircle& greatCircle) {
    return greatCircle.kind == PathKind::sameLocation;
  }

 private:
  // The prediction's great circle, or the one worked out after an hour failed.
  const std::optional<GreatCircle>& greatCircle() const;

  PathInDegrees path_;
  ModelConstants constants_;  // a few numbers, kept by value
  mutable std::optional<std::optional<GreatCircle>> afterFailedHour_;
  mutable std::optional<std::optional<PathGeometry>> geometry_;
  mutable std::optional<std::array<std::optional<int>, hoursPerDay>> highestBands_;
};

// Pure: the same case and constants give the same forecast, bit for bit.
Forecast forecastOf(const Case& c, const ModelConstants& constants);

}  // namespace quorvex
