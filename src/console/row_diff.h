// What a display must redraw: the cells that differ between the frame it
// last drew and the screen value now, row by row.
#pragma once

#include <array>

#include "console/screen.h"

namespace quorvex {

using Frame = std::array<Row, screenRows>;

// The changed columns of one row, first to last (1..80); a row whose cells
// are all as drawn has first == 0.
struct ChangedSpan {
  int first = 0;
  int last = 0;
  bool changed() const { return first != 0; }
  friend bool operator==(const ChangedSpan&, const ChangedSpan&) = default;
};

using FrameDiff = std::array<ChangedSpan, screenRows>;

// Row r of the screen (1..25) is compared with drawn[r - 1].
FrameDiff diffFrame(const Frame& drawn, const Screen& now);

}  // namespace quorvex
