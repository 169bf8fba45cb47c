// `quorvex map`: the world MUF map from one station, on the command line.
#pragma once

#include <functional>
#include <memory>

#include "cli/command.h"
#include "map/map_command.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeMapCommand();

// The same command ending in `run` instead of the map's own run: it is
// handed the request as the options were read, and gives the exit status.
using MapRunner = std::function<int(const map::MapRequest&)>;
std::unique_ptr<Command> makeMapCommand(MapRunner run);

}  // namespace quorvex::cli
