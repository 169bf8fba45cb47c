// Keys as the terminal library delivers them, turned into the PC's form
// (see console/pc_keys.h).
#pragma once

#include <cstdint>

#include "console/pc_keys.h"

namespace quorvex {

// `keyCode`: the library reported a key code (its KEY_* values) rather than
// a character; otherwise `value` is a Unicode character.
DecodedKey decodeKey(bool keyCode, std::uint32_t value);

}  // namespace quorvex
