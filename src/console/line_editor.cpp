/*
 * Applies keys to a byte string and keeps its echo on the screen in step by remembering where each
 * character was written. An edit changes the string first, then rewrites the echo from the first
 * changed character, and press() finally puts the screen cursor back at the editing position.
 * Places in the text window are stored with the scroll count added, so they stay right when the
 * echo scrolls the window.
 */
#include "console/line_editor.h"

#include "console/cp437.h"
#include "console/devices.h"
#include "console/pc_keys.h"

namespace quorvex {

namespace {

constexpr std::int64_t labelRow = -1;  // Place::row of a place on row 25

std::uint8_t echoOf(char c) { return c == '\t' ? ' ' : static_cast<std::uint8_t>(c); }

}  // namespace

LineEditor::LineEditor(Screen& screen) : screen_(screen), start_(placeHere()) {}

// Row 20 with 3 scrolls counted is stored as 23; after one more scroll moveTo() gives 23 - 4 = 19,
// where the text now stands.
LineEditor::Place LineEditor::placeHere() const {
  if (screen_.row() > textWindowRows) return {labelRow, screen_.column()};
  return {screen_.row() + static_cast<std::int64_t>(screen_.scrollCount()), screen_.column()};
}

void LineEditor::moveTo(const Place& place) {
  std::int64_t row = screenRows;
  if (place.row != labelRow) {
    row = place.row - static_cast<std::int64_t>(screen_.scrollCount());
    // The line is at most four rows long, so its start cannot leave the
    // window; the clamp only guards the screen value.
    if (row < 1) row = 1;
  }
  screen_.moveTo(static_cast<int>(row), place.column);
}

// Counts on from the previous character, as the one at `index` may have no place yet; after column
// 80 this gives 81.
LineEditor::Place LineEditor::before(std::size_t index) const {
  if (index == 0) return start_;
  Place after = cells_[index - 1];
  ++after.column;
  return after;
}

void LineEditor::redrawFrom(std::size_t index, std::size_t oldLength) {
  // Erasing index 1 of "abcd" rewrites indexes 1 and 2 and blanks index 3, whose place survives
  // only in this copy once cells_ shrinks.
  const std::vector<Place> old = cells_;
  cells_.resize(line_.size());
  if (index < line_.size()) {
    moveTo(before(index));
    for (std::size_t i = index; i < line_.size(); ++i) {
      screen_.put(echoOf(line_[i]));
      // Read after the write, since put() may wrap or scroll; the character stands one column
      // before the print position.
      Place written = placeHere();
      --written.column;
      cells_[i] = written;
    }
  }
  for (std::size_t i = std::max(index, line_.size()); i < oldLength; ++i) {
    const std::int64_t row = old[i].row == labelRow
                                 ? screenRows
                                 : old[i].row - static_cast<std::int64_t>(screen_.scrollCount());
    if (row < 1) continue;  // scrolled away already
    moveTo(old[i]);
    screen_.put(' ');
  }
}

void LineEditor::showCursor() {
  moveTo(cursor_ < line_.size() ? cells_[cursor_] : before(line_.size()));
}

void LineEditor::insert(char c) {
  const std::size_t oldLength = line_.size();
  line_.insert(cursor_, 1, c);
  redrawFrom(cursor_, oldLength);
  ++cursor_;
}

void LineEditor::erase(std::size_t from, std::size_t count) {
  const std::size_t oldLength = line_.size();
  line_.erase(from, count);
  redrawFrom(from, oldLength);
  cursor_ = from;
}

LineEditor::Outcome LineEditor::press(std::string_view key) {
  if (done_) return Outcome::done;
  if (key == pckey::enter) {
    // The cursor may be inside the line, and later output must not overwrite its tail.
    moveTo(before(line_.size()));
    done_ = true;
    return Outcome::done;
  }
  if (key.size() == 1) {
    const char c = key[0];
    if (key == pckey::backspace) {
      if (cursor_ > 0) erase(cursor_ - 1, 1);
    } else if (key == pckey::escape) {
      erase(0, line_.size());
    } else if (isLineCharacter(static_cast<std::uint8_t>(c))) {
      if (line_.size() >= maxInputLine) return Outcome::refused;
      insert(c);
    } else {
      return Outcome::refused;  // control characters never enter the line
    }
  } else if (key == pckey::left) {
    if (cursor_ > 0) --cursor_;
  } else if (key == pckey::right) {
    if (cursor_ < line_.size()) ++cursor_;
  } else if (key == pckey::home) {
    cursor_ = 0;
  } else if (key == pckey::end) {
    cursor_ = line_.size();
  } else if (key == pckey::del) {
    if (cursor_ < line_.size()) erase(cursor_, 1);
  }
  // Other function keys do nothing inside a line.
  showCursor();
  return Outcome::editing;
}

}  // namespace quorvex
