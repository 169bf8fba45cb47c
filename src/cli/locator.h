// Maidenhead locators: the grid of fields (20 x 10 degrees, letters A..R),
// squares (2 x 1 degrees, digits), subsquares (5 x 2.5 minutes, letters
// A..X) and extended squares (0.5 x 0.25 minutes, digits).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numeric/arith.h"

namespace quorvex::cli {

// The centre of a locator's square in degrees, north and EAST positive,
// evaluated exactly in the extended format (not yet stored).
struct LocatorCentre {
  Extended latitude = 0;
  Extended longitude = 0;
};

// The centre of a locator of 4, 6 or 8 characters, letters in either case;
// nullopt with `why` filled when the text is not one.
std::optional<LocatorCentre> locatorCentre(std::string_view text, std::string* why = nullptr);

// The 6-character locator (as "FN42ll") of the subsquare holding the point,
// degrees north and EAST positive; any longitude is brought into
// -180..180 first, and the north pole belongs to the top row of squares.
std::string locatorOf(Extended latitude, Extended longitudeEast);

}  // namespace quorvex::cli
