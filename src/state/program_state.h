// What the dialogue holds: the start-up constants, the title band's rule,
// the operator's callsign and the current case with its great-circle
// result. Every dialogue and report reads and writes it through a reference.
#pragma once

#include <string>

#include "numeric/arith.h"
#include "model/path_case.h"

namespace quorvex {

struct ProgramState {
  ModelConstants constants;  // pi and the angles derived from it
  std::string ruleLine;      // 79 "="
  std::string callsign;
  PathCase pathCase;
  GreatCircleResult greatCircle;
};

// Sets the constants and the rule, once, at start-up.
void setStartUpConstants(ProgramState& state);

}  // namespace quorvex
