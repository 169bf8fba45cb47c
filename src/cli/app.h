// The command line of `quorvex`: the subcommands, --help and --version.
#pragma once

#include <memory>
#include <vector>

#include "cli/command.h"
#include "cli/run_context.h"
#include "io/backend_choice.h"
#include "settings/environment.h"

namespace quorvex::cli {

// Every subcommand, in the order --help lists them; those that read the
// environment read `environment`, which outlives them.
std::vector<std::unique_ptr<Command>> allCommands(const RunContext& context);

// The dialogue with the settings' printer and paper; a faulty settings
// file or variable ends the run with its one line (exit 1) first.
int startDialogueWithSettings(const BackendOptions& options, const settings::Environment& environment);

// Parses the arguments and runs the chosen subcommand; returns the exit
// status. Usage errors go to standard error with one usage line (exit 2);
// help and the version go to standard output (exit 0).
int runCommandLine(int argc, const char* const* argv, const settings::Environment& environment);

}  // namespace quorvex::cli
