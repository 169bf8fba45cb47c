// Any bytes as each of the sky's four feeds: never a crash or an exception
// other than the refusal; an accepted feed gives values in range, in time
// order, none after the time now (the clocks' allowance aside), and a kept
// text that reads back as the same values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sky/kept_feed.h"

using namespace quorvex::sky;

namespace {

const Instant now = std::chrono::sys_days{std::chrono::year{2026} / 7 / 15} + std::chrono::hours{12};

void check(bool holds) {
  if (!holds) std::abort();
}

template <typename Reading>
void checkTimes(const std::vector<Reading>& readings, bool ordered) {
  for (std::size_t i = 0; i < readings.size(); ++i) {
    check(readings[i].time <= now + clockAllowance);
    if (ordered && i > 0) check(readings[i - 1].time < readings[i].time);
  }
}

bool within(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

void checkValues(const FeedValues& values) {
  if (const auto* kp = std::get_if<std::vector<KpReading>>(&values)) {
    check(!kp->empty());
    checkTimes(*kp, true);
    for (const KpReading& r : *kp) check(r.thirds >= 0 && r.thirds <= highestKpThirds);
  } else if (const auto* flux = std::get_if<std::vector<FluxReading>>(&values)) {
    check(!flux->empty());
    checkTimes(*flux, true);
    for (const FluxReading& r : *flux) check(within(r.flux, lowestFlux, highestFlux));
  } else if (const auto* sunspots = std::get_if<EffectiveSunspots>(&values)) {
    check(!sunspots->last24Hours.empty());
    for (const auto* window : {&sunspots->last24Hours, &sunspots->last6Hours}) {
      checkTimes(*window, true);
      for (const SunspotReading& r : *window) {
        check(within(r.sunspotNumber, lowestSunspotNumber, highestSunspotNumber));
      }
    }
  } else {
    const auto& stations = std::get<std::vector<IonosondeReading>>(values);
    check(!stations.empty());
    checkTimes(stations, false);
    for (const IonosondeReading& r : stations) {
      check(within(r.latitude, -90, 90) && within(r.eastLongitude, -180, 180));
      check(r.confidence == unknownConfidence || within(r.confidence, lowestConfidence, highestConfidence));
      for (const auto& mhz : {r.criticalFrequency, r.muf3000}) {
        check(!mhz || within(*mhz, lowestFrequency, highestFrequency));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const Feed feed : allFeeds) {
    try {
      const CheckedFeed checked = checkFeed(feed, input, now, "http://x");
      checkValues(checked.kept.values);
      check(readKeptFeed(feed, checked.fileText, "kept") == checked.kept);
    } catch (const SkyError&) {
    }
  }
  return 0;
}
