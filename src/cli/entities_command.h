// `quorvex entities`: the entities of the country file as a listing (the
// file read and its date first), filtered as plan's --entities is.
#pragma once

#include <memory>

#include "cli/command.h"
#include "cli/run_context.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeEntitiesCommand(const RunContext& context);

}  // namespace quorvex::cli
