#include "map/terminal_map.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include "map/terminal_view.h"

namespace quorvex::map {

namespace {

// Signals are only noted here, in a pipe the key loop sleeps on with the
// terminal, and acted on there.
int signalPipe[2] = {-1, -1};
constexpr std::array<int, 6> caughtSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};

extern "C" void noteSignal(int sig) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

// Takes the terminal and gives it back, whatever way the map ends.
class Session {
 public:
  bool open(std::string& whyNot) {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
      whyNot = std::strerror(errno);
      return false;
    }
    // Before the library starts, so that it leaves these signals to us; it
    // keeps its own handling of Ctrl-Z.
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
      struct sigaction action {};
      action.sa_handler = noteSignal;
      sigemptyset(&action.sa_mask);
      sigaction(caughtSignals[i], &action, &previous_[i]);
    }
    std::setlocale(LC_CTYPE, "");
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
      restoreSignals();
      whyNot = "the terminal type is unknown";
      return false;
    }
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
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

  ~Session() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    restoreSignals();
  }

  int colours() const { return colours_; }
  static constexpr short stationPair = colourKinds + 1;

 private:
  void restoreSignals() {
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
      sigaction(caughtSignals[i], &previous_[i], nullptr);
    }
  }
  SCREEN* screen_ = nullptr;
  int colours_ = 0;
  std::array<struct sigaction, caughtSignals.size()> previous_{};
};

// Without colours each kind gets a letter, as the legend says.
chtype monochromeGlyph(int kind) {
  return kind == colourKinds - 1 ? '?' : static_cast<chtype>(kind == 0 ? ' ' : 'A' + kind - 1);
}

void putGlyph(const Session& session, int row, int column, int kind, bool land, bool station) {
  if (station) {
    attrset(session.colours() ? COLOR_PAIR(Session::stationPair) | A_BOLD : A_REVERSE | A_BOLD);
    mvaddch(row, column, '@');
    return;
  }
  if (session.colours()) {
    attrset(COLOR_PAIR(kind + 1));
    if (land) {
      mvadd_wch(row, column, WACS_CKBOARD);
    } else {
      mvaddch(row, column, ' ');
    }
    return;
  }
  attrset(land ? A_BOLD : A_NORMAL);
  mvaddch(row, column, monochromeGlyph(kind));
}

void drawLegend(const Session& session, int top, int columns) {
  // The kinds and the station mark, over the legend's rows.
  const int perRow = (colourKinds + 1 + legendRows - 1) / legendRows;
  const int width = columns / perRow;
  for (int kind = 0; kind < colourKinds; ++kind) {
    const int row = top + kind / perRow;
    const int column = (kind % perRow) * width;
    putGlyph(session, row, column, kind, false, false);
    putGlyph(session, row, column + 1, kind, false, false);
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
  putGlyph(session, row, column + 1, 0, false, true);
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
    for (int c = 0; c < columns; ++c) {
      const MapGlyph& g = view.at(r, c);
      putGlyph(session, headerRows + r, c, g.colourKind, g.land, g.station);
    }
  }
  drawLegend(session, headerRows + mapRows, columns);
  attrset(A_NORMAL);
  refresh();
}

void followWindowSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The terminal may have kept, cut or moved what was drawn: paint it all.
  clearok(curscr, TRUE);
}

}  // namespace

bool showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                     int hour, std::string& whyNot) {
  int endingSignal = 0;
  {
    Session session;
    if (!session.open(whyNot)) return false;
    draw(session, map, description, world, hour);
    bool done = false;
    while (!done) {
      // Asleep until a key or a signal.
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
      bool redraw = false;
      unsigned char noted[16];
      ssize_t n = 0;
      while ((n = ::read(signalPipe[0], noted, sizeof noted)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
          if (noted[i] == SIGWINCH) {
            followWindowSize();
            redraw = true;
          } else if (noted[i] == SIGCONT) {
            clearok(curscr, TRUE);
            redraw = true;
          } else {
            endingSignal = noted[i];
          }
        }
      }
      if (endingSignal != 0) break;
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
      for (int key = getch(); key != ERR; key = getch()) {
        const int before = hour;
        switch (key) {
          case 'q': case 'Q': case 27: done = true; break;
          case KEY_LEFT: case '-': hour = stepHour(hour, HourKey::previous); break;
          case KEY_RIGHT: case '+': case '=': hour = stepHour(hour, HourKey::next); break;
          case KEY_HOME: hour = stepHour(hour, HourKey::first); break;
          case KEY_END: hour = stepHour(hour, HourKey::last); break;
          case KEY_RESIZE: followWindowSize(); redraw = true; break;
          default: break;
        }
        if (done) break;
        if (hour != before) redraw = true;
      }
      if (redraw && !done) draw(session, map, description, world, hour);
    }
  }
  if (endingSignal != 0) {
    // The terminal is back as it was; end as the signal would have.
    std::signal(endingSignal, SIG_DFL);
    std::raise(endingSignal);
  }
  return true;
}

}  // namespace quorvex::map
