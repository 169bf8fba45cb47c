// The hourly MUF model: the maximum usable frequency of a short-wave path
// for one UTC hour, from a simplified empirical model of the F layer.
#pragma once

#include <vector>

#include "model/muf_stages.h"
#include "model/path_in_radians.h"

namespace quorvex {

// The model's arc cosine, for -1 <= x <= 1, built on the arc tangent. It
// returns about 3.62e-6 more than the true arc cosine (its quarter turn is
// 1.5708 as stored) and is left unrounded; callers round it when they
// store it.
Extended arcCos(Extended x);

// The MUF in MHz of the case's path at the UTC hour (a whole number 0..23).
// The case's coordinates must be in radians. Pure: the same case, hour and
// constants always give the same value, from about 2.45 to at most 100.
Single computeHourlyMuf(const PathInRadians& pathCase, Single hour, const ModelConstants& constants);

// The same model for one case hour after hour. What does not depend on the
// hour (the path, its control points and the sun's day at each of them) is
// worked out once, when the case's coordinates are in radians; mufAt then
// gives exactly what computeHourlyMuf gives for that hour. It keeps its own
// copy of what it reads, so it may outlive the case it was made from.
class HourlyMufModel {
 public:
  HourlyMufModel(const PathInRadians& pathCase, const ModelConstants& constants);
  Single mufAt(Single hour) const;

 private:
  PathInRadians pathCase_;
  ModelConstants constants_;
  Single obliquityFactor_ = 0;
  std::vector<mufModel::PointDay> pointDays_;  // one per control point
};

}  // namespace quorvex
