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

}  // namespace quorvex
