// Between the zone facade (local_time.cpp) and the module "zone", which
// holds the tz database reader (Howard Hinnant's date library), so that
// only a run that reads a clock loads it. Both sides include this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zone/local_time.h"

namespace quorvex::zone {

struct ZoneFunctions {
  // The zone of an Area/City name (an opaque handle kept for the run);
  // nullptr when the database has none.
  const void* (*named)(std::string_view name);
  // The system's own zone (/etc/localtime) and its name; nullptr when the
  // system says none.
  const void* (*current)(std::string& name);
  LocalTime (*at)(const void* zone, std::int64_t unixSeconds);
};

// The one symbol the module exports: a function that returns its functions.
inline constexpr const char* zoneModuleSymbol = "quorvex_zone_functions";

}  // namespace quorvex::zone
