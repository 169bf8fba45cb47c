#include "terminal_map/terminal_map.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "io/backend_choice.h"
#include "console/pc_keys.h"
#include "io/signals.h"
#include "terminal/curses_api.h"
#include "terminal/key_queue.h"
#include "terminal/key_sequences.h"
#include "terminal/terminal_rules.h"
#include "terminal/terminfo_entry.h"
#include "terminal/tty_modes.h"
#include "map/projection.h"
#include "terminal_map/terminal_view.h"

namespace quorvex::map {

namespace {

std::string terminalType(const settings::Environment& environment) {
  return std::string(environment.get(settings::variable::terminal).value_or(""));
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

  bool open(const settings::Environment& environment, std::string& whyNot) {
    chooseCharacterType();
    modes_.saveShell(STDIN_FILENO);
    // Before the library starts, so that it leaves these signals to us.
    if (!signals_.catchSignals()) {
      whyNot = std::strerror(errno);
      return false;
    }
    // The window's real size, even where LINES and COLUMNS are set and stale.
    use_tioctl(TRUE);
    const std::string type = terminalType(environment);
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
    // NO_COLOR: each band shows by its character alone.
    if (!environment.nonEmpty(settings::variable::noColour) && has_colors() && start_color() == OK) {
      colours_ = COLORS;
      // Beyond the map, and under the marks, the terminal's own colours.
      use_default_colors();
    }
    return true;
  }

  // The attributes that show a look: its colour pair, made on first use.
  attr_t attributesOf(const TerminalLook& look) {
    attr_t attributes = look.reverse ? A_REVERSE : A_NORMAL;
    if (colours_ == 0 || look.background < 0) return attributes;
    const auto colours = std::make_pair(look.foreground, look.background);
    auto found = pairs_.find(colours);
    if (found == pairs_.end()) {
      const auto pair = static_cast<short>(pairs_.size() + 1);
      if (pair >= COLOR_PAIRS) return attributes;
      init_pair(pair, static_cast<short>(look.foreground), static_cast<short>(look.background));
      found = pairs_.emplace(colours, pair).first;
    }
    return attributes | COLOR_PAIR(found->second);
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

 private:
  SignalCatcher signals_;
  TtyModes modes_;
  KeyQueue keys_;
  SCREEN* screen_ = nullptr;
  int colours_ = 0;
  std::map<std::pair<int, int>, short> pairs_;
};

void putLook(Session& session, int row, int column, const TerminalLook& look) {
  // The marks (station, destination) stand out in bold.
  attrset(session.attributesOf(look) | (look.glyph == '@' || look.glyph == '*' ? A_BOLD : A_NORMAL));
  mvaddch(row, column, static_cast<chtype>(static_cast<unsigned char>(look.glyph)));
}

// What the map shows now.
struct ViewState {
  int hour = 0;
  std::optional<int> band;
  bool help = false;
  std::optional<MapCharacter> cursor;  // shown once moved
};

// The map area's rows and columns in a window of this size, under the
// header's rows and the storm's.
std::pair<int, int> mapAreaOf(int rows, int columns, bool destination, int stormRowCount) {
  return {rows - headerRowsFor(destination) - stormRowCount - legendRowsFor(destination, columns), columns};
}

void drawLegend(Session& session, int top, int rows, int columns, const ViewState& state, bool destination) {
  if (state.help) {
    attrset(A_NORMAL);
    mvaddnstr(top, 0, helpText(columns).c_str(), columns);
    mvaddstr(top + 1, 0, cursorHelpText(columns).c_str());
    return;
  }
  for (const TerminalLegendEntry& entry : terminalLegend(state.band, destination, session.colours(), columns)) {
    if (entry.row >= rows) break;
    putLook(session, top + entry.row, entry.column, entry.sea);
    putLook(session, top + entry.row, entry.column + 1, entry.land);
    attrset(A_NORMAL);
    mvaddnstr(top + entry.row, entry.column + 3, entry.text.c_str(), std::max(0, columns - entry.column - 3));
  }
}

void draw(Session& session, const MufMap& map, const MapDescription& description, const World& world,
          const Projection& projection, const ViewState& state) {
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
  mvaddnstr(0, 0, headerText(description, state.hour, state.band, columns).c_str(), columns);
  const bool destination = description.path && !isAntipode(description.mapCase, *description.path);
  const int legend = legendRowsFor(destination, columns);
  const std::vector<std::string> storm = stormRows(description, columns);
  const int top = headerRowsFor(destination) + static_cast<int>(storm.size());
  const int mapRows = mapAreaOf(rows, columns, destination, static_cast<int>(storm.size())).first;
  attrset(A_NORMAL);
  if (destination) mvaddstr(1, 0, aimText(description, columns).c_str());
  // The storm stands out, in bold.
  attrset(A_BOLD);
  for (std::size_t i = 0; i < storm.size(); ++i) {
    mvaddstr(headerRowsFor(destination) + static_cast<int>(i), 0, storm[i].c_str());
  }
  attrset(A_NORMAL);
  // A window made smaller keeps the cursor on the map.
  std::optional<MapCharacter> cursor = state.cursor;
  if (cursor) *cursor = {std::clamp(cursor->row, 0, mapRows - 1), std::clamp(cursor->column, 0, columns - 1)};
  const std::optional<GeoPoint> to =
      destination ? std::optional<GeoPoint>(destinationPoint(*description.path)) : std::nullopt;
  const MapView view = mapView(map, projection, description.mapCase, world.land, mapRows, columns, state.hour, to);
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      TerminalLook look = lookOf(view.at(r, c), state.band, session.colours());
      // The cursor: its character in reverse, so that it shows on any look.
      if (cursor && *cursor == MapCharacter{r, c}) {
        look.reverse = !look.reverse;
        if (look.glyph == ' ') look.glyph = '+';
      }
      putLook(session, top + r, c, look);
    }
  }
  if (cursor && !state.help) {
    attrset(A_NORMAL);
    mvaddstr(top + mapRows, 0,
             cursorText(map, projection, description.mapCase, mapRows, columns, *cursor, state.hour, state.band)
                 .c_str());
    if (legend > 1) mvaddstr(top + mapRows + 1, 0, cursorKeysText(columns).c_str());
  } else {
    drawLegend(session, top + mapRows, legend, columns, state, destination);
  }
  attrset(A_NORMAL);
  refresh();
}

}  // namespace

std::optional<std::string> whyNoTerminalMap(const settings::Environment& environment) {
  const BackendChoice choice = chooseBackend(BackendOptions::from(environment), environment);
  switch (choice.backend) {
    case Backend::pipe: return "standard input is not a terminal";
    case Backend::lineByLine:
      return choice.whyNotFullScreen.empty() ? "QUORVEX_PLAIN asks for line by line"
                                             : choice.whyNotFullScreen;
    case Backend::fullScreen: break;
  }
  // Where the dialogue's full screen would not open either.
  const std::string type = terminalType(environment);
  if (!hasTerminfoEntry(type, STDOUT_FILENO)) return "unknown terminal type \"" + type + "\" (TERM)";
  if (!canAddressCursor(type, STDOUT_FILENO)) {
    return "terminal type \"" + type + "\" cannot move the cursor";
  }
  return std::nullopt;
}

std::string terminalMapRefusal(const std::string& why) {
  return "the terminal map needs a full-screen terminal (" + why +
         "); give --format png with --output FILE, or --format csv";
}

Expected<Done> showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                               const TerminalMapStart& start, const settings::Environment& environment) {
  Session session;
  std::string whyNot;
  if (!session.open(environment, whyNot)) return Refusal{Refusal::Kind::usage, whyNot};
  const Projection projection = start.projection == Projection::Kind::azimuthal
                                    ? Projection::azimuthal(stationPoint(description.mapCase))
                                    : Projection::plateCarree();
  ViewState state{start.hour, start.band, false, std::nullopt};
  draw(session, map, description, world, projection, state);
  for (;;) {
    bool redraw = session.serveSignals();
    KeyQueue& keys = session.keys();
    keys.fetch();
    bool done = false;
    while (!keys.empty() && !done) {
      const std::string key = keys.take();
      const int hour = state.hour;
      if (key == "q" || key == "Q" || key == pckey::escape) {
        done = true;
      } else if (key == pckey::left || key == "-") {
        state.hour = stepHour(state.hour, HourKey::previous);
      } else if (key == pckey::right || key == "+" || key == "=") {
        state.hour = stepHour(state.hour, HourKey::next);
      } else if (key == pckey::home) {
        state.hour = stepHour(state.hour, HourKey::first);
      } else if (key == pckey::end) {
        state.hour = stepHour(state.hour, HourKey::last);
      } else if (key == "b" || key == "B") {
        state.band = stepBand(state.band, key == "b");
        redraw = true;
      } else if (key == "?") {
        state.help = !state.help;
        redraw = true;
      } else if (key == "c") {
        redraw = state.cursor.has_value();
        state.cursor.reset();
      } else {
        int rows = 0;
        int columns = 0;
        getmaxyx(stdscr, rows, columns);
        const bool destination = description.path && !isAntipode(description.mapCase, *description.path);
        const auto [mapRows, mapColumns] =
            mapAreaOf(rows, columns, destination, static_cast<int>(stormRows(description, columns).size()));
        if (mapRows > 0 && mapColumns > 0) {
          const MapCharacter from =
              state.cursor ? MapCharacter{std::clamp(state.cursor->row, 0, mapRows - 1),
                                          std::clamp(state.cursor->column, 0, mapColumns - 1)}
                           : stationCharacter(projection, description.mapCase, mapRows, mapColumns);
          if (const auto moved = movedCursor(from, key, mapRows, mapColumns)) {
            state.cursor = *moved;
            redraw = true;
          }
        }
      }
      if (state.hour != hour) redraw = true;
    }
    if (done) break;
    if (redraw) draw(session, map, description, world, projection, state);
    if (keys.inputEnded()) break;
    session.waitForInput();
  }
  return Done{};
}

}  // namespace quorvex::map
