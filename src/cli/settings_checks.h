// The settings' checks that rest on the command line's own words: the
// station read as FROM is, the callsign as --callsign is; and solar.url
// read by the download's own address parser where a run may load it; tz
// looked up in the tz database.
#pragma once

#include "settings/setting_keys.h"

namespace quorvex::cli {

// How far solar.url is checked: its shape, which every run checks without
// loading libcurl; or by libcurl's address parser too, through the
// download module, for the runs that write or use the address (`config`,
// `solar update`).
enum class SolarUrlCheck { shape, parsed };

settings::Checks settingsChecks(SolarUrlCheck solarUrl = SolarUrlCheck::shape);

}  // namespace quorvex::cli
