// The console's number formats. Pure functions of the value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/arith.h"

namespace quorvex {

// The standard number format: "-" or a space, then at most seven
// significant digits in fixed or exponent notation. No trailing space.
std::string formatNumber(Single value);

// The integer format: "-" or a space, then the digits. No trailing space.
std::string formatInteger(std::int16_t value);

// A value through a template such as "    ##.#": the text before the field,
// the value rounded into the field ("%" first when it does not fit), the
// text after it.
std::string formatUsing(std::string_view templateText, Single value);

}  // namespace quorvex
