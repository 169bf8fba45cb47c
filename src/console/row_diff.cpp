/*
 * Reduces each differing row to a single span of columns.
 */
#include "console/row_diff.h"

namespace quorvex {

FrameDiff diffFrame(const Frame& drawn, const Screen& now) {
  FrameDiff diff{};
  for (int r = 0; r < screenRows; ++r) {
    const Row& was = drawn[static_cast<std::size_t>(r)];
    const Row& is = now.rowCells(r + 1);
    if (was == is) continue;
    // The rows differ, so both scans stop in bounds; changes at columns 3 and 7 alone give {3, 7},
    // unchanged cells between included.
    int first = 0;
    while (was[static_cast<std::size_t>(first)] == is[static_cast<std::size_t>(first)]) ++first;
    int last = screenColumns - 1;
    while (was[static_cast<std::size_t>(last)] == is[static_cast<std::size_t>(last)]) --last;
    diff[static_cast<std::size_t>(r)] = {first + 1, last + 1};
  }
  return diff;
}

}  // namespace quorvex
