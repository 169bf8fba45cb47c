// The start-up constants the calculations read, each stored as a single.
#pragma once

#include "numeric/arith.h"

namespace quorvex {

struct ModelConstants {
  Single pi = 0;
  Single degToRad = 0;
  Single twoPi = 0;
  Single halfPi = 0;
};

// pi is one step above the single nearest to pi; the others derive from it.
ModelConstants startUpModelConstants();

}  // namespace quorvex
