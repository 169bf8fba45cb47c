/*
 * Runs the prediction once in the constructor and derives the rest from it on demand. The path
 * geometry builds on the great circle, and both it and the bands are cached in mutable members
 * behind const getters.
 */
#include "forecast/forecast.h"

#include "bands/amateur_bands.h"
#include "model/great_circle.h"
#include "model/path_in_radians.h"

namespace quorvex {

Forecast::Forecast(const Case& c, const ModelConstants& constants)
    : prediction(predictPath(pathInDegreesOf(c), constants)), path_(pathInDegreesOf(c)), constants_(constants) {}

const std::optional<GreatCircle>& Forecast::greatCircle() const {
  if (prediction.greatCircle || !prediction.fault || prediction.fault->stage != FaultStage::hour) {
    return prediction.greatCircle;
  }
  if (!afterFailedHour_) {
    // Filled before the attempt, so a failure leaves an empty inner value that counts as tried and
    // is not worked out again.
    afterFailedHour_.emplace();
    try {
      *afterFailedHour_ = computeGreatCircle(inRadians(path_, constants_), constants_);
    } catch (const FatalError&) {
      // No bearing or distance either.
    }
  }
  return *afterFailedHour_;
}

const std::optional<PathGeometry>& Forecast::geometry() const {
  if (!geometry_) {
    geometry_.emplace();
    if (const std::optional<GreatCircle>& circle = greatCircle()) *geometry_ = pathGeometry(path_, *circle, constants_);
  }
  return *geometry_;
}

std::optional<int> Forecast::highestBand(std::size_t hour) const {
  // Hours from a failed one on keep their empty entry; the index is unchecked, so the hour must be
  // below hoursPerDay.
  if (!highestBands_) {
    highestBands_.emplace();
    for (int h = 0; h < prediction.hoursComputed(); ++h) {
      (*highestBands_)[static_cast<std::size_t>(h)] = highestBandOpen(prediction.muf[static_cast<std::size_t>(h)]);
    }
  }
  return (*highestBands_)[hour];
}

Forecast forecastOf(const Case& c, const ModelConstants& constants) { return Forecast(c, constants); }

}  // namespace quorvex
