// Starting the dialogue on the screen the program finds: the full screen at
// a terminal it can drive, line by line at one it cannot (or when asked),
// pipe mode when standard input is not a terminal.
#pragma once

#include "io/backend_choice.h"

namespace quorvex {

// Runs the whole dialogue and returns the process's exit status. The
// options come from the environment (QUORVEX_PLAIN) unless the caller has
// others, such as a command-line switch for line by line.
int startDialogue(const BackendOptions& options = BackendOptions::fromEnvironment());

}  // namespace quorvex
