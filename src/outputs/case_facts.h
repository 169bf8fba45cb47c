// What the outputs of `predict` and `plan` say of a case besides its
// figures: its calendar date with the year, the home station's clock at
// each UTC hour, where the solar activity came from, the sun at each end,
// and whether the date is today.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "case/case.h"
#include "forecast/measured_muf.h"
#include "model/path_prediction.h"
#include "settings/clock.h"
#include "settings/environment.h"
#include "sun/day_numbers.h"
#include "sun/solar_day.h"
#include "sun/sun_times.h"
#include "tables/band_table.h"
#include "zone/local_time.h"

namespace quorvex::outputs {

// The home station's clock through one UTC day: its local time at the
// start of each hour, the same in ISO 8601 and as its clock shows it.
struct LocalDay {
  std::array<zone::LocalTime, hoursPerDay> hours;
  std::array<std::string, hoursPerDay> iso;    // "2027-03-15T07:00-04:00"
  std::array<std::string, hoursPerDay> clock;  // "07:00"
};

// The sun at a point on the case's date there, read in UTC and on the home
// station's clock; and the point's grey-line hours on the case's UTC date.
struct EndSun {
  tables::SunAtEnd sun;
  sun::GreyLineHours greyLine;
  // The sunrise and sunset to the minute in UTC, for the far end's clock.
  std::optional<sun::UtcInstant> sunriseUtc;
  std::optional<sun::UtcInstant> sunsetUtc;
};
EndSun endSun(const EarthPoint& point, const sun::SolarDay& date, const zone::Zone& home);

// The home station's zone and the moment the run started, as every case of
// a run sees them. The local days and the sun's days already worked out are
// kept for the dates nearest the latest one asked for: a batch's cases
// mostly share their dates, or go through them in order, and a batch of
// ever new dates must not keep every one.
struct OutputClock {
  const zone::Zone* homeZone = nullptr;  // never null once set up
  CalendarDate today;
  int hourNow = 0;  // UTC

  // The run's clock: the home station's zone, today and the hour now from
  // the system's clock or QUORVEX_TODAY. `home` must outlive it.
  static OutputClock forRun(const zone::Zone& home, const settings::Environment& environment);

  std::shared_ptr<const LocalDay> localDay(const CalendarDate& date) const;
  // The sun through the date, for the sun's times and the grey line of
  // every case on it; valid until the next call (a case asks once).
  const sun::SolarDay& solarDay(const CalendarDate& date) const;
  // The sun at a place on the date, worked out once per date and place
  // while it is among the date's places asked for last: a station's own
  // batch asks for its station on every case. Valid until the next call.
  const EndSun& endSun(const EarthPoint& point, const CalendarDate& date) const;
  // A far end's clock at the start of each UTC hour, "03:00", kept per
  // offset for the run (a batch's far ends share few).
  const std::array<std::string, hoursPerDay>& farTimes(int offsetMinutes) const;

 private:
  // How many dates each cache keeps: more than a year's worth, so that a
  // batch over a year in any order works each date out once, and some
  // 7 MB at most with their places.
  static constexpr std::size_t datesKept = 512;
  // How many places each date keeps, those asked for last: a station and
  // the destinations it asks for most.
  static constexpr std::size_t placesKept = 16;
  struct PlaceBits {  // the point's very singles
    std::uint32_t latitude;
    std::uint32_t eastLongitude;
    bool operator==(const PlaceBits&) const = default;
  };
  // The places' keys apart from their suns, so that a search reads two
  // cache lines; a new place takes the slot of the one unasked longest.
  struct SunOnDate {
    explicit SunOnDate(const CalendarDate& date) : day(date) {}
    sun::SolarDay day;
    std::size_t placeCount = 0;
    std::array<PlaceBits, placesKept> places{};
    std::array<std::uint64_t, placesKept> lastAsked{};  // the clock's count of asks then
    std::array<EndSun, placesKept> suns;
  };
  SunOnDate& sunOnDate(const CalendarDate& date) const;
  mutable std::map<std::int64_t, std::shared_ptr<const LocalDay>> days_;
  mutable std::map<std::int64_t, std::unique_ptr<SunOnDate>> suns_;
  mutable std::map<int, std::array<std::string, hoursPerDay>> farTimes_;  // at most a day's minutes
  mutable SunOnDate* lastSun_ = nullptr;  // the date asked for last, as both ends of a case ask
  mutable std::uint64_t asks_ = 0;
};

// The far end's clock: the standard time of its entity (the country
// file's offset, which knows no summer time) when the end has one, else
// its mean solar time (a minute for each quarter degree of longitude east).
struct FarClock {
  enum class Kind { standardTime, meanSolarTime };
  Kind kind = Kind::meanSolarTime;
  int offsetMinutes = 0;  // its time less UTC
};
FarClock farClockOf(const EarthPoint& far, const std::optional<Single>& utcOffsetHours);
// "UTC+9", "UTC+5:30", "UTC-3:30", "UTC".
std::string offsetText(int offsetMinutes);
// What the band table's heading says of it: "UTC+9, its standard time
// (country file; no summer time)", "UTC+0:52, its mean solar time (by its
// longitude)".
std::string farClockText(const FarClock& clock);
// "15:59", with " 14 Mar" on another day than `caseDate`.
std::string farClockReading(const FarClock& clock, const sun::UtcInstant& utc, const CalendarDate& caseDate);
// The home station's clock at the hour now as the now line says it: "17 EDT",
// "02:30 IST" where the zone's clock is off the hour.
std::string nowClockText(const zone::LocalTime& local);

// Where the solar activity came from, as JSON's "solar" and CSV's solar
// columns say it.
struct SolarFacts {
  std::string source;              // "given", "forecast" or "observed"
  std::string month;               // "2027-03"
  std::optional<Single> flux;      // when a flux was given or looked up
  Single sunspotNumber = 0;        // the one the figures used
  std::optional<sky::Instant> time;  // the day's flux's or effective number's
};

struct CaseFacts {
  CalendarDate date;  // the year given, or this year
  std::shared_ptr<const LocalDay> local;  // the home station's clock on the date
  SolarFacts solar;
  std::string zoneName;
  std::optional<int> currentHour;  // the UTC hour now, when the date is today
  FarClock far;                    // the far end's clock
  // Today, with a Kp of the last 12 hours kept: the storm on the case's path.
  std::optional<sky::PathStorm> storm;
  // Today, with ionosondes kept: the nearest one's measured MUF(3000)
  // beside the model's (set by the caller, who holds the model's constants).
  std::optional<MeasuredMufCheck> measured;
  // With --nowcast: the current hour's figure is the model's times the
  // ratio; the model's own figure kept beside it.
  std::optional<Single> nowcastModelFigure;
};

std::int64_t unixSecondsAt(const CalendarDate& date, Extended minutes);

CaseFacts caseFacts(const Case& c, const OutputClock& clock);

// A longitude brought into -180 (excluded) .. 180, as files and the sun's
// formulas want it; within that range the value itself.
Single inRange(Single eastLongitude);
// The same for JSON: the decimal as given, less or more 360 ("200" is -160,
// "200.3" is -159.7).
double jsonLongitude(Single eastLongitude);

// "2027-01-03T20:00:00Z", as JSON and CSV write a time of today's sky.
std::string skyTimeText(sky::Instant time);
// "20:00 UTC" on the case's date, "3 Jan 20:00 UTC" on another, as
// headings write it.
std::string skyTimeHeading(sky::Instant time, const CalendarDate& date);

// "15 Mar 2027"
std::string dateText(const CalendarDate& date);
// The date and the solar activity as the tables' headings say them: "15 Mar
// 2027, sunspot number 100 (given)", "..., flux 150 (forecast), sunspot number 104.96";
// a value of today's sky with its time: "(daily-flux, 3 Jan 20:00 UTC)".
std::string caseText(const CaseFacts& facts);

}  // namespace quorvex::outputs
