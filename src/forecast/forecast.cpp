#include "forecast/forecast.h"

#include "bands/amateur_bands.h"
#include "model/great_circle.h"
#include "model/path_in_radians.h"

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

std::optional<PathFigures> pathFigures(const EarthPoint& from, const EarthPoint& to,
                                       const ModelConstants& constants) {
  PathInDegrees path;
  path.transmitter = from;
  path.receiver = to;
  try {
    PathFigures figures;
    figures.greatCircle = computeGreatCircle(inRadians(path, constants), constants);
    figures.sameLocation = Forecast::isSameLocation(figures.greatCircle);
    figures.geometry = pathGeometry(path, figures.greatCircle, constants);
    return figures;
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

}  // namespace quorvex
