// The path of a case: the menu of seventeen paths, and the coordinates and
// labels of both ends. Coordinates are degrees as typed, latitude north
// positive, longitude west positive.
#pragma once

#include <string_view>

#include "console/console.h"
#include "model/earth_point.h"
#include "state/program_state.h"

namespace quorvex {

// Shows the menu under a fresh heading until the choice is one of the whole
// numbers 1 to 17; sets pathChoice.
void choosePath(Console& console, ProgramState& state);

// Fills both labels and the four coordinates for the chosen path, under a
// fresh heading. Expects pathChoice as choosePath leaves it.
void enterLocations(Console& console, ProgramState& state);

// Asks for a latitude and a longitude after a blank line, until the
// latitude lies in -90..90 and the longitude in -360..360.
// The longitude is typed west positive.
EarthPoint enterPoint(Console& console, std::string_view prompt);

}  // namespace quorvex
