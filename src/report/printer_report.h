// The printed copy of a report, sent piece by piece in step with the screen.
#pragma once

#include <string_view>

#include "console/console.h"
#include "case/case.h"

namespace quorvex {

// The heading's rule: 79 "=".
inline constexpr std::string_view reportRuleLine =
    "===============================================================================";

// Emphasized heading, the case lines (coordinates still in degrees) and the
// chart header.
void printPrinterHeading(Console& console, const Case& c);
void printPrinterHourRow(Console& console, Single pathMuf, Single hour, std::string_view hourMark);
// The closing axis and scale; leaves the line open, as the screen does.
void printPrinterClosing(Console& console);
// Ejects the page; the line end after it starts the next report one line down.
void printFormFeed(Console& console);

}  // namespace quorvex
