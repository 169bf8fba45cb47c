#include "terminal/painter.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <sys/ioctl.h>

#include "console/cp437.h"

namespace quorvex {

void Painter::setUp() {
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    depth_ = COLORS >= 16 ? ColorDepth::sixteen
             : COLORS >= 8 ? ColorDepth::eight
                           : ColorDepth::monochrome;
  }
  for (int b = 0; b < 256; ++b) {
    const auto glyph = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(b)));
    glyphs_[static_cast<std::size_t>(b)] = ::wcwidth(glyph) == 1 ? glyph : L'?';
  }
}

short Painter::pairFor(int foreground, int background) {
  // Pair 0 is the library's normal look, which it returns to after each
  // update: made light grey on black, the colours of most of the text,
  // it saves a colour change around every echoed key.
  if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
  short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS &&
      init_pair(nextPair_, static_cast<short>(foreground), static_cast<short>(background)) == OK) {
    pair = nextPair_++;
  }
  return pair;
}

const Painter::Style& Painter::styleOf(const Cell& cell) {
  const int foreground = cell.foreground & 31;
  const int background = cell.background & 15;
  Style& style = styles_[static_cast<std::size_t>(foreground * 16 + background)];
  if (!style.known) {
    const CellLook look = cellLook(static_cast<std::uint8_t>(foreground),
                                   static_cast<std::uint8_t>(background), depth_);
    style.attrs = A_NORMAL;
    if (look.bold) style.attrs |= A_BOLD;
    if (look.blink) style.attrs |= A_BLINK;
    if (look.reverse) style.attrs |= A_REVERSE;
    // Every cell gets explicit colours: the terminal's default ones need
    // not be light grey on black.
    style.pair = look.foreground >= 0 ? pairFor(look.foreground, look.background) : 0;
    style.known = true;
  }
  return style;
}

void Painter::paintCells(int index, int first, int last) {
  std::array<cchar_t, screenColumns> cells{};
  const Row& row = frame_[static_cast<std::size_t>(index)];
  const int count = last - first + 1;
  for (int i = 0; i < count; ++i) {
    const Cell& cell = row[static_cast<std::size_t>(first - 1 + i)];
    const Style& style = styleOf(cell);
    const wchar_t text[2] = {glyphs_[cell.character], L'\0'};
    setcchar(&cells[static_cast<std::size_t>(i)], text, style.attrs, style.pair, nullptr);
  }
  // Does not move the cursor, so the bottom right cell is no special case.
  mvwadd_wchnstr(stdscr, index, first - 1, cells.data(), count);
}

int Painter::rowsNeeded() const {
  // The key-label row is blank for the whole of a normal run, so a terminal
  // of 24 rows shows all there is; only a row 25 with something to see, or
  // the cursor on it, needs the 25th.
  const Row& labels = frame_[screenRows - 1];
  const bool holdsSomething = std::any_of(labels.begin(), labels.end(), [](const Cell& cell) {
    return cell.character != ' ' || (cell.background & 7) != 0;
  });
  return holdsSomething || cursorRow_ == screenRows ? screenRows : textWindowRows;
}

bool Painter::tooSmall() const { return LINES < rowsNeeded() || COLS < screenColumns; }

void Painter::placeCursor() { wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1); }

void Painter::drawNotice() {
  const std::string lines[] = {
      "QUORVEX needs a terminal of",
      "at least " + std::to_string(screenColumns) + " columns and " + std::to_string(rowsNeeded()) +
          " rows.",
      "This one has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows.",
      "Please make the window larger.",
  };
  int y = 0;
  for (const std::string& line : lines) {
    // Broken at blanks to fit however narrow the terminal is.
    std::size_t at = 0;
    while (at < line.size() && y < LINES) {
      std::size_t take = std::min(line.size() - at, static_cast<std::size_t>(COLS));
      if (at + take < line.size()) {
        const std::size_t blank = line.rfind(' ', at + take);
        if (blank != std::string::npos && blank > at) take = blank - at;
      }
      mvwaddnstr(stdscr, y++, 0, line.c_str() + at, static_cast<int>(take));
      at += take;
      while (at < line.size() && line[at] == ' ') ++at;
    }
  }
}

bool Painter::noteFits() const {
  return !note_.empty() && !small_ && LINES >= screenRows && rowsNeeded() == textWindowRows;
}

void Painter::drawNote() {
  mvwaddnstr(stdscr, screenRows - 1, 0, note_.c_str(), std::min(static_cast<int>(note_.size()), COLS - 1));
}

void Painter::setNote(std::string text, bool drawNow) {
  const bool wasShown = noteFits();
  note_ = std::move(text);
  if (!drawNow || small_ || LINES < screenRows) return;
  if (wasShown) paintCells(screenRows - 1, 1, screenColumns);  // the blank row it stood on
  if (noteFits()) drawNote();
  placeCursor();
  wrefresh(stdscr);
}

// Everything afresh, in one update: after a resize or a resume.
void Painter::redrawAll() {
  werase(stdscr);
  if (small_) {
    drawNotice();
    curs_set(0);
  } else {
    for (int r = 0; r < std::min(LINES, screenRows); ++r) paintCells(r, 1, screenColumns);
    if (noteFits()) drawNote();
    placeCursor();
    curs_set(1);
  }
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

void Painter::applySize(bool followWindow, int outputFd) {
  winsize size{};
  if (followWindow && ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  small_ = tooSmall();
  redrawAll();
}

void Painter::present(const Screen& screen) {
  const FrameDiff diff = diffFrame(frame_, screen);
  for (int r = 0; r < screenRows; ++r) {
    if (diff[static_cast<std::size_t>(r)].changed()) frame_[static_cast<std::size_t>(r)] = screen.rowCells(r + 1);
  }
  cursorRow_ = screen.row();
  cursorColumn_ = std::min(screen.column(), screenColumns);  // the pending wrap shows on column 80
  if (small_ != tooSmall()) {
    // The key-label row began or ceased to hold something, on a terminal
    // of 24 rows.
    small_ = !small_;
    redrawAll();
    return;
  }
  if (small_) return;  // drawn when the terminal is big enough again
  for (int r = 0; r < std::min(LINES, screenRows); ++r) {
    const ChangedSpan& span = diff[static_cast<std::size_t>(r)];
    if (span.changed()) paintCells(r, span.first, span.last);
  }
  placeCursor();
  // The library sends only the cells that differ from what the terminal shows.
  wrefresh(stdscr);
}

}  // namespace quorvex
