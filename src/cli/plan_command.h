// `quorvex plan`: many destinations from one station, hour by hour, as a
// grid of the highest band open (or one band open or closed), CSV or JSON.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/run_context.h"

namespace quorvex::cli {

// The station FROM stands for when neither --from nor a first word gives
// it: the settings' `station`.
using StationSetting = std::function<std::optional<std::string>()>;

std::unique_ptr<Command> makePlanCommand(const RunContext& context);
std::unique_ptr<Command> makePlanCommand(const RunContext& context, StationSetting station);

}  // namespace quorvex::cli
