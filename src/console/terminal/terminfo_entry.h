// Whether the terminal database has an entry for a terminal type.
#pragma once

#include <string>

namespace quorvex {

// Asked without starting a screen: the library's newterm keeps the record
// it began for a type it then finds no entry for, and never frees it.
bool hasTerminfoEntry(const std::string& terminalType, int outputFd);

// Whether that entry can move the cursor to any place (cup): what a full
// screen needs. False without an entry.
bool canAddressCursor(const std::string& terminalType, int outputFd);

}  // namespace quorvex
