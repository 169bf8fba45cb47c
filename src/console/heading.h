// The three-row title band that opens the path menu, the location entry
// and the screen report.
#pragma once

#include <string_view>

#include "console/console.h"

namespace quorvex {

// Clears the screen and prints the band, black on light grey: the rule, the
// title and the rule again.
void printScreenHeading(Console& console, std::string_view ruleLine);

}  // namespace quorvex
