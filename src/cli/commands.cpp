// The subcommands of the command line. A new one adds its factory here.
#include "cli/app.h"
#include "cli/config_command.h"
#include "cli/entities_command.h"
#include "cli/map_subcommand.h"
#include "cli/plan_command.h"
#include "cli/predict_command.h"
#include "cli/solar_command.h"

namespace quorvex::cli {

std::vector<std::unique_ptr<Command>> allCommands(const RunContext& context) {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(makePredictCommand(context));
  commands.push_back(makePlanCommand(context));
  commands.push_back(makeMapCommand(context));
  commands.push_back(makeSolarCommand(context));
  commands.push_back(makeConfigCommand(context.environment()));
  commands.push_back(makeEntitiesCommand(context));
  return commands;
}

}  // namespace quorvex::cli
