// The report of one case on the screen, which also drives the printed copy.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quorvex {

// Prints the whole report of the current case: heading, case lines, the
// 24 hourly rows as each MUF is computed, bearing and distance, four bells;
// with a printed copy each printer piece right after its screen piece.
// Leaves the case's coordinates in radians.
void printScreenReport(Console& console, ProgramState& state);

// The bearing and distance lines of the case's great-circle result, on the
// screen and, with a printed copy, on the printer.
void printBearingLines(Console& console, const ProgramState& state);

}  // namespace quorvex
