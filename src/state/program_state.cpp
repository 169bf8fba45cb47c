/*
 * Fills the constants and the rule, leaving callsign and case alone.
 */
#include "state/program_state.h"

namespace quorvex {

void setStartUpConstants(ProgramState& state) {
  state.constants = startUpModelConstants();
  state.ruleLine.assign(79, '=');
}

}  // namespace quorvex
