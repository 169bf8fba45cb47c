// The options of one case on a command line or a batch line: FROM, TO, the
// shared --date/--ssn/--flux, --flag, --callsign and --print, read into the
// case's words (the case room reads the words into a Case).
#pragma once

#include "case/case.h"
#include "cli/command.h"

namespace quorvex::cli {

// Adds FROM, TO, the shared options, --flag, --callsign and --print.
// `callsignOption` receives the option, to tell an empty callsign from none.
void addCaseWords(CLI::App& command, CaseWords& words, CLI::Option** callsignOption);

}  // namespace quorvex::cli
