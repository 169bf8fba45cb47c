#include "rules/solar_activity.h"

#include <cmath>
#include <string>

namespace quorvex::rules {

std::optional<Refusal> checkSunspotNumber(Single sunspotNumber) {
  if (sunspotNumber >= 0) return std::nullopt;
  return Refusal::negativeSunspotNumber;
}

std::optional<Refusal> checkSolarFlux(Single flux) {
  if (flux >= lowestFlux) return std::nullopt;
  return Refusal::fluxTooLow;
}

bool fluxBeyondReliable(Single flux) { return flux > highestReliableFlux; }

Single sunspotNumberOfFlux(Single flux) {
  // A cubic fit of the smoothed sunspot number to the smoothed flux over
  // 65..245; the terms are added in this order.
  static const Single linear = fromBits(0x3FE61227);     // 1.797429
  static const Single quadratic = fromBits(0x3B5DCC12);  // 0.003384356, subtracted
  static const Single constant = fromBits(0xC2CF8DAC);   // -103.7767
  static const Single cubic = fromBits(0x3697D9E1);      // 4.525515e-06
  const Extended f = flux;
  const Single s = store(linear * f - quadratic * (f * f) + constant + cubic * (f * f * f));
  // To the nearest hundredth, a half hundredth rounding up.
  return store(std::floor(static_cast<Extended>(s) * 100 + 0.5L) / 100);
}

std::string inaccurateFluxNote(std::string_view flux) {
  return std::string(flux) + ": " + std::string(inaccurateFluxWarning);
}

}  // namespace quorvex::rules
