// `quorvex map`: the world MUF map from one station, on the command line.
#pragma once

#include <functional>
#include <memory>

#include "cli/command.h"
#include "cli/run_context.h"
#include "map_output/map_command.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeMapCommand(const RunContext& context);

// The same command ending in `run` instead of the map's own run: it is
// handed the request as the options were read, and gives the exit status.
// It has no settings and no defaults: FROM, --date and the activity are
// required.
using MapRunner = std::function<int(const map::MapRequest&)>;
std::unique_ptr<Command> makeMapCommand(MapRunner run);

}  // namespace quorvex::cli
