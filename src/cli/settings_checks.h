// The settings' checks that rest on the command line's own words: the
// station read as FROM is, the callsign as --callsign is.
#pragma once

#include "settings/keys.h"

namespace quorvex::cli {

settings::Checks settingsChecks();

}  // namespace quorvex::cli
