#include "map/terminal_map.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/backend_choice.h"
#include "console/pc_keys.h"
#include "io/signals.h"
#include "terminal/curses_api.h"
#include "terminal/key_queue.h"
#include "terminal/keys.h"
#include "terminal/terminal_rules.h"
#include "terminal/terminfo_entry.h"
#include "terminal/tty_modes.h"
#include "map/projection.h"
#include "map/terminal_view.h"

namespace quorvex::map {

namespace {

std::string terminalType() {
  const char* type = std::getenv("TERM");
  return type ? type : "";
}

void followWindowSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The terminal may have kept, cut or moved what was drawn: paint it all.
  clearok(curscr, TRUE);
}

// Takes the terminal and gives it back, whatever way the map ends.
class Session {
 public:
  Session() : keys_(STDIN_FILENO) {}
  ~Session() {
    modes_.leave();
    signals_.release();
    if (screen_ != nullptr) delscreen(screen_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool open(std::string& whyNot) {
    chooseCharacterType();
    modes_.saveShell(STDIN_FILENO);
    // Before the library starts, so that it leaves these signals to us.
    if (!signals_.catchSignals()) {
      whyNot = std::strerror(errno);
      return false;
    }
    // The window's real size, even where LINES and COLUMNS are set and stale.
    use_tioctl(TRUE);
    const std::string type = terminalType();
    screen_ = newterm(type.c_str(), stdout, stdin);
    if (screen_ == nullptr) {
      whyNot = "unknown terminal type \"" + type + "\" (TERM)";
      return false;
    }
    set_term(screen_);
    modes_.taken();
    takeKeysAsCharacters();
    // Every update runs to its end, so the map is whole whenever it waits.
    typeahead(-1);
    curs_set(0);
    keys_.setUp(listedKeySequences(), escapeDelay());
    colours_ = 0;
    if (has_colors() && start_color() == OK) {
      colours_ = COLORS;
      for (int kind = 0; kind < colourKinds; ++kind) {
        const short background = static_cast<short>(paletteColour(kind, COLORS));
        const short foreground = darkKind(kind) ? (COLORS >= 16 ? 15 : COLOR_WHITE) : COLOR_BLACK;
        init_pair(static_cast<short>(kind + 1), foreground, background);
      }
      init_pair(stationPair, COLORS >= 16 ? 15 : COLOR_WHITE, COLOR_BLACK);
    }
    return true;
  }

  // Acts on the signals noted since the last look: ends the process by
  // those that end it (the terminal given back first), stops for Ctrl-Z,
  // follows resizes. True when the map must be drawn afresh.
  bool serveSignals() {
    bool redraw = false;
    for (const int sig : signals_.takeNoted()) {
      switch (sig) {
        case SIGINT: case SIGTERM: case SIGHUP: case SIGQUIT:
          modes_.leave();
          signals_.dieBy(sig);
        case SIGTSTP:
          stopForTheShell(modes_, signals_);
          redraw = true;
          break;
        case SIGCONT:
          // Stopped and continued from outside: the shell may have reset
          // the terminal meanwhile.
          modes_.reassert();
          redraw = true;
          break;
        case SIGWINCH:
          redraw = true;
          break;
        default:
          break;
      }
    }
    if (redraw) followWindowSize();
    return redraw;
  }

  KeyQueue& keys() { return keys_; }
  // Sleeps until a key, a signal, or the end of an escape sequence is due.
  void waitForInput() { keys_.waitForInput(signals_.fd()); }

  int colours() const { return colours_; }
  static constexpr short stationPair = colourKinds + 1;

 private:
  SignalCatcher signals_;
  TtyModes modes_;
  KeyQueue keys_;
  SCREEN* screen_ = nullptr;
  int colours_ = 0;
};

// Without colours each kind gets a letter, as the legend says.
chtype monochromeGlyph(int kind) {
  return kind == colourKinds - 1 ? '?' : static_cast<chtype>(kind == 0 ? ' ' : 'A' + kind - 1);
}

void putGlyph(const Session& session, int row, int column, const MapGlyph& glyph) {
  if (glyph.station) {
    attrset(session.colours() ? COLOR_PAIR(Session::stationPair) | A_BOLD : A_REVERSE | A_BOLD);
    mvaddch(row, column, '@');
    return;
  }
  if (glyph.outside) {
    attrset(A_NORMAL);
    mvaddch(row, column, ' ');
    return;
  }
  if (session.colours()) {
    attrset(COLOR_PAIR(glyph.colourKind + 1));
    if (glyph.land) {
      mvadd_wch(row, column, WACS_CKBOARD);
    } else {
      mvaddch(row, column, ' ');
    }
    return;
  }
  attrset(glyph.land ? A_BOLD : A_NORMAL);
  mvaddch(row, column, monochromeGlyph(glyph.colourKind));
}

void drawLegend(const Session& session, int top, int columns) {
  // The kinds and the station mark, over the legend's rows.
  const int perRow = (colourKinds + 1 + legendRows - 1) / legendRows;
  const int width = columns / perRow;
  for (int kind = 0; kind < colourKinds; ++kind) {
    const int row = top + kind / perRow;
    const int column = (kind % perRow) * width;
    const MapGlyph swatch{kind, false, false, false};
    putGlyph(session, row, column, swatch);
    putGlyph(session, row, column + 1, swatch);
    attrset(A_NORMAL);
    const CellBand cell = cellOfColourKind(kind);
    std::string text = cell.kind == CellKind::band
                           ? std::string(bands[static_cast<std::size_t>(cell.band)].mhz) + " MHz"
                           : (cell.kind == CellKind::belowBands ? "below" : "no value");
    if (!session.colours()) text = std::string(1, static_cast<char>(monochromeGlyph(kind))) + " " + text;
    mvaddnstr(row, column + 3, text.c_str(), std::max(0, width - 3));
  }
  const int row = top + (colourKinds) / perRow;
  const int column = (colourKinds % perRow) * width;
  // The mark where the swatches' second character stands, clear of the text before.
  putGlyph(session, row, column + 1, MapGlyph{0, false, true, false});
  attrset(A_NORMAL);
  mvaddnstr(row, column + 3, "station", std::max(0, width - 3));
}

void draw(const Session& session, const MufMap& map, const MapDescription& description,
          const World& world, int hour) {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  erase();
  if (rows < smallestRows || columns < smallestColumns) {
    attrset(A_NORMAL);
    const std::string notice = "Make the window at least " + std::to_string(smallestColumns) +
                               "x" + std::to_string(smallestRows) + " (now " +
                               std::to_string(columns) + "x" + std::to_string(rows) + "); q quits";
    mvaddnstr(0, 0, notice.c_str(), columns);
    refresh();
    return;
  }
  attrset(A_REVERSE);
  mvaddnstr(0, 0, headerText(description, hour, columns).c_str(), columns);
  const int mapRows = rows - headerRows - legendRows;
  const MapView view = mapView(map, Projection::plateCarree(), description.mapCase, world.land,
                               mapRows, columns, hour);
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < columns; ++c) putGlyph(session, headerRows + r, c, view.at(r, c));
  }
  drawLegend(session, headerRows + mapRows, columns);
  attrset(A_NORMAL);
  refresh();
}

}  // namespace

std::optional<std::string> whyNoTerminalMap() {
  const BackendChoice choice = chooseBackend(BackendOptions::fromEnvironment());
  switch (choice.backend) {
    case Backend::pipe: return "standard input is not a terminal";
    case Backend::lineByLine:
      return choice.whyNotFullScreen.empty() ? "QUORVEX_PLAIN asks for line by line"
                                             : choice.whyNotFullScreen;
    case Backend::fullScreen: break;
  }
  // Where the dialogue's full screen would not open either.
  const std::string type = terminalType();
  if (!hasTerminfoEntry(type, STDOUT_FILENO)) return "unknown terminal type \"" + type + "\" (TERM)";
  if (!canAddressCursor(type, STDOUT_FILENO)) {
    return "terminal type \"" + type + "\" cannot move the cursor";
  }
  return std::nullopt;
}

std::string terminalMapRefusal(const std::string& why) {
  return "quorvex map: the terminal map needs a full-screen terminal (" + why +
         "); give --format png with --output FILE, or --format csv\n";
}

bool showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                     int hour, std::string& whyNot) {
  Session session;
  if (!session.open(whyNot)) return false;
  draw(session, map, description, world, hour);
  for (;;) {
    bool redraw = session.serveSignals();
    KeyQueue& keys = session.keys();
    keys.fetch();
    bool done = false;
    while (!keys.empty() && !done) {
      const std::string key = keys.take();
      const int before = hour;
      if (key == "q" || key == "Q" || key == pckey::escape) {
        done = true;
      } else if (key == pckey::left || key == "-") {
        hour = stepHour(hour, HourKey::previous);
      } else if (key == pckey::right || key == "+" || key == "=") {
        hour = stepHour(hour, HourKey::next);
      } else if (key == pckey::home) {
        hour = stepHour(hour, HourKey::first);
      } else if (key == pckey::end) {
        hour = stepHour(hour, HourKey::last);
      }
      if (hour != before) redraw = true;
    }
    if (done) break;
    if (redraw) draw(session, map, description, world, hour);
    if (keys.inputEnded()) break;
    session.waitForInput();
  }
  return true;
}

}  // namespace quorvex::map
