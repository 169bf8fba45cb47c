/*
 * Holds the text window as a ring of 24 rows plus a fixed row 25, both reached through rowAt.
 * Writing a full row leaves the column at 81, and the line end is made only when another character
 * comes, so filling row 24 does not scroll by itself. Scrolling and clearing hand rows to the
 * observer before blanking them.
 */
#include "console/screen.h"

#include <algorithm>

namespace quorvex {

Screen::Screen() {
  for (auto& r : rows_) r.fill(blank());
}

std::string Screen::rowText(int row) const {
  std::string text(screenColumns, ' ');
  const Row& cells = rowCells(row);
  for (int c = 0; c < screenColumns; ++c) text[c] = static_cast<char>(cells[c].character);
  return text;
}

void Screen::setColors(std::uint8_t foreground, std::uint8_t background) {
  foreground_ = foreground;
  background_ = background;
  ++revision_;
}

void Screen::hideKeyLabels() {
  if (keyLabelsHidden_) return;
  rowAt(screenRows).fill(blank());
  keyLabelsHidden_ = true;
  ++revision_;
}

void Screen::put(std::uint8_t character) {
  if (pendingWrap()) lineEnd();
  rowAt(row_)[static_cast<std::size_t>(column_ - 1)] = Cell{character, foreground_, background_};
  // Row 25 is left out, so a clear does not report it to the observer.
  if (row_ <= textWindowRows) lowestWritten_ = std::max(lowestWritten_, row_);
  ++column_;
  ++revision_;
}

void Screen::write(std::string_view text) {
  while (!text.empty()) {
    if (pendingWrap()) lineEnd();
    // At least 1 now that a pending wrap is done, so the loop advances; column 79 leaves room for
    // 2.
    const std::size_t room = static_cast<std::size_t>(screenColumns + 1 - column_);
    const std::size_t run = std::min(room, text.size());
    Cell* cell = &rowAt(row_)[static_cast<std::size_t>(column_ - 1)];
    for (std::size_t i = 0; i < run; ++i) {
      cell[i] = Cell{static_cast<std::uint8_t>(text[i]), foreground_, background_};
    }
    if (row_ <= textWindowRows) lowestWritten_ = std::max(lowestWritten_, row_);
    column_ += static_cast<int>(run);
    revision_ += run;
    text.remove_prefix(run);
  }
}

void Screen::lineEnd() {
  column_ = 1;
  if (row_ >= textWindowRows) {
    scrollTextWindow();
    row_ = textWindowRows;
  } else {
    ++row_;
  }
  ++revision_;
}

void Screen::scrollTextWindow() {
  if (observer_) observer_->rowLeaving(rowAt(1));
  rowAt(1).fill(blank());  // the old first row comes back as the new last one
  // With top_ at 23, row 1 is slot 23; top_ becomes 0, and row 24 is then slot 23.
  top_ = (top_ + 1) % textWindowRows;
  if (lowestWritten_ > 0) --lowestWritten_;
  ++scrollCount_;
}

void Screen::clear() {
  if (observer_) {
    for (int r = 1; r <= lowestWritten_; ++r) observer_->rowLeaving(rowAt(r));
  }
  const int last = keyLabelsHidden_ ? screenRows : textWindowRows;
  rows_[0].fill(blank());
  // Goes by slot, not screen row: all text rows end up equal, so top_ can stay as it is.
  for (int r = 1; r < last; ++r) rows_[r] = rows_[0];
  lowestWritten_ = 0;
  row_ = 1;
  column_ = 1;
  ++revision_;
  if (observer_) observer_->screenCleared();
}

void Screen::moveTo(int row, int column) {
  row_ = row;
  column_ = column;
  ++revision_;
}

}  // namespace quorvex
