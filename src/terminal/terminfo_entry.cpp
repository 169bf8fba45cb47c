/*
 * Asks the terminal database about terminal types and capabilities. The lookups given a type load
 * its entry with setupterm, which makes it the current one, and free it with del_curterm once they
 * have their answer. capabilityBytes and cursorAddressBytes load nothing: they read the entry that
 * is current, so one must be loaded before they are called.
 */
#include "terminal/terminfo_entry.h"

// term.h names every capability as a macro (bell, columns, lines...), so it
// stays in this file alone.
#include <curses.h>
#include <term.h>

namespace quorvex {

namespace {

// tigetstr has two failure values: null for a capability the entry lacks, and -1 cast to a pointer
// for a name that is no string capability.
bool present(const char* value) { return value != nullptr && value != reinterpret_cast<const char*>(-1); }

// tputs passes its callback a character and nothing else, so the target string has to be reachable
// from here; it is set just for the length of that call.
std::string* collected = nullptr;

int collect(int c) {
  collected->push_back(static_cast<char>(c));
  return c;
}

// A capability's string as the bytes to send, its padding dealt with.
std::string sent(const char* value) {
  if (!present(value) || *value == '\0') return {};
  std::string bytes;
  collected = &bytes;
  tputs(value, 1, collect);
  collected = nullptr;
  return bytes;
}

}  // namespace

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

std::string capabilityBytes(const char* name) { return sent(tigetstr(name)); }

std::string cursorAddressBytes(int row, int column) {
  const char* address = tigetstr("cup");
  return present(address) ? sent(tiparm(address, row, column)) : std::string();
}

std::vector<std::string> backToColumnSequences(const std::string& terminalType, int outputFd, int width) {
  int found = 0;
  if (terminalType.empty() || setupterm(terminalType.c_str(), outputFd, &found) != OK) return {};
  std::vector<std::string> sequences;
  const std::string up = capabilityBytes("cuu1");
  const std::string carriageReturn = capabilityBytes("cr");
  const std::string right = capabilityBytes("cuf1");
  const char* rightBy = tigetstr("cuf");
  if (!up.empty() && (!right.empty() || present(rightBy))) {
    const std::string toRowStart = up + (carriageReturn.empty() ? std::string("\r") : carriageReturn);
    for (int c = 0; c < width; ++c) {
      std::string across;
      // Column 0 is reached by the carriage return alone. For c = 3 this is one parameterised
      // move, or three single steps right where the entry has no such move.
      if (c > 0 && present(rightBy)) across = sent(tiparm(rightBy, c));
      if (across.empty()) {
        for (int i = 0; i < c; ++i) across += right;
      }
      sequences.push_back(toRowStart + across);
    }
  }
  del_curterm(cur_term);
  return sequences;
}

}  // namespace quorvex
