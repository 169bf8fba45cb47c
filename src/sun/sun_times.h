// Sunrise, sunset and the grey line at a place: the events of one day, found
// on the sun's own position at each event's time. Pure, no I/O.
//
// Angles are degrees; latitude north positive (-90..90), longitude EAST
// positive (-180..180). Times are UTC minutes.
#pragma once

#include <array>

#include "numeric/arith.h"
#include "sun/day_numbers.h"
#include "sun/solar_day.h"

namespace quorvex::sun {

// Sunrise and sunset are the sun's centre this far below the horizon: 34'
// of refraction and 16' of the sun's semi-diameter (the NOAA definition).
inline constexpr Extended sunriseAltitudeDeg = -0.833L;

// The grey line: the sun's centre within this many degrees of the horizon,
// above or below.
inline constexpr Extended greyLineAltitudeDeg = 6;

// A place's local date is its mean solar date: the day that starts at
// 00:00 UTC less lonEast/15 hours. This is that start, in minutes from 00:00
// UTC of the same calendar date: -4 * lonEast, so -720..720.
Extended localDayStartMinutes(Extended lonEastDeg);

// The place's local (mean solar) date at an instant.
CalendarDate localMeanDate(Single lonEastDeg, const UtcInstant& instant);

enum class SunDayKind {
  risesAndSets,
  risesOnly,   // the sun rises and stays up past the next lower transit
  setsOnly,    // the sun was up through the last lower transit, and sets
  polarDay,    // above the sunrise altitude the whole day
  polarNight,  // below it the whole day
};

struct SunEvent {
  bool happens = false;
  // UTC minutes from 00:00 UTC of the local date asked about. The local day
  // runs from localDayStartMinutes(lon), so an event may be negative (far
  // east) or beyond 1440 (far west): about -736..2176.
  Single minutesFromDate = 0;
  // The same instant on its own UTC date, 0 <= minutes < 1440.
  UtcInstant utc;
};

// One local day's events. The sunrise is the one before the day's transit
// (solar noon) and the sunset the one after it, each within half a day of
// the transit; on the days a polar day or night starts or ends one of them
// does not happen. The transit always happens.
struct SunTimes {
  SunDayKind kind = SunDayKind::polarNight;
  SunEvent sunrise;
  SunEvent sunset;
  SunEvent transit;
};

// The sunrise and sunset of `localDate` at the place, within a few seconds
// of the sun's position that solarPosition gives.
SunTimes sunTimes(Single latDeg, Single lonEastDeg, const CalendarDate& localDate);
// The same with the sun's positions of a SolarDay for that date: within a
// fraction of a second of the above, at a tenth of the cost, for many places.
SunTimes sunTimes(Single latDeg, Single lonEastDeg, const SolarDay& localDate);

inline constexpr int hoursPerDay = 24;

// Element h is whether the sun's centre is between greyLineAltitudeDeg
// below and above the horizon at some time of the UTC hour h:00..h+1:00 of
// `utcDate`. Exact on the elevation function: each hour's highest and
// lowest elevation is taken at its ends and at any transit within it.
using GreyLineHours = std::array<bool, hoursPerDay>;
GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const CalendarDate& utcDate);
// The same from a SolarDay for that date, whose whole hours are exact.
GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const SolarDay& utcDate);

// Both for a place whose local date is the UTC date of `day` (a band
// table's ends on the case's date): the day's transit found once.
struct SunAndGreyLine {
  SunTimes times;
  GreyLineHours greyLine;
};
SunAndGreyLine sunAndGreyLine(Single latDeg, Single lonEastDeg, const SolarDay& day);

}  // namespace quorvex::sun
