#include "state/program_state.h"

namespace quorvex {

void setStartUpConstants(ProgramState& state) {
  constexpr Single lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) state.monthLength[m] = lengths[m - 1];
  state.monthAbbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  state.constants = startUpModelConstants();
  state.ruleLine.assign(79, '=');
}

}  // namespace quorvex
