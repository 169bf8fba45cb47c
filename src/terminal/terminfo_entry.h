// The terminal database: whether it has an entry for a terminal type, and
// the bytes of a capability of the terminal being driven.
#pragma once

#include <string>
#include <vector>

namespace quorvex {

// Asked without starting a screen: the library's newterm keeps the record
// it began for a type it then finds no entry for, and never frees it.
bool hasTerminfoEntry(const std::string& terminalType, int outputFd);

// Whether that entry can move the cursor to any place (cup): what a full
// screen needs. False without an entry.
bool canAddressCursor(const std::string& terminalType, int outputFd);

// A string capability of the terminal the library drives, as bytes to send
// (padding dealt with); empty when its type has none.
std::string capabilityBytes(const char* name);
// The cursor address capability for a row and column counted from 0.
std::string cursorAddressBytes(int row, int column);

// For a terminal type, without starting a screen: what moves the cursor to
// column c (from 0) of the row above, by c below `width`. Empty when the
// database has no entry for the type or the type cannot move up.
std::vector<std::string> backToColumnSequences(const std::string& terminalType, int outputFd, int width);

}  // namespace quorvex
