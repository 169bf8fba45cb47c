// The key sequences the terminal's description (terminfo) lists.
#pragma once

#include "console/key_reader.h"

namespace quorvex {

// Each listed key sequence with its PC key. Call once the library has
// loaded the terminal's description.
KeyReader::Table listedKeySequences();

}  // namespace quorvex
