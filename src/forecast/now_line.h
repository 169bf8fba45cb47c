// The line that says what the bands do now, for the headings of the band
// table and the plan: "Now 21 UTC (16 EST): best 20 m most days, 17 m some
// days; 15 m opens 12 UTC" — the highest band open on most days at the
// hour now, the highest open on some days above it, and the next hour at
// which the band above those opens. One function makes it for every face,
// so that what follows it (a measured figure) is added in one place. Pure.
#pragma once

#include <string>
#include <string_view>

#include "forecast/forecast.h"

namespace quorvex {

// `hourUtc` is the hour now, 0..23; `localClock` the home station's clock
// then as the heading says it ("16 EST", "02:30 IST"). The next opening is
// looked for through the following 23 hours of the same day's figures (the
// month's median day, read round the clock); an hour the arithmetic did
// not reach opens nothing.
std::string nowLine(const Forecast& forecast, int hourUtc, std::string_view localClock);

}  // namespace quorvex
