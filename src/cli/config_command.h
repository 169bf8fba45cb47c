// `quorvex config`: the settings file's path, every setting with where it
// came from, and the change of one setting in the file. These work with a
// faulty settings file too, so that it can be mended.
#pragma once

#include <memory>

#include "cli/command.h"
#include "settings/environment.h"
#include "settings/keys.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeConfigCommand(const settings::Environment& environment);

// The settings' checks that rest on the command line's own words: the
// station read as FROM is, the callsign as --callsign is.
settings::Checks settingsChecks();

}  // namespace quorvex::cli
