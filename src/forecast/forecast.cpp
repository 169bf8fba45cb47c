#include "forecast/forecast.h"

#include "bands/amateur_bands.h"

namespace quorvex {

Forecast::Forecast(const Case& c, const ModelConstants& constants)
    : prediction(predictPath(pathInDegreesOf(c), constants)), path_(pathInDegreesOf(c)), constants_(constants) {}

const std::optional<PathGeometry>& Forecast::geometry() const {
  if (!geometry_) {
    geometry_.emplace();
    if (prediction.greatCircle) *geometry_ = pathGeometry(path_, *prediction.greatCircle, constants_);
  }
  return *geometry_;
}

std::optional<int> Forecast::highestBand(std::size_t hour) const {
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
