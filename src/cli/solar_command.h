// `quorvex solar update` and `quorvex solar show`: the month's solar
// activity from the forecast, downloaded and kept, and shown.
#pragma once

#include <memory>

#include "cli/command.h"
#include "cli/run_context.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeSolarCommand(const RunContext& context);

}  // namespace quorvex::cli
