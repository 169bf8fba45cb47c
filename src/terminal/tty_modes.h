// The terminal's modes: the shell's, saved when the program takes the
// terminal and given back whenever it lets go, and the program's own,
// which the library sets up and takes back on its next update.
#pragma once

#include <termios.h>

namespace quorvex {

class TtyModes {
 public:
  // Before the library starts: the settings to give back at the end.
  void saveShell(int fd);
  // The library has set the program's modes.
  void taken() { inProgramMode_ = true; }
  bool inProgramMode() const { return inProgramMode_; }

  // Gives the terminal back as the shell had it.
  void leave();
  // Back from our own stop: the shell's settings may have been changed
  // meanwhile, and those are the ones to give back at the end. The next
  // update takes the terminal again.
  void resumeFromStop();
  // Stopped and continued from outside (SIGSTOP): the shell may have reset
  // the terminal, so the program's modes are set again.
  void reassert();

 private:
  int fd_ = -1;
  termios shell_{};
  bool haveShell_ = false;
  bool inProgramMode_ = false;
};

}  // namespace quorvex
