// The home station's clock: a UTC instant as the local time of a named time
// zone (the system's tz database, through Howard Hinnant's date library in
// the module "zone", opened by the first run that asks), with its offset,
// for the band table's local hours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::zone {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int offsetMinutes = 0;  // local time less UTC
  std::string abbreviation;  // "EST", "+0530"
};

// "2027-03-15T07:00-04:00"; "Z" is not used, so UTC reads "+00:00".
std::string iso8601(const LocalTime& time);

struct ZoneFunctions;

class Zone {
 public:
  // Whether the tz database can be read (its module opens); `why` when not.
  static bool available(std::string& why);
  // An Area/City name of the tz database; nullopt, with `why`, for a name
  // the database does not have.
  static std::optional<Zone> named(std::string_view name, std::string& why);
  // The machine's own zone: `TZ` when it names a zone, else the system's
  // (/etc/localtime); UTC when neither says. Nullopt only when the
  // database cannot be read at all.
  static std::optional<Zone> machine(const char* tzVariable, std::string& why);

  LocalTime at(std::int64_t unixSeconds) const;
  const std::string& name() const { return name_; }

 private:
  Zone(const ZoneFunctions* functions, const void* zone, std::string name)
      : functions_(functions), zone_(zone), name_(std::move(name)) {}
  const ZoneFunctions* functions_;
  const void* zone_;
  std::string name_;
};

}  // namespace quorvex::zone
