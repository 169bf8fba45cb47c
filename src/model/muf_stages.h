// The stages of the hourly MUF model, for the model itself and its tests.
// computeHourlyMuf and HourlyMufModel (muf_model.h) are the entry points callers need.
#pragma once

#include "model/path_in_radians.h"

namespace quorvex::mufModel {

// The path as a whole: its arc and its length in hops.
struct HopGeometry {
  Single centralCosine = 0;   // clamped to -1..1
  Single centralAngle = 0;    // radians, from arcCos(1) = 3.65e-6 to arcCos(-1)
  Single hopRatio = 0;        // hops of 1/1.59 radian, at least 1
  Single obliquityShare = 0;  // share of the arc in the obliquity factor: 1 or 0.5
};
HopGeometry measurePath(const PathInRadians& pathCase);

// Ends so nearly antipodal that the stored cosine of their arc is -1: the
// azimuth formula would follow rounding residues there.
inline bool endsAntipodal(const HopGeometry& path) { return path.centralCosine == -1; }

// The control points along the path, as fractions of the path counted from
// the second end: the middle for a path of at most one hop, otherwise one
// point half a hop in from each end.
struct ControlPointLoop {
  Single pointLimit = 0;
  Single pointStep = 0;
  Single pointFraction = 0;

  explicit ControlPointLoop(Single hopRatio);
  bool done() const;
  void advance();
};

struct ControlPoint {
  Single pointLat = 0;  // radians, north positive
  Single pointLon = 0;  // radians, west positive
};

// A second end this close to a pole has no usable azimuth: the path leaves
// it along the first end's meridian.
bool secondEndAtPole(Single rxLatCosine);

ControlPoint locateControlPoint(const PathInRadians& pathCase, const HopGeometry& path,
                                Single pointFraction, const ModelConstants& constants);

// The sun's day at a control point for the case's date.
struct PointSunDay {
  Single noonTime = 0;       // UTC hour of local noon, at most 24
  bool polarNight = false;   // the sun stays below the threshold even at noon
  // The rest is set only outside the polar night.
  Single hourAngleCosine = 0;
  Single dayLength = 0;      // hours; 0 in the polar night
  Single riseTime = 0;
  Single setTime = 0;
  Single noonCosine = 0;
  Single timeConstant = 0;
};
PointSunDay solarDayAt(const ControlPoint& point, Single day, Single month);

// The start and end of the day from local noon and the day's length, each
// rounded once from its unrounded value (so that a start of exactly 0 and an
// end of exactly 24 stay as they are).
struct DayBounds {
  Single riseTime = 0;
  Single setTime = 0;
};
DayBounds dayBounds(Single noonTime, Single dayLength);

// Whether the hour lies in the day between riseTime and setTime.
bool isDaytime(Single riseTime, Single setTime, Single hour);

// The obliquity factor of the path's hops, 1 to 3.5.
Single obliquityFactorOf(const HopGeometry& path, const ModelConstants& constants);

// The factor for ends in different hemispheres: 1, 1.1 with an end on the
// equator, 1.2 (unrounded, from the single 0.1) across the equator.
Extended hemisphereFactor(Single txLat, Single rxLat);

// The sun's day at a control point with the terms of the hourly MUF that do
// not depend on the hour, each formed exactly as the hourly formula forms it.
struct PointDay {
  PointSunDay sun;
  Single lagRatio = 0;          // the time constant in radians of the sun's phase
  Extended lagDamping = 0;      // lagRatio squared plus 1
  Single nightFloor = 0;        // the ionisation at the end of the night
  Extended dayDecayPlusOne = 0; // exp(-dayLength / timeConstant) + 1
  Extended shortDayFactor = 0;  // 1 - 0.1 exp((dayLength - 24) / 3)
};
PointDay pointDayOf(const PointSunDay& sun, const ModelConstants& constants);

// The MUF at one control point for the hour, MHz.
Single controlPointMuf(const PathInRadians& pathCase, const PointDay& day, Single obliquityFactor,
                       Single hour, const ModelConstants& constants);

}  // namespace quorvex::mufModel
