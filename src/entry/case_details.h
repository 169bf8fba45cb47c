// The rest of a case after its path: the date, the solar activity and the
// output options, each asked again until its answer is accepted.
#pragma once

#include <string_view>

#include "console/console.h"
#include "state/program_state.h"

namespace quorvex {

// Sets day and month as typed; fractions pass through (a month counts as
// its nearest whole month). There are no leap years.
void enterDate(Console& console, ProgramState& state);

// Sets sunspotNumber, typed directly or converted from a typed solarFlux
// (a flux beyond about 4.2e14 is the conversion's fatal "Overflow").
void enterSolarActivity(Console& console, ProgramState& state);

// Sets hardcopy and flagOn and, with flags, flagFrequency.
void enterOutputOptions(Console& console, ProgramState& state);

// Asks until the answer is Y or N in either case: true for yes.
bool askYesNo(Console& console, std::string_view prompt);

}  // namespace quorvex
