// Finding and reading the coastline data installed with the program.
#pragma once

#include <string>
#include <variant>

#include "map/world.h"

namespace quorvex::map {

// The world from the data folder next to the program (share/quorvex beside
// its bin folder, or the build tree's copy), else from the installation's
// data folder. On failure, a message that names the folders tried.
std::variant<World, std::string> loadWorld();

}  // namespace quorvex::map
