/*
 * Puts the zone module's table of function pointers behind Zone. named and machine fetch the table
 * first, and the Zone they return carries both the table and its zone handle, so at calls straight
 * through without opening anything. When no zone can be had, the result is nullopt and the reason
 * is in why.
 */
#include "zone/local_time.h"

#include <cstdio>

#include "module/module.h"
#include "zone/zone_module.h"

namespace quorvex::zone {

namespace {

// The module's functions, opened on first use and kept for the run.
const ZoneFunctions* functions(std::string& why) {
  const Expected<const ZoneFunctions*> opened = module::table<ZoneFunctions>("zone", zoneModuleSymbol);
  if (!opened) {
    why = "the time-zone module cannot be opened: " + opened.refusal().text;
    return nullptr;
  }
  return *opened;
}

}  // namespace

std::string iso8601(const LocalTime& t) {
  // The offset is split without its sign, which %c prints: -210 minutes gives 210 / 60 = 3 and 210
  // % 60 = 30, so "-03:30".
  const int offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d%c%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

bool Zone::available(std::string& why) { return functions(why) != nullptr; }

std::optional<Zone> Zone::named(std::string_view name, std::string& why) {
  const ZoneFunctions* zones = functions(why);
  if (!zones) return std::nullopt;
  if (const void* zone = zones->named(name)) return Zone(zones, zone, std::string(name));
  why = "\"" + std::string(name) + "\" is not a time zone of the tz database (Area/City, such as "
        "America/New_York or Europe/London)";
  return std::nullopt;
}

std::optional<Zone> Zone::machine(const char* tzVariable, std::string& why) {
  const ZoneFunctions* zones = functions(why);
  if (!zones) return std::nullopt;
  if (tzVariable && *tzVariable) {
    // POSIX allows a leading colon before a zone's name.
    const std::string_view name = tzVariable[0] == ':' ? tzVariable + 1 : tzVariable;
    // Takes the message for a TZ value that names no zone, so that why stays untouched while the
    // system's own zone, then UTC, is tried.
    std::string notAZone;
    if (auto zone = named(name, notAZone)) return zone;
  }
  std::string name;
  if (const void* current = zones->current(name)) return Zone(zones, current, std::move(name));
  return named("UTC", why);
}

LocalTime Zone::at(std::int64_t unixSeconds) const { return functions_->at(zone_, unixSeconds); }

}  // namespace quorvex::zone
