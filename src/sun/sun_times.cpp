#include "sun/sun_times.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sun/solar_day.h"
#include "sun/solar_position.h"

namespace quorvex::sun {

namespace {

constexpr Extended radPerDeg = std::numbers::pi_v<Extended> / 180;

// Solving stops when the crossing is bracketed this closely (0.006 s).
constexpr Extended timeTolerance = 1e-4L;
constexpr int maxSteps = 60;

struct Place {
  Extended latDeg;
  Extended lonEastDeg;
};

// Where the sun is at `minutes` from 00:00 UTC of a date: solarPosition's
// own, or a SolarDay's for many places on one date.
class SunSource {
 public:
  virtual ~SunSource() = default;
  virtual SolarPosition position(Extended minutes) const = 0;
  virtual SunAtInstant sunAt(Extended minutes) const = 0;
};

class ExactSun : public SunSource {
 public:
  explicit ExactSun(const CalendarDate& date) : date_(date) {}
  SolarPosition position(Extended minutes) const override { return solarPosition(date_, minutes); }
  SunAtInstant sunAt(Extended minutes) const override { return SunAtInstant(position(minutes)); }

 private:
  CalendarDate date_;
};

class DaySun : public SunSource {
 public:
  explicit DaySun(const SolarDay& day) : day_(day) {}
  SolarPosition position(Extended minutes) const override { return day_.at(minutes); }
  SunAtInstant sunAt(Extended minutes) const override { return day_.sunAt(minutes); }

 private:
  const SolarDay& day_;
};

// The sine of the sun's elevation less the sine of a threshold altitude,
// at `minutes` from 00:00 UTC of the date: positive when the sun is above it.
struct HeightAbove {
  HeightAbove(const Place& place, const SunSource& sun, Extended thresholdSine)
      : place(place), sun(sun), thresholdSine(thresholdSine), latitude(latitudeTrig(place.latDeg)) {}

  Place place;
  const SunSource& sun;
  Extended thresholdSine;
  LatitudeTrig latitude;  // as elevationSine would work it out at every instant

  Extended operator()(Extended minutes) const {
    return sun.sunAt(minutes).elevationSine(latitude.sine, latitude.cosine, place.lonEastDeg) - thresholdSine;
  }
};

// The time of the day's upper transit nearest to `guess`: where the
// apparent solar time at the place is noon.
Extended transitNear(const Place& place, const SunSource& sun, Extended guess) {
  const Extended meanNoon = minutesPerDay / 2 - 4 * place.lonEastDeg;
  Extended transit = guess;
  // The equation of time moves by under a second an hour: three steps are plenty.
  for (int step = 0; step < 3; ++step) {
    transit = meanNoon - sun.position(transit).equationOfTimeMin;
  }
  return transit;
}

// The time in [early, late] where `height` changes sign, given that it has
// opposite signs (or a zero) at the two ends. Regula falsi with the Illinois
// rule, started from a first guess inside the bracket.
Extended crossing(const HeightAbove& height, Extended early, Extended heightEarly,
                  Extended late, Extended heightLate, Extended guess) {
  // The first guess narrows the bracket before the secant steps.
  if (guess > early && guess < late) {
    const Extended heightGuess = height(guess);
    if (heightGuess == 0) return guess;
    if ((heightGuess < 0) == (heightEarly < 0)) {
      early = guess;
      heightEarly = heightGuess;
    } else {
      late = guess;
      heightLate = heightGuess;
    }
  }
  int lastMoved = 0;  // -1: early moved last, 1: late moved last
  for (int step = 0; step < maxSteps && late - early >= timeTolerance; ++step) {
    Extended next = late - heightLate * (late - early) / (heightLate - heightEarly);
    if (!(next > early && next < late)) next = (early + late) / 2;
    const Extended heightNext = height(next);
    if (heightNext == 0) return next;
    if ((heightNext < 0) == (heightEarly < 0)) {
      early = next;
      heightEarly = heightNext;
      if (lastMoved == -1) heightLate /= 2;  // the Illinois rule: the stuck end counts half
      lastMoved = -1;
    } else {
      late = next;
      heightLate = heightNext;
      if (lastMoved == 1) heightEarly /= 2;
      lastMoved = 1;
    }
  }
  return (early + late) / 2;
}

// The hour angle, degrees 0..180, at which the sun's centre stands at the
// threshold, if the declination did not move; false when it never does.
bool thresholdHourAngle(const Place& place, Extended declinationDeg, Extended thresholdSine,
                        Extended& hourAngleDeg) {
  const Extended lat = place.latDeg * radPerDeg;
  const Extended declination = declinationDeg * radPerDeg;
  const Extended denominator = std::cos(lat) * std::cos(declination);
  if (std::fabs(denominator) < 1e-12L) return false;
  const Extended cosine =
      (thresholdSine - std::sin(lat) * std::sin(declination)) / denominator;
  if (cosine < -1 || cosine > 1) return false;
  hourAngleDeg = std::acos(cosine) / radPerDeg;
  return true;
}

SunEvent eventAt(const CalendarDate& date, Extended minutes) {
  SunEvent event;
  event.happens = true;
  event.minutesFromDate = store(minutes);
  event.utc = normalized(date, minutes);
  return event;
}

}  // namespace

Extended localDayStartMinutes(Extended lonEastDeg) { return -4 * lonEastDeg; }

CalendarDate localMeanDate(Single lonEastDeg, const UtcInstant& instant) {
  return normalized(instant.date, instant.minutes - localDayStartMinutes(lonEastDeg)).date;
}

namespace {

SunTimes sunTimesWith(const SunSource& sun, Single latDeg, Single lonEastDeg, const CalendarDate& localDate) {
  const Place place{latDeg, lonEastDeg};
  const Extended meanNoon = localDayStartMinutes(lonEastDeg) + minutesPerDay / 2;
  const Extended noon = transitNear(place, sun, meanNoon);
  const HeightAbove height{place, sun, std::sin(sunriseAltitudeDeg * radPerDeg)};

  SunTimes times;
  times.transit = eventAt(localDate, noon);
  const Extended heightAtNoon = height(noon);
  if (heightAtNoon < 0) {
    times.kind = SunDayKind::polarNight;
    return times;
  }
  // The lowest points of the sun on either side: half a day from the transit.
  const Extended lowBefore = noon - minutesPerDay / 2;
  const Extended lowAfter = noon + minutesPerDay / 2;
  const Extended heightBefore = height(lowBefore);
  const Extended heightAfter = height(lowAfter);

  Extended hourAngle = 0;
  const bool guessed = thresholdHourAngle(place, sun.position(noon).declinationDeg,
                                          height.thresholdSine, hourAngle);
  if (heightBefore < 0) {
    const Extended guess = guessed ? noon - 4 * hourAngle : lowBefore;
    times.sunrise = eventAt(
        localDate, crossing(height, lowBefore, heightBefore, noon, heightAtNoon, guess));
  }
  if (heightAfter < 0) {
    const Extended guess = guessed ? noon + 4 * hourAngle : lowAfter;
    times.sunset =
        eventAt(localDate, crossing(height, noon, heightAtNoon, lowAfter, heightAfter, guess));
  }
  if (times.sunrise.happens && times.sunset.happens) {
    times.kind = SunDayKind::risesAndSets;
  } else if (times.sunrise.happens) {
    times.kind = SunDayKind::risesOnly;
  } else if (times.sunset.happens) {
    times.kind = SunDayKind::setsOnly;
  } else {
    times.kind = SunDayKind::polarDay;
  }
  return times;
}

GreyLineHours greyLineHoursWith(const SunSource& sun, Single latDeg, Single lonEastDeg) {
  const Place place{latDeg, lonEastDeg};
  const Extended limit = std::sin(greyLineAltitudeDeg * radPerDeg);
  const HeightAbove sine{place, sun, 0};

  // Between transits the elevation only rises or only falls, so an hour's
  // extremes are at its ends or at a transit inside it.
  std::array<Extended, hoursPerDay> lowest;
  std::array<Extended, hoursPerDay> highest;
  Extended atStart = sine(0);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const Extended atEnd = sine(60 * (hour + 1));
    lowest[hour] = std::min(atStart, atEnd);
    highest[hour] = std::max(atStart, atEnd);
    atStart = atEnd;
  }
  const Extended meanNoon = localDayStartMinutes(lonEastDeg) + minutesPerDay / 2;
  const Extended noon = transitNear(place, sun, meanNoon);
  // Upper and lower transits every half day; the lower ones are the
  // midnight's, where the equation of time is within seconds of noon's.
  for (int half = -3; half <= 3; ++half) {
    const Extended when = noon + half * (minutesPerDay / 2);
    if (when < 0 || when >= minutesPerDay) continue;
    const int hour = static_cast<int>(when / 60);
    const Extended atTransit = sine(when);
    lowest[hour] = std::min(lowest[hour], atTransit);
    highest[hour] = std::max(highest[hour], atTransit);
  }

  GreyLineHours marked{};
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    marked[hour] = lowest[hour] <= limit && highest[hour] >= -limit;
  }
  return marked;
}

}  // namespace

SunTimes sunTimes(Single latDeg, Single lonEastDeg, const CalendarDate& localDate) {
  return sunTimesWith(ExactSun(localDate), latDeg, lonEastDeg, localDate);
}

SunTimes sunTimes(Single latDeg, Single lonEastDeg, const SolarDay& localDate) {
  return sunTimesWith(DaySun(localDate), latDeg, lonEastDeg, localDate.date());
}

GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const CalendarDate& utcDate) {
  return greyLineHoursWith(ExactSun(utcDate), latDeg, lonEastDeg);
}

GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const SolarDay& utcDate) {
  return greyLineHoursWith(DaySun(utcDate), latDeg, lonEastDeg);
}

}  // namespace quorvex::sun
