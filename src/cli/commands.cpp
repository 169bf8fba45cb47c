// The subcommands of the command line. A new one adds its factory here.
#include "cli/app.h"
#include "cli/predict_command.h"

namespace quorvex::cli {

std::vector<std::unique_ptr<Command>> allCommands() {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(makePredictCommand());
  return commands;
}

}  // namespace quorvex::cli
