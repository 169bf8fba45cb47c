#include "model/path_case.h"

namespace quorvex {

ModelConstants startUpModelConstants() {
  ModelConstants c;
  c.pi = fromBits(0x40490FDC);  // 3.141593, one step above the single nearest to pi
  c.degToRad = store(static_cast<Extended>(c.pi) / 180);
  c.twoPi = store(static_cast<Extended>(c.pi) * 2);
  c.halfPi = store(static_cast<Extended>(c.pi) / 2);
  return c;
}

void convertToRadians(PathCase& pathCase, const ModelConstants& constants) {
  const Extended degToRad = constants.degToRad;
  pathCase.txLat = store(pathCase.txLat * degToRad);
  pathCase.txLon = store(pathCase.txLon * degToRad);
  pathCase.rxLat = store(pathCase.rxLat * degToRad);
  pathCase.rxLon = store(pathCase.rxLon * degToRad);
}

}  // namespace quorvex
