#include "console/terminal/terminal.h"

// Function-like macros of the library (clear, erase, move...) would clash
// with ordinary member names; it offers the same as functions.
#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <iterator>
#include <langinfo.h>
#include <poll.h>
#include <csignal>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/cp437.h"
#include "console/terminal/cell_look.h"
#include "console/terminal/keys.h"
#include "console/terminal/line_editor.h"

namespace quorvex {

namespace {

// How long a lone Esc waits for the rest of a function key's sequence: long
// enough for a slow line, short enough not to be felt when erasing a line.
constexpr int escapeDelayMs = 100;

// The signal handlers only note the signal in this pipe; the terminal acts
// on it at its next draw or wait, where the library may be called safely.
int signalPipe[2] = {-1, -1};
constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
// Those ignored when the program starts (nohup, a background job) stay ignored.
bool ignoreStays(int sig) { return sig != SIGCONT && sig != SIGWINCH; }

void noteSignal(int sig) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

bool openSignalPipe() {
  return signalPipe[0] >= 0 || ::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

// The glyphs need a UTF-8 character type. A process with no locale set at
// all (the C locale) is taken to sit on a UTF-8 terminal, as nearly all
// terminals are; a locale that names another character set is obeyed, and
// what it cannot show is drawn as "?". Only the character type changes:
// number formats are the program's own.
void chooseCharacterType() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  const std::string name = chosen ? chosen : "C";
  if ((name == "C" || name == "POSIX") && std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

std::terminate_handler previousTerminate = nullptr;
Terminal::State* activeTerminal = nullptr;
void restoreThenTerminate();

}  // namespace

struct Terminal::State {
  Options options;
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  bool active = false;  // the terminal is in the program's mode

  termios shellModes{};
  bool haveShellModes = false;
  std::array<struct sigaction, std::size(caughtSignals)> previous{};
  std::array<bool, std::size(caughtSignals)> caught{};
  bool signalsCaught = false;
  bool expectContinue = false;  // our own stop is being resumed

  ColorDepth depth = ColorDepth::monochrome;
  struct Style {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    bool known = false;
  };
  std::array<Style, 32 * 16> styles{};  // by foreground 0..31 and background 0..15
  std::array<short, 16 * 8> pairs{};    // by terminal colours; 0: none made yet
  short nextPair = 1;
  std::array<wchar_t, 256> glyphs{};

  std::array<Row, screenRows> frame{};  // the screen as last presented
  int cursorRow = 1;
  int cursorColumn = 1;
  bool small = false;  // the notice stands instead of the screen

  std::deque<std::string> keys;  // typed, in PC form, not yet taken
  bool inputEnded = false;       // no more keys will come than those queued

  ~State() { shutDown(); }

  // ---- signals --------------------------------------------------------

  void catchSignals() {
    if (!openSignalPipe()) return;
    unsigned char stale[32];
    while (::read(signalPipe[0], stale, sizeof stale) > 0) {
    }
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i) {
      const int sig = caughtSignals[i];
      sigaction(sig, nullptr, &previous[i]);
      if (ignoreStays(sig) && previous[i].sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = noteSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      sigaction(sig, &action, nullptr);
      caught[i] = true;
    }
    signalsCaught = true;
  }

  void releaseSignals() {
    for (std::size_t i = 0; i < std::size(caughtSignals); ++i) {
      if (caught[i]) sigaction(caughtSignals[i], &previous[i], nullptr);
      caught[i] = false;
    }
    signalsCaught = false;
  }

  void serviceSignals() {
    if (!signalsCaught) return;
    bool resized = false;
    unsigned char noted[32];
    ssize_t n;
    while ((n = ::read(signalPipe[0], noted, sizeof noted)) > 0) {
      for (ssize_t i = 0; i < n; ++i) {
        switch (noted[i]) {
          case SIGINT: case SIGTERM: case SIGHUP: case SIGQUIT:
            die(noted[i]);
          case SIGTSTP:
            suspend();
            resized = true;
            break;
          case SIGCONT:
            // Stopped and continued from outside (SIGSTOP): the shell may
            // have reset the terminal meanwhile.
            if (!expectContinue && active) {
              reset_prog_mode();
              resized = true;
            }
            expectContinue = false;
            break;
          case SIGWINCH:
            resized = true;
            break;
          default:
            break;
        }
      }
    }
    expectContinue = false;
    if (resized && active) applySize();
  }

  [[noreturn]] void die(int sig) {
    leave();
    releaseSignals();
    ::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
  }

  void suspend() {
    // A shell between us and the job's leader may already have taken the
    // terminal back; restoring it from the background must not stop us
    // half way.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction ttou {};
    sigaction(SIGTTOU, &ignore, &ttou);
    leave();
    sigaction(SIGTTOU, &ttou, nullptr);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    expectContinue = true;
    raise(SIGTSTP);  // stopped here until continued (fg)
    sigaction(SIGTSTP, &ours, nullptr);
    // The shell's settings may have been changed while we were stopped;
    // those are the ones to give back at the end.
    if (haveShellModes) tcgetattr(options.inputFd, &shellModes);
    def_shell_mode();
    active = true;  // the next refresh takes the terminal back
  }

  // ---- the terminal's modes -------------------------------------------

  void leave() {
    if (!active) return;
    endwin();
    if (haveShellModes) tcsetattr(options.inputFd, TCSADRAIN, &shellModes);
    active = false;
  }

  void shutDown() {
    leave();
    releaseSignals();
    if (screen) delscreen(screen);
    screen = nullptr;
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    in = out = nullptr;
    if (activeTerminal == this) {
      activeTerminal = nullptr;
      std::set_terminate(previousTerminate);
    }
  }

  // ---- drawing --------------------------------------------------------

  short pairFor(int foreground, int background) {
    // Pair 0 is the library's normal look, which it returns to after each
    // update: made light grey on black, the colours of most of the text,
    // it saves a colour change around every echoed key.
    if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
    short& pair = pairs[static_cast<std::size_t>(foreground * 8 + background)];
    if (pair == 0 && nextPair < COLOR_PAIRS &&
        init_pair(nextPair, static_cast<short>(foreground), static_cast<short>(background)) == OK) {
      pair = nextPair++;
    }
    return pair;
  }

  const Style& styleOf(const Cell& cell) {
    const int foreground = cell.foreground & 31;
    const int background = cell.background & 15;
    Style& style = styles[static_cast<std::size_t>(foreground * 16 + background)];
    if (!style.known) {
      const CellLook look = cellLook(static_cast<std::uint8_t>(foreground),
                                     static_cast<std::uint8_t>(background), depth);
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

  void paintRow(int index) {
    std::array<cchar_t, screenColumns> cells{};
    const Row& row = frame[static_cast<std::size_t>(index)];
    for (int c = 0; c < screenColumns; ++c) {
      const Cell& cell = row[static_cast<std::size_t>(c)];
      const Style& style = styleOf(cell);
      const wchar_t text[2] = {glyphs[cell.character], L'\0'};
      setcchar(&cells[static_cast<std::size_t>(c)], text, style.attrs, style.pair, nullptr);
    }
    // Does not move the cursor, so the bottom right cell is no special case.
    mvwadd_wchnstr(stdscr, index, 0, cells.data(), screenColumns);
  }

  void placeCursor() { wmove(stdscr, cursorRow - 1, cursorColumn - 1); }

  void drawNotice() {
    const std::string lines[] = {
        "QUORVEX needs a terminal of",
        "at least " + std::to_string(screenColumns) + " columns and " + std::to_string(screenRows) +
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

  // Everything afresh, in one update: after a resize or a resume.
  void redrawAll() {
    werase(stdscr);
    if (small) {
      drawNotice();
      curs_set(0);
    } else {
      for (int r = 0; r < screenRows; ++r) paintRow(r);
      placeCursor();
      curs_set(1);
    }
    clearok(curscr, TRUE);
    wrefresh(stdscr);
  }

  void applySize() {
    winsize size{};
    if (options.handleSignals && ioctl(options.outputFd, TIOCGWINSZ, &size) == 0 &&
        size.ws_row > 0 && size.ws_col > 0 && (size.ws_row != LINES || size.ws_col != COLS)) {
      resize_term(size.ws_row, size.ws_col);
    }
    small = LINES < screenRows || COLS < screenColumns;
    redrawAll();
  }

  void present(const Screen& screen) {
    serviceSignals();
    if (!active) return;
    std::array<bool, screenRows> changed{};
    for (int r = 0; r < screenRows; ++r) {
      const Row& now = screen.rowCells(r + 1);
      if (frame[static_cast<std::size_t>(r)] != now) {
        frame[static_cast<std::size_t>(r)] = now;
        changed[static_cast<std::size_t>(r)] = true;
      }
    }
    cursorRow = screen.row();
    cursorColumn = std::min(screen.column(), screenColumns);  // the pending wrap shows on column 80
    if (small) return;  // drawn when the terminal is big enough again
    for (int r = 0; r < screenRows; ++r) {
      if (changed[static_cast<std::size_t>(r)]) paintRow(r);
    }
    placeCursor();
    // The library sends only the cells that differ from what the terminal shows.
    wrefresh(stdscr);
  }

  // ---- keys -----------------------------------------------------------

  // Takes every key the library has, without waiting.
  void fetchKeys() {
    if (!active) return;
    wint_t value = 0;
    int status;
    while ((status = wget_wch(stdscr, &value)) != ERR) {
      const DecodedKey key = decodeKey(status == KEY_CODE_YES, static_cast<std::uint32_t>(value));
      if (key.kind == DecodedKey::Kind::key) {
        keys.push_back(key.code);
      } else if (key.kind == DecodedKey::Kind::refused) {
        beep();
      }
    }
  }

  bool keyReady() const { return !small && !keys.empty(); }

  // Sleeps until input or a signal arrives.
  void waitForInput(int timeoutMs = -1) {
    pollfd fds[2] = {{options.inputFd, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    const nfds_t count = signalsCaught ? 2 : 1;
    if (::poll(fds, count, timeoutMs) <= 0) return;  // a signal or the timeout: the caller looks again
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      fetchKeys();
      inputEnded = true;
    }
  }

  // The input has ended and no queued key can be taken any more.
  bool exhausted() const { return inputEnded && !keyReady(); }

  std::optional<std::string> nextKey() {
    for (;;) {
      serviceSignals();
      fetchKeys();
      if (keyReady()) {
        std::string key = std::move(keys.front());
        keys.pop_front();
        return key;
      }
      if (exhausted()) return std::nullopt;
      waitForInput();
    }
  }
};

namespace {

void restoreThenTerminate() {
  if (activeTerminal) activeTerminal->leave();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

Terminal::Terminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

Terminal::~Terminal() = default;

std::unique_ptr<Terminal> Terminal::open(const Options& options, std::string* whyNot) {
  auto refuse = [&](std::string reason) -> std::unique_ptr<Terminal> {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
  };
  chooseCharacterType();
  auto state = std::make_unique<State>();
  State& s = *state;
  s.options = options;
  const int inFd = ::dup(options.inputFd);
  const int outFd = ::dup(options.outputFd);
  s.in = inFd >= 0 ? ::fdopen(inFd, "r") : nullptr;
  s.out = outFd >= 0 ? ::fdopen(outFd, "w") : nullptr;
  if (!s.in || !s.out) {
    if (!s.in && inFd >= 0) ::close(inFd);
    if (!s.out && outFd >= 0) ::close(outFd);
    return refuse(std::string("cannot use the terminal: ") + std::strerror(errno));
  }
  if (options.handleSignals) {
    s.haveShellModes = tcgetattr(options.inputFd, &s.shellModes) == 0;
    // Before the library starts, so that it leaves these signals to us.
    s.catchSignals();
  }
  // The window's real size, even where LINES and COLUMNS are set and stale;
  // only a drawing into a file takes its size from them.
  use_tioctl(isatty(options.outputFd) ? TRUE : FALSE);
  const std::string type = options.terminalType.empty()
                               ? std::string(std::getenv("TERM") ? std::getenv("TERM") : "")
                               : options.terminalType;
  s.screen = newterm(type.empty() ? nullptr : type.c_str(), s.out, s.in);
  if (!s.screen) return refuse("unknown terminal type \"" + type + "\"");
  set_term(s.screen);
  s.active = true;
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    return refuse("terminal type \"" + type + "\" cannot move the cursor");
  }

  cbreak();  // Ctrl-C and Ctrl-Z stay signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Every update runs to its end, so the screen is whole whenever the
  // program waits, even with keys already typed ahead.
  typeahead(-1);
  idlok(stdscr, TRUE);  // lets a scroll of the text window go out as a scroll
  scrollok(stdscr, FALSE);
  set_escdelay(escapeDelayMs);
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    s.depth = COLORS >= 16 ? ColorDepth::sixteen
              : COLORS >= 8 ? ColorDepth::eight
                            : ColorDepth::monochrome;
  }
  for (int b = 0; b < 256; ++b) {
    const auto glyph = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(b)));
    s.glyphs[static_cast<std::size_t>(b)] = ::wcwidth(glyph) == 1 ? glyph : L'?';
  }
  activeTerminal = &s;
  previousTerminate = std::set_terminate(restoreThenTerminate);
  s.applySize();
  return std::unique_ptr<Terminal>(new Terminal(std::move(state)));
}

void Terminal::present(const Screen& screen) { state_->present(screen); }

void Terminal::bell() {
  state_->serviceSignals();
  if (state_->active) beep();
}

void Terminal::pause(std::chrono::milliseconds duration) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::min(duration, longestPause);
  for (;;) {
    state_->serviceSignals();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    if (state_->signalsCaught) {
      pollfd signals{signalPipe[0], POLLIN, 0};
      ::poll(&signals, 1, static_cast<int>(left.count()));
    } else {
      ::usleep(static_cast<useconds_t>(left.count()) * 1000);
    }
  }
}

void Terminal::finish(const Screen& screen) {
  state_->present(screen);
  state_->leave();
  state_->releaseSignals();
}

std::optional<std::string> Terminal::readLine(Screen& screen) {
  LineEditor editor(screen);
  for (;;) {
    state_->present(screen);
    std::optional<std::string> key = state_->nextKey();
    if (!key) return std::nullopt;
    switch (editor.press(*key)) {
      case LineEditor::Outcome::refused:
        bell();
        break;
      case LineEditor::Outcome::done:
        return editor.line();
      case LineEditor::Outcome::editing:
        break;
    }
  }
}

std::optional<std::string> Terminal::pollKey() {
  State& s = *state_;
  s.serviceSignals();
  s.fetchKeys();
  if (s.keyReady()) {
    std::string key = std::move(s.keys.front());
    s.keys.pop_front();
    return key;
  }
  if (!s.inputEnded) s.waitForInput(0);
  if (s.exhausted()) return std::nullopt;
  return std::string();
}

void Terminal::waitForKey() {
  State& s = *state_;
  for (;;) {
    s.serviceSignals();
    s.fetchKeys();
    if (s.keyReady() || s.exhausted()) return;
    s.waitForInput();
  }
}

void Terminal::discardTypedKeys() {
  state_->fetchKeys();
  state_->keys.clear();
}

}  // namespace quorvex
