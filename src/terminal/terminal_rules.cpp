#include "terminal/terminal_rules.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

#include "io/signals.h"
#include "terminal/curses_api.h"
#include "terminal/tty_modes.h"

namespace quorvex {

namespace {

constexpr std::chrono::milliseconds defaultEscapeDelay{400};

}  // namespace

void chooseCharacterType() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  const std::string name = chosen ? chosen : "C";
  if ((name == "C" || name == "POSIX") && std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

void takeKeysAsCharacters() {
  cbreak();  // Ctrl-C and Ctrl-Z stay signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The keys' sequences are read whole by the program itself (KeyReader),
  // so the library hands over every character as it comes.
  keypad(stdscr, FALSE);
  // No meta(): it would switch the terminal's meta mode on (smm), which
  // the library never switches off again; eight-bit input comes through as
  // the terminal's settings give it.
  nodelay(stdscr, TRUE);
}

std::chrono::milliseconds escapeDelay() {
  return std::getenv("ESCDELAY") ? std::chrono::milliseconds(get_escdelay()) : defaultEscapeDelay;
}

void stopForTheShell(TtyModes& modes, SignalCatcher& signals) {
  // A shell between us and the job's leader may already have taken the
  // terminal back; restoring it from the background must not stop us
  // half way.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction ttou {};
  sigaction(SIGTTOU, &ignore, &ttou);
  modes.leave();
  sigaction(SIGTTOU, &ttou, nullptr);
  signals.stopHere();
  modes.resumeFromStop();
}

}  // namespace quorvex
