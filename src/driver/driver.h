// The program's outermost control: start-up, the callsign, the case loop
// and the next-case prompt.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quorvex {

// Asks "(N)ext case, Quit to (B)ASIC or (D)OS?" until one of N, B or D is
// typed; returns for N, ends the program for B or D.
void askNextCase(Console& console);

// Runs the whole dialogue until the operator quits or the run fails, and
// returns the exit status: 0 on quitting, 255 after a fatal error, 1 when
// the input ended in the middle of the dialogue.
int runProgram(Console& console, ProgramState& state);

}  // namespace quorvex
