#include "terminal/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <poll.h>
#include <csignal>
#include <unistd.h>

#include "console/line_editor.h"
#include "console/scrollback.h"
#include "io/signals.h"
#include "io/wait_notice.h"
#include "terminal/curses_api.h"
#include "terminal/key_queue.h"
#include "terminal/key_sequences.h"
#include "terminal/painter.h"
#include "terminal/terminal_rules.h"
#include "terminal/terminfo_entry.h"
#include "terminal/tty_modes.h"

namespace quorvex {

namespace {

// A printer that holds the program longer than this is named on the 25th
// row, so that a still screen does not look like a hung program.
constexpr std::chrono::milliseconds printingNoticeDelay{1000};
constexpr const char* printingNotice = "Printing...";

std::terminate_handler previousTerminate = nullptr;
Terminal::State* activeTerminal = nullptr;
void restoreThenTerminate();

}  // namespace

// The parts of the terminal, and what happens between them: signals that
// stop or end the program, resizes that redraw, keys that wait for a size
// the screen fits in.
struct Terminal::State {
  explicit State(const Options& o) : options(o), keys(o.inputFd) {}
  ~State() { shutDown(); }

  Options options;
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  SignalCatcher signals;
  bool expectContinue = false;  // our own stop is being resumed
  TtyModes modes;
  Painter painter;
  KeyQueue keys;
  std::string fatalLine;  // the fatal report's message line, once made
  bool keepScrollback = true;
  Scrollback scrollback;
  Screen* watched = nullptr;  // the screen whose rows the scrollback keeps
  // Without an alternate screen the last frame stays on the normal screen
  // once the terminal is given back; the transcript is then written over
  // it from the top (home, then each row cleared before it is written, then
  // what is left below cleared), so that no row is in the scrollback twice.
  bool alternateScreen = true;
  std::string home, clearRow, clearBelow;
  // Since when the printer has held the program, while it does; whether
  // the notice stands.
  std::optional<std::chrono::steady_clock::time_point> printingSince;
  bool printingNoted = false;

  // What the run leaves on the normal screen once the terminal is the
  // shell's again: the session's transcript, where the terminal's own
  // scrollback keeps it, and the fatal report's line on standard error.
  void afterRestore() {
    if (watched) {
      writeAll(options.outputFd, overTheLastFrame(scrollback.text(*watched)));
      watched->setObserver(nullptr);
      watched = nullptr;
    }
    if (!fatalLine.empty()) {
      writeAll(STDERR_FILENO, "quorvex: " + fatalLine + "\n");
      fatalLine.clear();
    }
  }

  std::string overTheLastFrame(const std::string& transcript) const {
    if (alternateScreen || home.empty() || clearRow.empty() || transcript.empty()) return transcript;
    std::string out = home;
    out.reserve(transcript.size() + transcript.size() / 16);
    for (std::size_t start = 0; start < transcript.size();) {
      const std::size_t end = transcript.find('\n', start);
      const std::size_t next = end == std::string::npos ? transcript.size() : end + 1;
      // Cleared first: a row of 80 columns ends with the cursor still on
      // its last cell.
      out += clearRow;
      out.append(transcript, start, next - start);
      start = next;
    }
    return out + clearBelow;
  }

  // Every byte, unless the terminal has gone (a hang-up).
  static void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  void serviceSignals() {
    if (!signals.active()) return;
    bool resized = false;
    for (const int sig : signals.takeNoted()) {
      switch (sig) {
        case SIGINT: case SIGTERM: case SIGHUP: case SIGQUIT:
          modes.leave();
          afterRestore();
          signals.dieBy(sig);
        case SIGTSTP:
          suspend();
          resized = true;
          break;
        case SIGCONT:
          if (!expectContinue && modes.inProgramMode()) {
            modes.reassert();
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
    expectContinue = false;
    if (resized && modes.inProgramMode()) painter.applySize(options.handleSignals, options.outputFd);
  }

  void suspend() {
    expectContinue = true;
    stopForTheShell(modes, signals);
  }

  // Run by the printer's waits: the notice once the printer has held the
  // program long enough; until then, how long there is to go.
  int waitNotice() {
    if (!printingSince || printingNoted) return -1;
    const auto due = *printingSince + printingNoticeDelay - std::chrono::steady_clock::now();
    if (due.count() > 0) return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count());
    printingNoted = true;
    painter.setNote(printingNotice, modes.inProgramMode());
    return -1;
  }

  void printed() {
    printingSince.reset();
    if (!printingNoted) return;
    printingNoted = false;
    painter.setNote("", modes.inProgramMode());
  }

  void shutDown() {
    modes.leave();
    signals.release();
    setSignalServer(nullptr);
    setWaitNotice(nullptr);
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

  void present(const Screen& s) {
    serviceSignals();
    if (modes.inProgramMode()) painter.present(s);
  }

  void fetchKeys() {
    if (modes.inProgramMode()) keys.fetch();
  }

  // Keys wait while the notice stands: the operator cannot see what they do.
  bool keyReady() const { return !painter.small() && !keys.empty(); }
  // The input has ended and no queued key can be taken any more.
  bool exhausted() const { return keys.inputEnded() && !keyReady(); }
  void waitForInput(int timeoutMs = -1) {
    if (keys.inputEnded()) return;
    keys.waitForInput(signals.fd(), timeoutMs);
    if (keys.inputEnded()) fetchKeys();
  }

  std::optional<std::string> nextKey() {
    for (;;) {
      serviceSignals();
      fetchKeys();
      if (keyReady()) return keys.take();
      if (exhausted()) return std::nullopt;
      waitForInput();
    }
  }
};

namespace {

void restoreThenTerminate() {
  if (activeTerminal) activeTerminal->modes.leave();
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
  auto state = std::make_unique<State>(options);
  State& s = *state;
  s.keepScrollback = options.keepScrollback;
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
    s.modes.saveShell(options.inputFd);
    // Before the library starts, so that it leaves these signals to us.
    if (s.signals.catchSignals()) {
      setSignalServer([&s] { s.serviceSignals(); });
    }
  }
  // The window's real size, even where LINES and COLUMNS are set and stale;
  // only a drawing into a file takes its size from them.
  use_tioctl(isatty(options.outputFd) ? TRUE : FALSE);
  const std::string& type = options.terminalType;
  if (type.empty()) return refuse("TERM is not set");
  const std::string unknownType = "unknown terminal type \"" + type + "\" (TERM)";
  if (!hasTerminfoEntry(type, options.outputFd)) return refuse(unknownType);
  s.screen = newterm(type.c_str(), s.out, s.in);
  if (!s.screen) return refuse(unknownType);
  set_term(s.screen);
  s.modes.taken();
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    return refuse("terminal type \"" + type + "\" cannot move the cursor");
  }
  s.alternateScreen = !capabilityBytes("smcup").empty();
  s.home = capabilityBytes("home");
  if (s.home.empty()) s.home = cursorAddressBytes(0, 0);
  s.clearRow = capabilityBytes("el");
  s.clearBelow = capabilityBytes("ed");

  takeKeysAsCharacters();
  // Every update runs to its end, so the screen is whole whenever the
  // program waits, even with keys already typed ahead.
  typeahead(-1);
  idlok(stdscr, TRUE);  // lets a scroll of the text window go out as a scroll
  scrollok(stdscr, FALSE);
  s.keys.setUp(listedKeySequences(), escapeDelay());
  s.painter.setUp();
  setWaitNotice([&s] { return s.waitNotice(); });
  activeTerminal = &s;
  previousTerminate = std::set_terminate(restoreThenTerminate);
  s.painter.applySize(options.handleSignals, options.outputFd);
  return std::unique_ptr<Terminal>(new Terminal(std::move(state)));
}

void Terminal::present(const Screen& screen) { state_->present(screen); }

void Terminal::bell() {
  state_->serviceSignals();
  if (state_->modes.inProgramMode()) beep();
}

void Terminal::pause(std::chrono::milliseconds duration) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::min(duration, longestPause);
  for (;;) {
    state_->serviceSignals();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    if (state_->signals.active()) {
      pollfd signals{state_->signals.fd(), POLLIN, 0};
      ::poll(&signals, 1, static_cast<int>(left.count()));
    } else {
      ::usleep(static_cast<useconds_t>(left.count()) * 1000);
    }
  }
}

void Terminal::finish(const Screen& screen) {
  // Without an alternate screen the frame drawn last stays (or the
  // transcript goes over it): a final clear would only push it into the
  // terminal's scrollback.
  if (state_->alternateScreen) state_->present(screen);
  state_->modes.leave();
  state_->signals.release();
  state_->afterRestore();
}

void Terminal::fatalReport(std::string_view line) { state_->fatalLine = line; }

void Terminal::printing(const Screen& screen) {
  state_->present(screen);
  state_->printingSince = std::chrono::steady_clock::now();
}

void Terminal::printed() { state_->printed(); }

void Terminal::watch(Screen& screen) {
  if (!state_->keepScrollback) return;
  screen.setObserver(&state_->scrollback);
  state_->watched = &screen;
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
  if (s.keyReady()) return s.keys.take();
  s.waitForInput(0);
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
