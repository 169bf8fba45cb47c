/*
 * Derives the angle constants from one stored pi and applies them to turn a path's degrees into
 * radians.
 */
#include "model/constants.h"

#include "model/path_in_radians.h"

namespace quorvex {

ModelConstants startUpModelConstants() {
  ModelConstants c;
  c.pi = fromBits(0x40490FDC);  // 3.141593, one step above the single nearest to pi
  // Starts from the stored pi, so its extra step carries into the derived constants.
  c.degToRad = store(static_cast<Extended>(c.pi) / 180);
  c.twoPi = store(static_cast<Extended>(c.pi) * 2);
  c.halfPi = store(static_cast<Extended>(c.pi) / 2);
  return c;
}

// Longitudes are read west positive: 90 E enters as -90 and comes out near -1.5708. Each product
// is rounded once, when stored.
PathInRadians inRadians(const PathInDegrees& path, const ModelConstants& constants) {
  const Extended degToRad = constants.degToRad;
  PathInRadians radians;
  radians.txLat = store(path.transmitter.latitude() * degToRad);
  radians.txLon = store(path.transmitter.westLongitude() * degToRad);
  radians.rxLat = store(path.receiver.latitude() * degToRad);
  radians.rxLon = store(path.receiver.westLongitude() * degToRad);
  radians.day = path.day;
  radians.month = path.month;
  radians.sunspotNumber = path.sunspotNumber;
  return radians;
}

}  // namespace quorvex
