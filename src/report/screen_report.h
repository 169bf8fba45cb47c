// The report of one case on the screen, which also drives the printed copy.
#pragma once

#include <string_view>

#include "console/console.h"
#include "driver/state.h"

namespace quorvex {

// The chart's axis: a bar every five columns, one column per MHz.
inline constexpr std::string_view chartAxis =
    "|====|====|====|====|====|====|====|====|====|====|====|=";
// The column of 0 MHz; a mark at chartZeroColumn + k stands for k MHz.
inline constexpr int chartZeroColumn = 20;

// Prints the whole report of the current case: heading, case lines, the
// 24 hourly rows as each MUF is computed, bearing and distance, four bells;
// with a printed copy each printer piece right after its screen piece.
// Leaves the case's coordinates in radians.
void printScreenReport(Console& console, ProgramState& state);

// The scale numbers 0, 5, ..., 55 under their columns, on the current row.
void printChartScale(Console& console);

// The bearing and distance lines of the case's great-circle result, on the
// screen and, with a printed copy, on the printer.
void printBearingLines(Console& console, const ProgramState& state);

// The column of a row's mark. A MUF beyond the chart's last column (above
// 60.5 MHz) is marked in that last column, on the screen and on paper.
int markColumn(Single pathMuf);

}  // namespace quorvex
