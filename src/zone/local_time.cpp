#include "zone/local_time.h"

#include <chrono>
#include <cstdio>
#include <date/tz.h>

namespace quorvex::zone {

std::string iso8601(const LocalTime& t) {
  const int offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d%c%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

std::optional<Zone> Zone::named(std::string_view name, std::string& why) {
  try {
    return Zone(date::locate_zone(name), std::string(name));
  } catch (const std::exception&) {
    why = "\"" + std::string(name) + "\" is not a time zone of the tz database (Area/City, such as "
          "America/New_York or Europe/London)";
    return std::nullopt;
  }
}

Zone Zone::machine(const char* tzVariable) {
  std::string why;
  if (tzVariable && *tzVariable) {
    // POSIX allows a leading colon before a zone's name.
    const std::string_view name = tzVariable[0] == ':' ? tzVariable + 1 : tzVariable;
    if (auto zone = named(name, why)) return *zone;
  }
  try {
    const date::time_zone* current = date::current_zone();
    return Zone(current, std::string(current->name()));
  } catch (const std::exception&) {
    return Zone(date::locate_zone("UTC"), "UTC");
  }
}

LocalTime Zone::at(std::int64_t unixSeconds) const {
  const date::sys_seconds instant{std::chrono::seconds(unixSeconds)};
  const date::sys_info info = zone_->get_info(instant);
  const auto local = date::local_seconds{instant.time_since_epoch() + info.offset};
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

}  // namespace quorvex::zone
