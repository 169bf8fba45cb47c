// QUORVEX: the MUF of a short-wave path for every UTC hour of a day. With no
// arguments the dialogue; with arguments the command line.
#include <csignal>
#include <unistd.h>

#include "cli/app.h"
#include "settings/environment.h"

int main(int argc, char** argv) {
  // A printer or reader that goes away must be a write error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // The environment as it is now, taken once, for everything that reads it.
  const auto environment = quorvex::settings::Environment::fromEntries(environ);
  if (argc <= 1) {
    return quorvex::cli::startDialogueWithSettings(quorvex::BackendOptions::from(environment), environment);
  }
  return quorvex::cli::runCommandLine(argc, argv, environment);
}
