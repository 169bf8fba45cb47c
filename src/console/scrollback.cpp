/*
 * Keeps the text of departed rows in a ring and joins it with the screen's written rows, which
 * take precedence within the capacity.
 */
#include "console/scrollback.h"

#include <algorithm>

#include "console/transcript.h"

namespace quorvex {

void Scrollback::rowLeaving(const Row& row) {
  if (capacity_ == 0) return;
  if (rows_.size() < capacity_) {
    rows_.emplace_back();
    appendRowText(rows_.back(), row);
    return;
  }
  // Full: the oldest row's storage takes the new one.
  std::string& slot = rows_[oldest_];
  slot.clear();
  appendRowText(slot, row);
  oldest_ = (oldest_ + 1) % capacity_;
}

std::string Scrollback::text(const Screen& screen) const {
  const std::size_t onScreen = static_cast<std::size_t>(screen.lowestWrittenRow());
  const std::size_t fromScreen = std::min(onScreen, capacity_);
  // With capacity 100, 100 kept rows and 24 on screen, the 76 newest kept rows go out, starting at
  // i = 24.
  const std::size_t fromKept = std::min(rows_.size(), capacity_ - fromScreen);
  std::string out;
  // The newest `fromKept` of the kept rows, oldest first.
  for (std::size_t i = rows_.size() - fromKept; i < rows_.size(); ++i) {
    // Until the ring is full oldest_ is 0, so this is plain order.
    out += rows_[(oldest_ + i) % rows_.size()];
  }
  for (std::size_t r = onScreen - fromScreen + 1; r <= onScreen; ++r) {
    appendRowText(out, screen.rowCells(static_cast<int>(r)));
  }
  return out;
}

}  // namespace quorvex
