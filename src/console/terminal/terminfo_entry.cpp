/*
 * Turns entries of the terminal database into the byte strings that move a terminal's cursor. The
 * entry is process-wide state inside the library: capabilityBytes and cursorAddressBytes read
 * whichever one is current, so a setupterm must have succeeded before either is called. The other
 * two functions load an entry and delete it again themselves.
 */
#include "console/terminal/terminfo_entry.h"

// term.h names every capability as a macro (bell, columns, lines...), so it
// stays in this file alone.
#include <curses.h>
#include <term.h>

namespace quorvex {

bool hasTerminfoEntry(const std::string& terminalType, int outputFd) {
  int found = 0;
  // Given a place for its error code, setupterm returns on failure instead of printing a message
  // and exiting.
  if (setupterm(terminalType.c_str(), outputFd, &found) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace quorvex

namespace quorvex {

namespace {

// tputs takes a bare function with no context argument, so the string being filled is reached
// through this pointer, set only while sent runs.
std::string* collected = nullptr;

int collect(int c) {
  collected->push_back(static_cast<char>(c));
  return c;
}

std::string sent(const char* value) {
  // tigetstr answers null for an absent capability and -1 for one that is not a string; both
  // become an empty string here.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0') return {};
  std::string bytes;
  collected = &bytes;
  tputs(value, 1, collect);
  collected = nullptr;
  return bytes;
}

}  // namespace

std::string capabilityBytes(const char* name) { return sent(tigetstr(name)); }

std::vector<std::string> backToColumnSequences(const std::string& terminalType, int outputFd, int width) {
  int found = 0;
  if (terminalType.empty() || setupterm(terminalType.c_str(), outputFd, &found) != OK) return {};
  std::vector<std::string> sequences;
  const std::string up = capabilityBytes("cuu1");
  const std::string right = capabilityBytes("cuf1");
  const char* rightBy = tigetstr("cuf");
  const bool canGoRight = !right.empty() || (rightBy != nullptr && rightBy != reinterpret_cast<const char*>(-1));
  if (!up.empty() && canGoRight) {
    const std::string start = up + (capabilityBytes("cr").empty() ? std::string("\r") : capabilityBytes("cr"));
    // Element c goes up one line, to its start, then right c columns. With no cuf, c = 3 gives
    // cuu1, the return and three cuf1. Column 0 adds nothing, as terminals commonly take a count
    // of 0 as 1.
    for (int c = 0; c < width; ++c) {
      std::string across;
      if (c > 0 && rightBy != nullptr && rightBy != reinterpret_cast<const char*>(-1)) across = sent(tiparm(rightBy, c));
      if (c > 0 && across.empty()) {
        for (int i = 0; i < c; ++i) across += right;
      }
      sequences.push_back(start + across);
    }
  }
  del_curterm(cur_term);
  return sequences;
}

std::string cursorAddressBytes(int row, int column) {
  const char* address = tigetstr("cup");
  if (address == nullptr || address == reinterpret_cast<const char*>(-1)) return {};
  return sent(tiparm(address, row, column));
}

}  // namespace quorvex
