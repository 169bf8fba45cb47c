// The solar activity of a case: a smoothed sunspot number, given directly
// or converted from a smoothed 10.7-cm solar flux.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numeric/arith.h"
#include "rules/refusal.h"

namespace quorvex::rules {

inline constexpr Single lowestFlux = 65;
inline constexpr Single highestReliableFlux = 245;

// A sunspot number of 0 or more.
std::optional<Refusal> checkSunspotNumber(Single sunspotNumber);
// A flux of 65 or more.
std::optional<Refusal> checkSolarFlux(Single flux);

// A flux above 245 is converted, with this warning.
bool fluxBeyondReliable(Single flux);
inline constexpr std::string_view inaccurateFluxWarning =
    "RESULTS MAY BE INACCURATE FOR FLUX GREATER THAN 245.";
// The command line's one wording of that warning, after the flux it names:
// "--flux 250: RESULTS MAY ...".
std::string inaccurateFluxNote(std::string_view flux);

// The smoothed sunspot number, to hundredths, of a smoothed flux. A flux
// beyond about 4.2e14 overflows the single range: fatal "Overflow".
Single sunspotNumberOfFlux(Single flux);

}  // namespace quorvex::rules
