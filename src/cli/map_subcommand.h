// `quorvex map`: the world MUF map from one station, on the command line.
#pragma once

#include <memory>

#include "cli/command.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeMapCommand();

}  // namespace quorvex::cli
