#include "model/path_prediction.h"

#include "model/great_circle.h"
#include "model/muf_model.h"
#include "model/path_in_radians.h"

namespace quorvex {

PathPrediction predictPath(const PathInDegrees& path, const ModelConstants& constants) {
  PathPrediction prediction;
  // The one loop over the hours. Its counter is a single, stepped as a
  // stored variable is.
  Single hour = 0;
  PathInRadians radians;
  try {
    radians = inRadians(path, constants);
    const HourlyMufModel model(radians, constants);
    for (; hour <= 23; hour = store(static_cast<Extended>(hour) + 1)) {
      prediction.muf[static_cast<std::size_t>(hour)] = model.mufAt(hour);
    }
  } catch (const FatalError& error) {
    prediction.fault = PredictionFault{FaultStage::hour, static_cast<int>(hour), error};
    return prediction;
  }
  try {
    prediction.greatCircle = computeGreatCircle(radians, constants);
  } catch (const FatalError& error) {
    prediction.fault = PredictionFault{FaultStage::greatCircle, 0, error};
  }
  return prediction;
}

}  // namespace quorvex
