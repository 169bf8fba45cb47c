// The 25x80 colour text screen as a plain value: cells, print position,
// colours and the key-label row. It does no I/O; backends draw it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int textWindowRows = 24;  // rows 1..24 scroll; row 25 holds the key labels

struct Cell {
  std::uint8_t character = ' ';  // a byte of the PC character set (code page 437)
  std::uint8_t foreground = 7;   // 0..31; 16..31 blink
  std::uint8_t background = 0;   // 0..15; shown modulo 8
  friend bool operator==(const Cell&, const Cell&) = default;
};

using Row = std::array<Cell, screenColumns>;

// Told when a row leaves the screen: scrolled off the top of the text window
// or erased by a clear. The pipe-mode transcript is built from these.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void rowLeaving(const Row& row) = 0;
  // After a clear has blanked the screen (its rows have left first).
  virtual void screenCleared() {}
};

class Screen {
 public:
  Screen();

  // Rows and columns counted from 1. The column is 81 during a pending wrap.
  int row() const { return row_; }
  int column() const { return column_; }
  bool pendingWrap() const { return column_ > screenColumns; }
  const Cell& cell(int row, int column) const { return rowCells(row)[column - 1]; }
  const Row& rowCells(int row) const { return rows_[slot(row)]; }
  // The row's characters, trailing blanks kept (80 bytes).
  std::string rowText(int row) const;

  std::uint8_t foreground() const { return foreground_; }
  std::uint8_t background() const { return background_; }
  void setColors(std::uint8_t foreground, std::uint8_t background);

  bool keyLabelsHidden() const { return keyLabelsHidden_; }
  void hideKeyLabels();

  // Writes one character at the print position; a pending wrap makes a
  // line end first.
  void put(std::uint8_t character);
  // The same for each character of the text, a row's worth at a time.
  void write(std::string_view text);
  // Column 1 of the next row; scrolls the text window from row 24 (or 25).
  void lineEnd();
  // Blanks rows 1..24 (and 25 while the labels are hidden); position 1,1.
  void clear();
  // Moves the print position; the caller has checked the bounds.
  void moveTo(int row, int column);

  // How many times the text window has scrolled: lets a line editor follow
  // text that moved up.
  std::uint64_t scrollCount() const { return scrollCount_; }
  // The lowest row that received a character since the last clear (0: none).
  int lowestWrittenRow() const { return lowestWritten_; }
  // Bumped by every change of cells, position or colours, so that a backend
  // can tell cheaply whether anything needs drawing.
  std::uint64_t revision() const { return revision_; }

  void setObserver(ScreenObserver* observer) { observer_ = observer; }

  friend bool operator==(const Screen& a, const Screen& b) {
    for (int r = 1; r <= screenRows; ++r) {
      if (a.rowCells(r) != b.rowCells(r)) return false;
    }
    return a.row_ == b.row_ && a.column_ == b.column_ &&
           a.foreground_ == b.foreground_ && a.background_ == b.background_ &&
           a.keyLabelsHidden_ == b.keyLabelsHidden_;
  }

 private:
  void scrollTextWindow();
  // Where screen row r is stored: the text window is a ring whose first
  // row moves on when it scrolls, so scrolling copies no cells.
  std::size_t slot(int row) const {
    if (row > textWindowRows) return static_cast<std::size_t>(row - 1);
    return static_cast<std::size_t>((top_ + row - 1) % textWindowRows);
  }
  Row& rowAt(int row) { return rows_[slot(row)]; }
  Cell blank() const { return Cell{' ', foreground_, background_}; }

  std::array<Row, screenRows> rows_{};
  int top_ = 0;  // the slot of row 1
  int row_ = 1;
  int column_ = 1;
  std::uint8_t foreground_ = 7;
  std::uint8_t background_ = 0;
  bool keyLabelsHidden_ = true;
  std::uint64_t scrollCount_ = 0;
  std::uint64_t revision_ = 0;
  int lowestWritten_ = 0;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace quorvex
