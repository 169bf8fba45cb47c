// The shared scripted console with the program's state, its start-up
// constants set and a callsign entered, as case entry finds them.
#pragma once

#include "console_fixture.h"
#include "state/program_state.h"

namespace quorvex::entry_test {

using testing::joinLines;
using testing::rowOf;

struct EntryRig : testing::ScriptedConsole {
  EntryRig() {
    setStartUpConstants(state);
    state.callsign = "W1AW";
  }

  ProgramState state;
};

}  // namespace quorvex::entry_test
