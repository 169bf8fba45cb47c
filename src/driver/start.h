// Starting the dialogue on the screen the program finds: the terminal when
// standard input and output are both one, otherwise pipe mode.
#pragma once

namespace quorvex {

// Runs the whole dialogue and returns the process's exit status.
int startDialogue();

}  // namespace quorvex
