// The input line being typed: keys in PC form go in, the line and its echo
// on the screen value come out. The echo is written at the print position
// by the screen's own rules, so it wraps at column 80 and scrolls the text
// window like any other text; keys edit anywhere within the line.
//
// Keys: characters insert at the cursor; Backspace deletes before it and
// Delete under it; Left, Right, Home and End move it; Esc erases the line;
// Enter ends it, leaving the print position after its last character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace quorvex {

class LineEditor {
 public:
  enum class Outcome { editing, refused, done };

  // Starts an empty line at the screen's print position.
  explicit LineEditor(Screen& screen);

  // One PC key (a character, or NUL and a scan code). `refused`: the key
  // was not taken (a control character, a line already 255 long) and the
  // caller rings the bell. After `done` the editor takes no more keys.
  Outcome press(std::string_view key);

  // The line as PC bytes; a tab stays a tab (echoed as a blank).
  const std::string& line() const { return line_; }
  std::size_t cursor() const { return cursor_; }

 private:
  // A screen place that follows the text window when it scrolls. Row 25 is
  // outside the window and never moves.
  struct Place {
    std::int64_t row;  // window rows: the row plus the scroll count when written
    int column;        // 1..81 (81: the pending wrap after column 80)
  };
  Place placeHere() const;
  void moveTo(const Place& place);
  Place before(std::size_t index) const;  // where the character at `index` is written from

  void insert(char c);
  void erase(std::size_t from, std::size_t count);
  // Writes the line from `index` on and blanks what a longer line left.
  void redrawFrom(std::size_t index, std::size_t oldLength);
  void showCursor();

  Screen& screen_;
  std::string line_;
  std::size_t cursor_ = 0;
  Place start_;
  std::vector<Place> cells_;  // where each character of the line stands
  bool done_ = false;
};

}  // namespace quorvex
