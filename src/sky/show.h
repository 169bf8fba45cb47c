// Today's sky as plain text: each value with its time, its age and where
// it came from; the GIRO network's measurements named with their licence.
#pragma once

#include <string>
#include <vector>

#include "sky/kept_feed.h"

namespace quorvex::sky {

// The Kp of the last 12 hours is what a storm warning looks at.
inline constexpr std::chrono::hours kpWindow{12};
// Each reading stands for the three hours from its time.
inline constexpr std::chrono::hours kpInterval{3};

// The highest reading whose three hours end within `window` before `now`
// (the latest of equals); null when there is none.
const KpReading* highestKpWithin(const std::vector<KpReading>& readings, Instant now,
                                 std::chrono::hours window = kpWindow);

// The values at `now`: the latest of each feed, the highest Kp of the last
// 12 hours, each station's latest measurement, and the sources. A feed
// not fetched yet, or whose copy cannot be read, is said to be so.
std::string showSky(const TodaysSky& sky, Instant now);

// What an update stored of a feed, in a line: "planetary K index
// 3.33 at 2026-07-15 09:00 UTC (56 readings)".
std::string storedFeedLine(const KeptFeed& kept);

// What every display of the GIRO network's values says under them.
inline constexpr std::string_view giroNotice =
    "The effective sunspot number and the ionosondes' values are measurements of\n"
    "the GIRO ionosonde network, licensed CC BY-NC-SA by GIRO.\n";
// And of the NOAA SWPC's.
inline constexpr std::string_view noaaNotice =
    "The planetary K index and the 10.7 cm flux are the NOAA Space Weather\n"
    "Prediction Center's, in the public domain.\n";

// An instant to the minute, as every line of the sky says it: "2026-07-15 09:00 UTC".
std::string minuteText(Instant time);

}  // namespace quorvex::sky
