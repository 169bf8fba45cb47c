// What the dialogue holds: the start-up constants, the title band's rule,
// the operator's callsign and the case being entered. Every dialogue and
// report reads and writes it through a reference.
#pragma once

#include <string>

#include "case/case.h"
#include "model/constants.h"
#include "model/earth_point.h"
#include "model/path_prediction.h"
#include "numeric/arith.h"

namespace quorvex {

struct ProgramState {
  ModelConstants constants;  // pi and the angles derived from it
  std::string ruleLine;      // 79 "="
  std::string callsign;
  Case pathCase;  // the case being entered
};

// Sets the constants and the rule, once, at start-up.
void setStartUpConstants(ProgramState& state);

}  // namespace quorvex
