// Maidenhead locators: the grid of fields (20 x 10 degrees, letters A..R),
// squares (2 x 1 degrees, digits), subsquares (5 x 2.5 minutes, letters
// A..X) and extended squares (0.5 x 0.25 minutes, digits).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/earth_point.h"

namespace quorvex {

// The centre of a locator of 4, 6 or 8 characters, letters in either case,
// evaluated exactly in the extended format (not yet stored); nullopt with
// `why` filled when the text is not one.
std::optional<BasicEarthPoint<Extended>> locatorCentre(std::string_view text,
                                                       std::string* why = nullptr);

// The 6-character locator (as "FN42ll") of the subsquare holding the point;
// any longitude is brought into 180 W..180 E first, and the north pole
// belongs to the top row of squares.
std::string locatorOf(const BasicEarthPoint<Extended>& point);

}  // namespace quorvex
