// Where the model's figures are least to be trusted on a path, for the
// outputs to say so beside them: the low bands read open in daylight on a
// long path (the model has no daytime absorption), and a path near the
// one-to-two-hop change, where its figures jump. Pure.
#pragma once

#include "case/case.h"
#include "forecast/forecast.h"
#include "numeric/calendar_date.h"

namespace quorvex {

// A path longer than this (short path, on the report's sphere) is long
// enough for daytime absorption to close the low bands.
inline constexpr long absorptionPathKilometres = 2000;
// How near the hop change a path's length counts as near it.
inline constexpr long hopChangeMarginKilometres = 300;

// The length of the model's one-to-two-hop change on the report's sphere:
// an arc of 1 / 1.59 radian (36.03 degrees) at 69 miles a degree.
long hopChangeKilometres();

struct ModelLimits {
  // Some hour shows a band of 80 to 30 m open while the sun is up along
  // most of a path longer than absorptionPathKilometres.
  bool lowBandsOpenInDaylight = false;
  // The short path's length is within hopChangeMarginKilometres of the
  // hop change.
  bool nearHopChange = false;
  bool operator==(const ModelLimits&) const = default;
};

// Whether the sun is up (its centre above the horizon) at more than half
// of the points spaced evenly along the short path, ends included, at the
// middle of the UTC hour `hour` of `date`.
bool sunUpAlongMostOfPath(const EarthPoint& from, const EarthPoint& to, const CalendarDate& date, int hour);

// The limits of the case's forecast on the UTC date `date`.
ModelLimits modelLimits(const Case& c, const CalendarDate& date, const Forecast& forecast);

}  // namespace quorvex
