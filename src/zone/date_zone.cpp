// The module "zone": local times from the system's tz database through
// Howard Hinnant's date library, opened only by a run that reads a clock.
#include <chrono>
#include <date/tz.h>

#include "zone/zone_module.h"

namespace {

using quorvex::zone::LocalTime;

// locate_zone throws for an unknown name; the exception stops here because the table's callers
// expect nullptr. The zone belongs to the library's database and is not the caller's to free.
const void* named(std::string_view name) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

const void* current(std::string& name) {
  try {
    const date::time_zone* zone = date::current_zone();
    name = std::string(zone->name());
    return zone;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The handle is cast back unchecked, so it must come from named or current above.
LocalTime at(const void* handle, std::int64_t unixSeconds) {
  const auto* zone = static_cast<const date::time_zone*>(handle);
  const date::sys_seconds instant{std::chrono::seconds(unixSeconds)};
  const date::sys_info info = zone->get_info(instant);
  // The offset is looked up by the UTC instant, so clock changes leave no doubt: 12:00 UTC at -4
  // hours becomes 08:00.
  const auto local = date::local_seconds{instant.time_since_epoch() + info.offset};
  // Floor, not truncation, keeps the time of day from going negative before 1970: -3600 seconds is
  // 23:00 the day before.
  const auto day = date::floor<date::days>(local);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<std::chrono::seconds> clock{local - day};
  LocalTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(clock.hours().count());
  t.minute = static_cast<int>(clock.minutes().count());
  t.offsetMinutes = static_cast<int>(info.offset.count() / 60);
  t.abbreviation = info.abbrev;
  return t;
}

constexpr quorvex::zone::ZoneFunctions functions{named, current, at};

}  // namespace

// C linkage keeps the name unmangled, to match zoneModuleSymbol.
extern "C" __attribute__((visibility("default"))) const quorvex::zone::ZoneFunctions* quorvex_zone_functions() {
  return &functions;
}
