#include "sun/sun_times.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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
  // The elevation's sine at the whole UTC hours 0..24 of the date.
  virtual SolarDay::HourlySines hourlySines(const LatitudeTrig& latitude, Extended lonEastDeg) const = 0;
};

class ExactSun : public SunSource {
 public:
  explicit ExactSun(const CalendarDate& date) : date_(date) {}
  SolarPosition position(Extended minutes) const override { return solarPosition(date_, minutes); }
  SunAtInstant sunAt(Extended minutes) const override { return SunAtInstant(position(minutes)); }
  SolarDay::HourlySines hourlySines(const LatitudeTrig& latitude, Extended lonEastDeg) const override {
    SolarDay::HourlySines sines;
    for (std::size_t hour = 0; hour < sines.size(); ++hour) {
      sines[hour] = sunAt(60 * static_cast<Extended>(hour)).elevationSine(latitude.sine, latitude.cosine, lonEastDeg);
    }
    return sines;
  }

 private:
  CalendarDate date_;
};

class DaySun : public SunSource {
 public:
  explicit DaySun(const SolarDay& day) : day_(day) {}
  SolarPosition position(Extended minutes) const override { return day_.at(minutes); }
  SunAtInstant sunAt(Extended minutes) const override { return day_.sunAt(minutes); }
  SolarDay::HourlySines hourlySines(const LatitudeTrig& latitude, Extended lonEastDeg) const override {
    return day_.hourlyElevationSines(latitude, lonEastDeg);
  }

 private:
  const SolarDay& day_;
};

// The sine of the sun's elevation less the sine of a threshold altitude,
// at `minutes` from 00:00 UTC of the date: positive when the sun is above it.
struct HeightAbove {
  HeightAbove(const Place& place, const LatitudeTrig& latitude, const SunSource& sun, Extended thresholdSine)
      : place(place), sun(sun), thresholdSine(thresholdSine), latitude(latitude) {}

  Place place;
  const SunSource& sun;
  Extended thresholdSine;
  LatitudeTrig latitude;

  Extended operator()(Extended minutes) const { return of(sun.sunAt(minutes)); }
  Extended of(const SunAtInstant& sunThen) const {
    return sunThen.elevationSine(latitude.sine, latitude.cosine, place.lonEastDeg) - thresholdSine;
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
bool thresholdHourAngle(const LatitudeTrig& latitude, const SunAtInstant& sun, Extended thresholdSine,
                        Extended& hourAngleDeg) {
  const Extended denominator = latitude.cosine * sun.declinationCosine();
  if (std::fabs(denominator) < 1e-12L) return false;
  const Extended cosine = (thresholdSine - latitude.sine * sun.declinationSine()) / denominator;
  if (cosine < -1 || cosine > 1) return false;
  hourAngleDeg = std::acos(cosine) / radPerDeg;
  return true;
}

// The sunrise (side -1) or sunset (side 1) between `early` and `late`: the
// time t where the hour angle is side * thresholdHourAngle(t), found by
// fixed-point steps t = mean noon - equation of time(t) + side * 4 * hour
// angle(t) from the transit, whose sun is `sunAtTransit`. The declination
// and the equation of time move so slowly that each step gains about three
// digits; once a step is at most half the one before, the steps contract,
// and they stop when the error they leave, bounded by the last two steps,
// is within a quarter of the solver's tolerance. Where they do not (the sun
// only just reaching the threshold), the half day is solved by bracketing.
Extended eventTime(const HeightAbove& height, const SunAtInstant& sunAtTransit, int side, Extended early,
                   Extended heightEarly, Extended late, Extended heightLate) {
  const Extended meanNoon = localDayStartMinutes(height.place.lonEastDeg) + minutesPerDay / 2;
  Extended time = side < 0 ? late : early;
  SunAtInstant sun = sunAtTransit;
  Extended lastMove = 0;
  for (int step = 0; step < 8; ++step) {
    Extended hourAngle = 0;
    if (!thresholdHourAngle(height.latitude, sun, height.thresholdSine, hourAngle)) break;
    const Extended next = meanNoon - sun.position().equationOfTimeMin + side * 4 * hourAngle;
    const Extended move = std::fabs(next - time);
    time = next;
    if (step > 0 && move <= lastMove / 2) {
      // Contracting by k = move / lastMove, at most a half: what is left of
      // the error is at most move * k / (1 - k).
      const Extended k = move == 0 ? 0 : move / lastMove;
      if (move * k / (1 - k) < timeTolerance / 4) {
        if (time > early && time < late) return time;
        break;
      }
    }
    lastMove = move;
    sun = height.sun.sunAt(time);
  }
  return crossing(height, early, heightEarly, late, heightLate, time);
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

// A place's day: the upper transit of its local (mean solar) day, and the
// sun's elevation there and at the lower transits half a day either side,
// read once for the sunrise, the sunset and the grey line.
struct PlaceDay {
  Place place;
  LatitudeTrig latitude;
  Extended noon = 0;
  std::optional<SunAtInstant> sunAtNoon;
  std::array<Extended, 3> transitSines{};  // at noon - half a day, noon, noon + half a day

  static constexpr Extended halfDay = minutesPerDay / 2;
};

PlaceDay placeDay(const SunSource& sun, Single latDeg, Single lonEastDeg) {
  PlaceDay day;
  day.place = Place{latDeg, lonEastDeg};
  day.latitude = latitudeTrig(latDeg);
  day.noon = transitNear(day.place, sun, localDayStartMinutes(lonEastDeg) + minutesPerDay / 2);
  day.sunAtNoon.emplace(sun.sunAt(day.noon));
  const HeightAbove sine{day.place, day.latitude, sun, 0};
  day.transitSines = {sine(day.noon - PlaceDay::halfDay), sine.of(*day.sunAtNoon), sine(day.noon + PlaceDay::halfDay)};
  return day;
}

SunTimes sunTimesWith(const SunSource& sun, const PlaceDay& day, const CalendarDate& localDate) {
  const HeightAbove height{day.place, day.latitude, sun, std::sin(sunriseAltitudeDeg * radPerDeg)};
  const Extended noon = day.noon;

  SunTimes times;
  times.transit = eventAt(localDate, noon);
  const Extended heightAtNoon = day.transitSines[1] - height.thresholdSine;
  if (heightAtNoon < 0) {
    times.kind = SunDayKind::polarNight;
    return times;
  }
  // The lowest points of the sun on either side: half a day from the transit.
  const Extended lowBefore = noon - PlaceDay::halfDay;
  const Extended lowAfter = noon + PlaceDay::halfDay;
  const Extended heightBefore = day.transitSines[0] - height.thresholdSine;
  const Extended heightAfter = day.transitSines[2] - height.thresholdSine;

  if (heightBefore < 0) {
    times.sunrise =
        eventAt(localDate, eventTime(height, *day.sunAtNoon, -1, lowBefore, heightBefore, noon, heightAtNoon));
  }
  if (heightAfter < 0) {
    times.sunset =
        eventAt(localDate, eventTime(height, *day.sunAtNoon, 1, noon, heightAtNoon, lowAfter, heightAfter));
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

GreyLineHours greyLineHoursWith(const SunSource& sun, const PlaceDay& day) {
  const Extended limit = std::sin(greyLineAltitudeDeg * radPerDeg);
  const HeightAbove sine{day.place, day.latitude, sun, 0};

  // Between transits the elevation only rises or only falls, so an hour's
  // extremes are at its ends or at a transit inside it.
  std::array<Extended, hoursPerDay> lowest;
  std::array<Extended, hoursPerDay> highest;
  const SolarDay::HourlySines atHours = sun.hourlySines(day.latitude, day.place.lonEastDeg);
  for (std::size_t hour = 0; hour < hoursPerDay; ++hour) {
    lowest[hour] = std::min(atHours[hour], atHours[hour + 1]);
    highest[hour] = std::max(atHours[hour], atHours[hour + 1]);
  }
  // Upper and lower transits every half day; the lower ones are the
  // midnight's, where the equation of time is within seconds of noon's.
  for (int half = -3; half <= 3; ++half) {
    const Extended when = day.noon + half * PlaceDay::halfDay;
    if (when < 0 || when >= minutesPerDay) continue;
    const int hour = static_cast<int>(when / 60);
    const Extended atTransit =
        half >= -1 && half <= 1 ? day.transitSines[static_cast<std::size_t>(half + 1)] : sine(when);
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
  const ExactSun sun(localDate);
  return sunTimesWith(sun, placeDay(sun, latDeg, lonEastDeg), localDate);
}

SunTimes sunTimes(Single latDeg, Single lonEastDeg, const SolarDay& localDate) {
  const DaySun sun(localDate);
  return sunTimesWith(sun, placeDay(sun, latDeg, lonEastDeg), localDate.date());
}

GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const CalendarDate& utcDate) {
  const ExactSun sun(utcDate);
  return greyLineHoursWith(sun, placeDay(sun, latDeg, lonEastDeg));
}

GreyLineHours greyLineHours(Single latDeg, Single lonEastDeg, const SolarDay& utcDate) {
  const DaySun sun(utcDate);
  return greyLineHoursWith(sun, placeDay(sun, latDeg, lonEastDeg));
}

SunAndGreyLine sunAndGreyLine(Single latDeg, Single lonEastDeg, const SolarDay& day) {
  const DaySun sun(day);
  const PlaceDay place = placeDay(sun, latDeg, lonEastDeg);
  return {sunTimesWith(sun, place, day.date()), greyLineHoursWith(sun, place)};
}

}  // namespace quorvex::sun
