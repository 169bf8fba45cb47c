// Numbers and words as text, written one way wherever the program writes
// them: the shortest decimal of a number, and a word in lower case.
#pragma once

#include <string>
#include <string_view>

#include "numeric/arith.h"

namespace quorvex {

// The shortest decimal that reads back as the same number: 42.36f is
// "42.36" (not 42.36000061035156), 15 is "15", a negative zero "-0".
std::string shortestDecimal(Single value);
std::string shortestDecimal(double value);

// The double nearest to the single's shortest decimal: 42.36f gives 42.36.
double decimalValue(Single value);

// The text with each letter in lower case, byte by byte as the C library
// folds them.
std::string lowerCase(std::string_view text);

}  // namespace quorvex
