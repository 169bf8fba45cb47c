// Drawing the screen value on the terminal: the frame last drawn, the
// colours and attributes each PC colour pair is shown with, the glyphs the
// terminal can show, and the notice that stands in for the screen while the
// terminal is too small (80 columns and 24 rows hold all the program
// shows while the key-label row stays blank); a note of the program's own
// on that row.
#pragma once

#include <array>
#include <string>

#include "console/cell_look.h"
#include "console/row_diff.h"
#include "terminal/curses_api.h"

namespace quorvex {

class Painter {
 public:
  // Once the library has started: which colours it has, which glyphs.
  void setUp();

  // Draws the cells that changed since the last frame and places the
  // cursor; while the notice stands, only remembers them.
  void present(const Screen& screen);
  // Follows the window's size (when `followWindow`, from `outputFd`) and
  // draws everything afresh.
  void applySize(bool followWindow, int outputFd);

  // The notice stands instead of the screen.
  bool small() const { return small_; }

  // A line on the terminal's 25th row, outside the screen value, where the
  // terminal has that row and the screen leaves it blank (empty: none).
  // Drawn at once when `drawNow`, else with the next full redraw.
  void setNote(std::string text, bool drawNow);

 private:
  struct Style {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    bool known = false;
  };

  short pairFor(int foreground, int background);
  const Style& styleOf(const Cell& cell);
  void paintCells(int index, int first, int last);  // row index 0..24, columns 1..80
  void placeCursor();
  void drawNotice();
  bool noteFits() const;
  void drawNote();
  void redrawAll();
  int rowsNeeded() const;
  bool tooSmall() const;

  ColorDepth depth_ = ColorDepth::monochrome;
  std::array<Style, 32 * 16> styles_{};  // by foreground 0..31 and background 0..15
  std::array<short, 16 * 8> pairs_{};    // by terminal colours; 0: none made yet
  short nextPair_ = 1;
  std::array<wchar_t, 256> glyphs_{};

  Frame frame_{};  // the screen as last presented
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool small_ = false;
  std::string note_;
};

}  // namespace quorvex
