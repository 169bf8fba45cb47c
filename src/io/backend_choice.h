// Which face the dialogue gets: the full screen, line by line, or pipe mode,
// and why the full screen is not used when a person is at a terminal.
#pragma once

#include <string>

#include "settings/environment.h"

namespace quorvex {

struct BackendOptions {
  // Line by line even where the full screen could be drawn: for a screen
  // reader, a braille display or a session log.
  bool lineByLine = false;

  // QUORVEX_PLAIN set to anything but "" or "0" asks for line by line.
  static BackendOptions from(const settings::Environment& environment);
};

enum class Backend { fullScreen, lineByLine, pipe };

struct BackendChoice {
  Backend backend = Backend::pipe;
  // Line by line: why the full screen is not used, for a note on standard
  // error; empty when the operator asked for it.
  std::string whyNotFullScreen;
};

// Pipe mode whenever standard input is not a terminal (a script); at a
// terminal, the full screen unless asked otherwise, or unless standard
// output is not a terminal or TERM names none. `terminalType` is TERM,
// nullptr when it is not set. The full screen may still fail to open; the
// dialogue then goes on line by line with the terminal's own reason.
BackendChoice chooseBackend(const BackendOptions& options, bool inputIsTerminal, bool outputIsTerminal,
                            const char* terminalType);
// The same for this process's standard input and output and the TERM of
// `environment`.
BackendChoice chooseBackend(const BackendOptions& options, const settings::Environment& environment);

// The note on standard error: "quorvex: <why>; going on line by line".
std::string lineByLineNote(const std::string& whyNotFullScreen);

}  // namespace quorvex
