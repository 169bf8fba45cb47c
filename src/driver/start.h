// Starting the dialogue on the screen the program finds: the full screen
// or line by line at a terminal, otherwise pipe mode.
#pragma once

#include "console/backend_choice.h"

namespace quorvex {

// Runs the whole dialogue and returns the process's exit status.
int startDialogue(const BackendOptions& options = BackendOptions::fromEnvironment());

}  // namespace quorvex
