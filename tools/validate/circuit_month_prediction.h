// The model's prediction for a circuit-month: the one place this room calls
// the model, so that a change of its interface touches one function.
#pragma once

#include <array>

#include "numeric/arith.h"

namespace quorvex::validation {

// A path in degrees (latitude north positive, longitude WEST positive), the
// day and month, and the month's smoothed sunspot number.
struct PredictionCase {
  Single txLatDeg = 0;
  Single txLonWestDeg = 0;
  Single rxLatDeg = 0;
  Single rxLonWestDeg = 0;
  int day = 15;
  int month = 1;
  int sunspotNumber = 0;
};

// The short path's MUF in MHz at each whole UTC hour 0..23, as stored
// before the report rounds it.
std::array<Single, 24> predictMuf(const PredictionCase& prediction);

// The MUF as the report prints it ("##.#"), in tenths of a MHz: the
// figure a user compares with a frequency.
int printedTenths(Single muf);

}  // namespace quorvex::validation
