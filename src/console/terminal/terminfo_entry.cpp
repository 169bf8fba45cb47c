#include "console/terminal/terminfo_entry.h"

// term.h names every capability as a macro (bell, columns, lines...), so it
// stays in this file alone.
#include <curses.h>
#include <term.h>

namespace quorvex {

bool hasTerminfoEntry(const std::string& terminalType, int outputFd) {
  int found = 0;
  if (setupterm(terminalType.c_str(), outputFd, &found) != OK) return false;
  del_curterm(cur_term);
  return true;
}

bool canAddressCursor(const std::string& terminalType, int outputFd) {
  int found = 0;
  if (setupterm(terminalType.c_str(), outputFd, &found) != OK) return false;
  const char* cursorAddress = tigetstr("cup");
  const bool can = cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can;
}

}  // namespace quorvex
