/*
 * Switches the terminal between the shell's saved settings and the library's, with inProgramMode_
 * making a second leave() do nothing.
 */
#include "terminal/tty_modes.h"

#include "terminal/curses_api.h"

namespace quorvex {

void TtyModes::saveShell(int fd) {
  fd_ = fd;
  haveShell_ = tcgetattr(fd, &shell_) == 0;
}

void TtyModes::leave() {
  if (!inProgramMode_) return;
  endwin();
  if (haveShell_) tcsetattr(fd_, TCSADRAIN, &shell_);
  inProgramMode_ = false;
}

void TtyModes::resumeFromStop() {
  if (haveShell_) tcgetattr(fd_, &shell_);
  // The library's own copy of the shell modes is renewed too, since endwin restores from that one.
  def_shell_mode();
  inProgramMode_ = true;
}

void TtyModes::reassert() {
  if (inProgramMode_) reset_prog_mode();
}

}  // namespace quorvex
