// The chart's geometry, the same on the screen and on paper: one column per
// MHz from the bar at column 20, the scale numbers 0 to 55 under it.
#pragma once

#include <algorithm>
#include <string_view>

#include "numeric/arith.h"
#include "case/case.h"

namespace quorvex {

// The chart's axis: a bar every five columns, one column per MHz.
inline constexpr std::string_view chartAxis =
    "|====|====|====|====|====|====|====|====|====|====|====|=";
// The column of 0 MHz; a mark at chartZeroColumn + k stands for k MHz.
inline constexpr int chartZeroColumn = 20;
// The last column of a screen row and of a printed line.
inline constexpr int chartLastColumn = 80;
// The scale numbers 0, 5, ..., 55 start one column left of their MHz, where
// the number's sign position goes.
inline constexpr int scaleTop = 55;
inline constexpr int scaleStep = 5;
inline constexpr int scaleNumberColumn(int megahertz) { return megahertz + chartZeroColumn - 1; }

// The column of a row's mark. A MUF beyond the chart's last column (above
// 60.5 MHz) is marked in that last column, on the screen and on paper.
inline int markColumn(Single pathMuf) {
  return std::min(chartZeroColumn + nearest(pathMuf), chartLastColumn);
}

// A row's mark: "." for an hour below the flag frequency when flags are on,
// "*" otherwise.
inline std::string_view hourMark(const Case& pathCase, Single pathMuf) {
  return pathCase.flagOn && pathMuf < pathCase.flagFrequency ? "." : "*";
}

}  // namespace quorvex
