// A reader of standard output that goes away (`quorvex ... | head`): the
// run ends quietly, as `cat` ends, by the broken pipe's own signal. SIGPIPE
// itself stays ignored from the start, so that a printer command that
// closes its input early is a write error the dialogue reports.
#pragma once

namespace quorvex {

// Ends the process by SIGPIPE with its default action restored (status
// 141 from a shell), or, should the signal not end it, with exit 141.
[[noreturn]] void endForClosedOutput();

// Ends the run so when `error` (an errno of a failed write to standard
// output) says that nobody reads it any more; returns otherwise.
void endIfReaderGone(int error);

}  // namespace quorvex
