// Starting the dialogue on the screen the program finds: the full screen at
// a terminal it can drive, line by line at one it cannot (or when asked),
// pipe mode when standard input is not a terminal.
#pragma once

#include "io/backend_choice.h"
#include "printer/printer_port.h"
#include "settings/environment.h"

namespace quorvex {

// Runs the whole dialogue on the face the options and the environment's
// TERM choose, printing through `printer`, and returns the process's exit
// status: the dialogue's own (driver.h), or 3 when standard output failed
// to take the transcript in pipe mode or line by line (a full disk, an
// I/O error; said on standard error as it happened).
int startDialogue(const BackendOptions& options, const settings::Environment& environment,
                  PrinterPort printer);

}  // namespace quorvex
