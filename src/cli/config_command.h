// `quorvex config`: the settings file's path, every setting with where it
// came from, and the change of one setting in the file. These work with a
// faulty settings file too, so that it can be mended.
#pragma once

#include <memory>

#include "cli/command.h"
#include "settings/environment.h"
#include "cli/settings_checks.h"
#include "settings/setting_keys.h"

namespace quorvex::cli {

std::unique_ptr<Command> makeConfigCommand(const settings::Environment& environment);

}  // namespace quorvex::cli
