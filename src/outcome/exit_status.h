// How a run of the program ends: the one table of exit statuses, for every
// command and the dialogue.
#pragma once

namespace quorvex {

enum ExitStatus : int {
  exitDone = 0,          // done (also --help and --version)
  exitBadValue = 1,      // a value outside what the dialogue accepts, a bad line, a file that cannot be read
  exitUsage = 2,         // an unknown option or subcommand, a missing argument or value
  exitFault = 3,         // the dialogue's fatal error in a command (arithmetic, printer), an unwritable output
  exitInterrupted = 130, // ended by Ctrl-C (128 + SIGINT), as a shell reports it
  exitReaderGone = 141,  // standard output's reader went away (128 + SIGPIPE)
  exitFatal = 255,       // the dialogue's fatal error, after its report and the key that ends it
};

// 128 + the signal's number: how an ending signal a run answers itself
// leaves it, as a shell reports a process the signal ended.
constexpr int exitStatusOfSignal(int signal) { return 128 + signal; }

}  // namespace quorvex
