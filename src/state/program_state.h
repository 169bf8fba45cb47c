// The program's one module-wide state: the start-up constants and tables,
// the operator's callsign, the current case and its great-circle result.
// Every dialogue and report reads and writes it through a reference.
#pragma once

#include <array>
#include <string>

#include "numeric/arith.h"
#include "model/path_case.h"

namespace quorvex {

struct ProgramState {
  ModelConstants constants;            // pi and the angles derived from it
  std::array<Single, 13> monthLength{};  // indexed 1..12; February always 28
  std::string monthAbbreviations;      // "JANFEB...DEC"
  std::string ruleLine;                // 79 "="
  std::string callsign;
  PathCase pathCase;
  GreatCircleResult greatCircle;
};

// Sets the constants and tables, once, at start-up.
void setStartUpConstants(ProgramState& state);

}  // namespace quorvex
