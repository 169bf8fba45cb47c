#include "model/muf_model.h"

#include <cmath>

#include "model/muf_constants.h"
#include "model/muf_stages.h"

// Every named quantity is a Single, assigned through store(); every
// right-hand side is evaluated in Extended, so each expression starts from
// an Extended operand and no intermediate result is rounded.

namespace quorvex {

namespace {

using namespace mufConstant;

constexpr Extended ext(Single value) { return value; }

Single clampUnit(Single value) {
  if (value < -1) return -1;
  if (value > 1) return 1;
  return value;
}

}  // namespace

Extended arcCos(Extended x) {
  return -atanChecked(divide(x, sqrtChecked(-x * x + 1 + tinyOffset))) + quarterTurn;
}

namespace mufModel {

HopGeometry measurePath(const PathInRadians& pathCase) {
  HopGeometry path;
  path.centralCosine = clampUnit(store(
      sinChecked(pathCase.txLat) * sinChecked(pathCase.rxLat) +
      cosChecked(pathCase.txLat) * cosChecked(pathCase.rxLat) *
          cosChecked(ext(pathCase.rxLon) - pathCase.txLon)));
  path.centralAngle = store(arcCos(path.centralCosine));
  path.hopRatio = store(ext(path.centralAngle) * hopsPerRadian);
  if (path.hopRatio < 1) path.hopRatio = 1;
  path.obliquityShare = store(divide(1, path.hopRatio));
  // A path of one hop takes its whole arc into the obliquity factor, a
  // longer one half of it, whatever its length.
  if (path.obliquityShare != 1) path.obliquityShare = half;
  return path;
}

ControlPointLoop::ControlPointLoop(Single hopRatio) {
  pointLimit = store(1 - divide(half, hopRatio));
  pointStep = store(ext(pointStepBase) - divide(1, hopRatio));
  pointFraction = store(divide(half, hopRatio));
  if (done() && hopRatio > 1) {
    // Just above one hop (up to a ratio of about 1.0001) the step is still
    // negative while the first fraction lies below the limit, and the rule
    // would leave the path without a control point. Such a path gets the
    // middle point of a one-hop path; the points of the ratios just above
    // cluster within 0.0001 of it.
    *this = ControlPointLoop(1);
  }
}

bool ControlPointLoop::done() const {
  return (pointStep >= 0 && pointFraction > pointLimit) ||
         (pointStep < 0 && pointFraction < pointLimit);
}

void ControlPointLoop::advance() {
  // The smallest positive step (1.09e-7, a ratio just above 1.0001) still
  // moves a fraction near 0.5, so the loop always ends.
  pointFraction = store(ext(pointFraction) + pointStep);
}

bool secondEndAtPole(Single rxLatCosine) {
  // Within 0.0057 degree (about 640 m) of the pole. The azimuth formula
  // divides by this cosine, so the 3.6e-6 by which arcCos overstates the
  // path's arc moves the control points by more than 0.036 radian of
  // longitude (9 minutes of local noon) closer in, growing to nonsense at
  // the pole itself; the meridian through the first end lies within about
  // 1e-4 radian of the true path there.
  return std::fabs(rxLatCosine) < 1e-4f;
}

ControlPoint locateControlPoint(const PathInRadians& pathCase, const HopGeometry& path,
                                Single pointFraction, const ModelConstants& constants) {
  const Single rxLatSine = store(sinChecked(pathCase.rxLat));
  const Single rxLatCosine = store(cosChecked(pathCase.rxLat));
  const Single pointAngle = store(ext(path.centralAngle) * pointFraction);
  Single pointLatSine = 0;
  Single pointLon = 0;
  if (secondEndAtPole(rxLatCosine)) {
    // From a pole every path runs down the meridian of its other end.
    pointLatSine = store(cosChecked(pointAngle) * rxLatSine);
    pointLon = pathCase.txLon;
  } else if (endsAntipodal(path)) {
    // Every great circle through both ends is a shortest path. The model
    // takes the one through the poles: north from the second end along its
    // meridian, over the north pole and down the first end's meridian.
    pointLatSine = store(cosChecked(pointAngle) * rxLatSine +
                         sinChecked(pointAngle) * rxLatCosine);
    const bool pastPole = ext(pathCase.rxLat) + pointAngle > constants.halfPi;
    pointLon = pastPole ? pathCase.txLon : pathCase.rxLon;
  } else {
    const Single centralAngle = path.centralAngle;
    // Azimuth at the second end towards the first end.
    const Single azimuthCosine =
        store(divide(sinChecked(pathCase.txLat) - cosChecked(centralAngle) * rxLatSine,
                     sinChecked(centralAngle) * rxLatCosine));
    const Extended pointAngleCosine = cosChecked(pointAngle);
    pointLatSine = store(pointAngleCosine * rxLatSine +
                         sinChecked(pointAngle) * rxLatCosine * azimuthCosine);
    Single pointLonOffset = 0;
    const Extended latCosineSquared = 1 - ext(pointLatSine) * pointLatSine;
    if (latCosineSquared > 0) {
      pointLonOffset = store(divide(pointAngleCosine - ext(pointLatSine) * rxLatSine,
                                    sqrtChecked(latCosineSquared) * rxLatCosine));
      pointLonOffset = clampUnit(pointLonOffset);
      pointLonOffset = store(arcCos(pointLonOffset));
    }
    // Otherwise the point is at the pole (to within rounding): its
    // longitude is immaterial, and it keeps the second end's.
    pointLon = store(sgn(sinChecked(ext(pathCase.txLon) - pathCase.rxLon)) * pointLonOffset +
                     pathCase.rxLon);
  }
  if (pointLon < 0) pointLon = store(ext(pointLon) + constants.twoPi);
  if (pointLon >= constants.twoPi) pointLon = store(ext(pointLon) - constants.twoPi);

  pointLatSine = clampUnit(pointLatSine);
  const Single pointColatitude = store(arcCos(pointLatSine));
  return ControlPoint{store(ext(constants.halfPi) - pointColatitude), pointLon};
}

DayBounds dayBounds(Single noonTime, Single dayLength) {
  const Extended start = ext(noonTime) - ext(dayLength) / 2;
  const Extended end = ext(noonTime) + ext(dayLength) / 2;
  return DayBounds{store(start < 0 ? start + 24 : start), store(end > 24 ? end - 24 : end)};
}

PointSunDay solarDayAt(const ControlPoint& point, Single day, Single month) {
  const Single yearAngle =
      store(((ext(month) - 1) * daysPerMonth + 10 + day) * radiansPerDay);
  const Single declinationSouth = store(cosChecked(yearAngle) * largestDeclination);

  PointSunDay sun;
  sun.noonTime = store(ext(point.pointLon) * hoursPerRadian + 12 +
                       (sinChecked(yearAngle) + sinChecked(ext(yearAngle) * 2) *
                                                    noonSecondHarmonic) *
                           noonCorrectionScale);
  if (sun.noonTime > 24) sun.noonTime = store(ext(sun.noonTime) - 24);

  const Extended noonZenithCosine = cosChecked(ext(point.pointLat) + declinationSouth);
  if (noonZenithCosine <= thresholdSine) {
    sun.polarNight = true;
    return sun;
  }

  sun.hourAngleCosine =
      store(divide(sinChecked(declinationSouth) * sinChecked(point.pointLat) + thresholdSine,
                   cosChecked(declinationSouth) * cosChecked(point.pointLat) +
                       dayLengthOffset));
  const Extended sineDivisor =
      sqrtChecked(fabsl(1 - ext(sun.hourAngleCosine) * sun.hourAngleCosine));
  if (sineDivisor == 0) {
    // A cosine of exactly -1 (this branch keeps it below 0.999): the sun just
    // touches the threshold at midnight, and the day lasts 24 hours, the
    // limit of the formula from both sides.
    sun.dayLength = 24;
  } else {
    sun.dayLength = store(12 - atanChecked(divide(sun.hourAngleCosine, sineDivisor)) *
                                   hoursPerHourAngle);
  }

  const DayBounds bounds = dayBounds(sun.noonTime, sun.dayLength);
  sun.riseTime = bounds.riseTime;
  sun.setTime = bounds.setTime;
  sun.noonCosine = store(fabsl(noonZenithCosine));
  sun.timeConstant = store(power(sun.noonCosine, timeConstantExponent) * largestTimeConstant);
  if (sun.timeConstant <= tenth) sun.timeConstant = tenth;
  return sun;
}

bool isDaytime(Single riseTime, Single setTime, Single hour) {
  if (setTime >= riseTime) return (ext(hour) - riseTime) * (ext(setTime) - hour) > 0;
  // The day spans midnight UTC.
  return !((ext(hour) - setTime) * (ext(riseTime) - hour) > 0);
}

Single obliquityFactorOf(const HopGeometry& path, const ModelConstants& constants) {
  Single hopAngle = store(ext(path.centralAngle) * path.obliquityShare * obliquityScale);
  if (hopAngle > constants.halfPi) hopAngle = constants.halfPi;
  const Single hopSine = store(sinChecked(hopAngle));
  return store(sqrtChecked(hopSine) * hopSine * obliquityScale + 1);
}

Extended hemisphereFactor(Single txLat, Single rxLat) {
  return (1 - sgn(txLat) * sgn(rxLat)) * tenth + 1;
}

namespace {

// The relative ionisation at the hour: a lagged rise through the day, then
// an exponential decay with a time constant of 2 hours through the night.
Single ionisationAt(const PointDay& day, Single hour, const ModelConstants& constants) {
  const PointSunDay& sun = day.sun;
  // A day of 24 hours starts and ends at the same time and has no night,
  // like the days just shorter than it, which leave a sliver of night.
  if (sun.dayLength == 24 || isDaytime(sun.riseTime, sun.setTime, hour)) {
    const Single shiftedHour = store(sun.riseTime > hour ? ext(hour) + 24 : ext(hour));
    const Single sunPhase =
        store(divide((ext(shiftedHour) - sun.riseTime) * constants.pi, sun.dayLength));
    const Single decayExponent =
        store(divide(ext(sun.riseTime) - shiftedHour, sun.timeConstant));
    Single ionisation = store(
        divide(sinChecked(sunPhase) +
                   (expChecked(decayExponent) - cosChecked(sunPhase)) * day.lagRatio,
               day.lagDamping) *
        sun.noonCosine);
    if (ionisation < day.nightFloor) ionisation = day.nightFloor;
    return ionisation;
  }
  const Single shiftedHour = store(sun.setTime > hour ? ext(hour) + 24 : ext(hour));
  const Single decayExponent = store((ext(sun.setTime) - shiftedHour) / 2);
  return store(divide(day.dayDecayPlusOne * expChecked(decayExponent), day.lagDamping) *
               sun.noonCosine * day.lagRatio);
}

}  // namespace

PointDay pointDayOf(const PointSunDay& sun, const ModelConstants& constants) {
  PointDay day;
  day.sun = sun;
  // Slightly lower for short days.
  day.shortDayFactor = 1 - expChecked((ext(sun.dayLength) - 24) / 3) * tenth;
  if (sun.polarNight) return day;
  day.lagRatio = store(divide(ext(constants.pi) * sun.timeConstant, sun.dayLength));
  day.lagDamping = ext(day.lagRatio) * day.lagRatio + 1;
  const Single dayDecayExponent = store(divide(-ext(sun.dayLength), sun.timeConstant));
  day.dayDecayPlusOne = expChecked(dayDecayExponent) + 1;
  // The value the night decay reaches at the next start of the day.
  day.nightFloor =
      store(divide((expChecked(divide(-ext(sun.dayLength), sun.timeConstant)) + 1) *
                       expChecked((ext(sun.dayLength) - 24) / 2),
                   day.lagDamping) *
            sun.noonCosine * day.lagRatio);
  return day;
}

Single controlPointMuf(const PathInRadians& pathCase, const PointDay& day, Single obliquityFactor,
                       Single hour, const ModelConstants& constants) {
  const Single ionisation = day.sun.polarNight ? 0 : ionisationAt(day, hour, constants);
  Single pointMuf = store((ext(pathCase.sunspotNumber) / 250 + 1) *
                          sqrtChecked(sqrtChecked(ionisation) * 58 + 6) * obliquityFactor);
  pointMuf = store(day.shortDayFactor * pointMuf);
  return store(hemisphereFactor(pathCase.txLat, pathCase.rxLat) * pointMuf);
}

}  // namespace mufModel

HourlyMufModel::HourlyMufModel(const PathInRadians& pathCase, const ModelConstants& constants)
    : pathCase_(pathCase), constants_(constants) {
  using namespace mufModel;
  const HopGeometry path = measurePath(pathCase);
  obliquityFactor_ = obliquityFactorOf(path, constants);
  for (ControlPointLoop loop(path.hopRatio); !loop.done(); loop.advance()) {
    const ControlPoint point = locateControlPoint(pathCase, path, loop.pointFraction, constants);
    pointDays_.push_back(pointDayOf(solarDayAt(point, pathCase.day, pathCase.month), constants));
  }
}

Single HourlyMufModel::mufAt(Single hour) const {
  // The lowest of the control points' MUFs, and never more than 100 MHz.
  Single pathMuf = mufConstant::startingMuf;
  for (const mufModel::PointDay& day : pointDays_) {
    const Single pointMuf =
        mufModel::controlPointMuf(pathCase_, day, obliquityFactor_, hour, constants_);
    if (pointMuf <= pathMuf) pathMuf = pointMuf;
  }
  return pathMuf;
}

Single computeHourlyMuf(const PathInRadians& pathCase, Single hour,
                        const ModelConstants& constants) {
  return HourlyMufModel(pathCase, constants).mufAt(hour);
}

}  // namespace quorvex
