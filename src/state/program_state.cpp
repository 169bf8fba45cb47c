/*
 * Picks out of a case the fields a prediction takes, leaving solarFlux and the options behind, and
 * fills the start-up values.
 */
#include "state/program_state.h"

namespace quorvex {

PathInDegrees pathInDegreesOf(const PathCase& pathCase) {
  return PathInDegrees{pathCase.transmitter, pathCase.receiver, pathCase.day, pathCase.month,
                       pathCase.sunspotNumber};
}

void setStartUpConstants(ProgramState& state) {
  state.constants = startUpModelConstants();
  state.ruleLine.assign(79, '=');
}

}  // namespace quorvex
