#include "model/hourly_muf.h"

#include "model/muf_model.h"

namespace quorvex {

HourlyMuf hourlyMuf(const PathInDegrees& path) {
  const ModelConstants constants = startUpModelConstants();
  const auto radians = [&](Single degrees) {
    return store(static_cast<Extended>(degrees) * constants.degToRad);
  };
  PathCase pathCase;
  pathCase.txLat = radians(path.txLat);
  pathCase.txLon = radians(path.txLon);
  pathCase.rxLat = radians(path.rxLat);
  pathCase.rxLon = radians(path.rxLon);
  pathCase.day = path.day;
  pathCase.month = path.month;
  pathCase.sunspotNumber = path.sunspotNumber;

  const HourlyMufModel model(pathCase, constants);
  HourlyMuf values{};
  for (int hour = 0; hour < 24; ++hour) {
    values[static_cast<std::size_t>(hour)] = model.mufAt(static_cast<Single>(hour));
  }
  return values;
}

}  // namespace quorvex
