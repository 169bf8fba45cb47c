/*
 * Copies a path in degrees into a case, converts that to radians and asks a single model for all
 * 24 hours.
 */
#include "model/hourly_muf.h"

#include "model/muf_model.h"

namespace quorvex {

HourlyMuf hourlyMuf(const PathInDegrees& path) {
  const ModelConstants constants = startUpModelConstants();
  PathCase pathCase;
  pathCase.txLat = path.transmitter.latitude();
  pathCase.txLon = path.transmitter.westLongitude();
  pathCase.rxLat = path.receiver.latitude();
  pathCase.rxLon = path.receiver.westLongitude();
  pathCase.day = path.day;
  pathCase.month = path.month;
  pathCase.sunspotNumber = path.sunspotNumber;
  // Must precede the model, whose constructor works out the control points from radians and keeps
  // them for every hour.
  convertToRadians(pathCase, constants);

  const HourlyMufModel model(pathCase, constants);
  HourlyMuf values{};
  for (int hour = 0; hour < 24; ++hour) {
    values[static_cast<std::size_t>(hour)] = model.mufAt(static_cast<Single>(hour));
  }
  return values;
}

}  // namespace quorvex
