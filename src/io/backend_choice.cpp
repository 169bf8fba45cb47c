#include "io/backend_choice.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace quorvex {

BackendOptions BackendOptions::fromEnvironment() {
  BackendOptions options;
  const char* plain = std::getenv("QUORVEX_PLAIN");
  options.lineByLine = plain != nullptr && *plain != '\0' && std::strcmp(plain, "0") != 0;
  return options;
}

BackendChoice chooseBackend(const BackendOptions& options, bool inputIsTerminal, bool outputIsTerminal,
                            const char* terminalType) {
  if (!inputIsTerminal) return {Backend::pipe, ""};
  if (options.lineByLine) return {Backend::lineByLine, ""};
  if (!outputIsTerminal) return {Backend::lineByLine, "standard output is not a terminal"};
  if (terminalType == nullptr || *terminalType == '\0') return {Backend::lineByLine, "TERM is not set"};
  return {Backend::fullScreen, ""};
}

BackendChoice chooseBackend(const BackendOptions& options) {
  return chooseBackend(options, ::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"));
}

std::string lineByLineNote(const std::string& whyNotFullScreen) {
  return "quorvex: " + whyNotFullScreen + "; going on line by line\n";
}

}  // namespace quorvex
