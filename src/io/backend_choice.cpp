/*
 * Picks the backend by a chain of tests in which the first that holds decides, and gives a reason
 * only where line by line was not asked for. The second overload gathers the facts from the
 * process and hands them to the first.
 */
#include "io/backend_choice.h"

#include <unistd.h>

namespace quorvex {

BackendOptions BackendOptions::from(const settings::Environment& environment) {
  BackendOptions options;
  const auto plain = environment.nonEmpty("QUORVEX_PLAIN");
  options.lineByLine = plain && *plain != "0";
  return options;
}

BackendChoice chooseBackend(const BackendOptions& options, bool inputIsTerminal, bool outputIsTerminal,
                            const char* terminalType) {
  // Tested first, so a script stays in pipe mode even with QUORVEX_PLAIN set.
  if (!inputIsTerminal) return {Backend::pipe, ""};
  if (options.lineByLine) return {Backend::lineByLine, ""};
  if (!outputIsTerminal) return {Backend::lineByLine, "standard output is not a terminal"};
  if (terminalType == nullptr || *terminalType == '\0') return {Backend::lineByLine, "TERM is not set"};
  return {Backend::fullScreen, ""};
}

BackendChoice chooseBackend(const BackendOptions& options, const settings::Environment& environment) {
  // This string outlives the call that reads its c_str(); an unset TERM still goes on as nullptr.
  const std::string terminalType(environment.get("TERM").value_or(""));
  return chooseBackend(options, ::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1,
                       environment.get("TERM") ? terminalType.c_str() : nullptr);
}

std::string lineByLineNote(const std::string& whyNotFullScreen) {
  return "quorvex: " + whyNotFullScreen + "; going on line by line\n";
}

}  // namespace quorvex
