// Finding and reading the coastline data installed with the program.
#pragma once

#include "map/world.h"
#include "outcome/refusal.h"

namespace quorvex::map {

// The world from the data folder next to the program (share/quorvex beside
// its bin folder, or the build tree's copy), else from the installation's
// data folder. Or a refusal whose words name the folders tried.
Expected<World> loadWorld();

}  // namespace quorvex::map
