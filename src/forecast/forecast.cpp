#include "forecast/forecast.h"

#include "bands/amateur_bands.h"

namespace quorvex {

Forecast forecastOf(const Case& c, const ModelConstants& constants) {
  Forecast forecast;
  const PathInDegrees path = pathInDegreesOf(c);
  forecast.prediction = predictPath(path, constants);
  const PathPrediction& prediction = forecast.prediction;
  for (int hour = 0; hour < prediction.hoursComputed(); ++hour) {
    forecast.highestBand[static_cast<std::size_t>(hour)] =
        highestBandOpen(prediction.muf[static_cast<std::size_t>(hour)]);
  }
  if (prediction.greatCircle) forecast.geometry = pathGeometry(path, *prediction.greatCircle, constants);
  return forecast;
}

}  // namespace quorvex
