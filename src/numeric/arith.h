// The program's arithmetic: what is stored and what is evaluated, and the
// checks that turn an out-of-range result into the run's fatal error.
//
// Every numeric variable of the program is a Single. Every right-hand side
// is evaluated in Extended (the x87 80-bit format) and goes through store()
// when it is assigned, so that no infinity or NaN ever reaches a variable.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace quorvex {

using Single = float;          // what a variable holds
using Extended = long double;  // what an expression is evaluated in

static_assert(sizeof(Single) == 4, "Single must be IEEE binary32");
// Every figure depends on the x87 format's 64-bit significand; a wider or
// narrower long double would change them all without a word. CMake refuses
// such a build at configure time; this is the compiler's own check.
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format (64-bit significand)");

namespace message {
// What the arithmetic ends a run with.
inline constexpr std::string_view overflow = "Overflow";
inline constexpr std::string_view divisionByZero = "Division by zero";
inline constexpr std::string_view illegalFunctionCall = "Illegal function call";
}  // namespace message

// Where a fatal error was raised. Built from the compiler's call-site
// builtins, which both GCC and clang provide, so it needs no library support.
struct CodeLocation {
  const char* file = "";
  unsigned line = 0;
  static constexpr CodeLocation current(const char* file = __builtin_FILE(),
                                        unsigned line = __builtin_LINE()) {
    return CodeLocation{file, line};
  }
};

// A run-time error that ends the program through the fatal error report.
// It carries a code location for the report, taken from the place that
// raised it: a 16-bit tag of the source file and the line number.
struct FatalError {
  std::string message;
  std::uint16_t fileTag = 0;  // which source file raised it
  std::uint16_t line = 0;     // the line there
};

[[noreturn]] void raiseFatal(std::string_view message,
                             CodeLocation where = CodeLocation::current());

// The single whose bit pattern is given; constants are built from their bits.
Single fromBits(std::uint32_t bits);
std::uint32_t bitsOf(Single value);

// floor(x), exactly, without the x87 control-word switch that std::floor
// and a truncating conversion cost (as much as a sine where it is called
// per point): rounding to nearest by the 1.5 * 2^63 shift, then one step
// down where that went up. Beyond 2^62, and for infinities and NaN, it is
// std::floor itself.
inline Extended floorExtended(Extended x) {
  constexpr Extended shift = 0x1.8p63L;
  constexpr Extended limit = 0x1p62L;
  if (!(x > -limit && x < limit)) return __builtin_floorl(x);
  const Extended nearest = (x + shift) - shift;
  return nearest > x ? nearest - 1 : nearest;
}

// Rounds to single precision on assignment; "Overflow" beyond the range
// (a NaN included). Inline, with the fatal path out of line: it is on every
// assignment of the model's loops.
inline Single store(Extended value, CodeLocation where = CodeLocation::current()) {
  const Single rounded = static_cast<Single>(value);
  if (!__builtin_isfinite(rounded)) [[unlikely]] raiseFatal(message::overflow, where);
  return rounded;
}

// nearest(x): to a 16-bit integer, ties to even; "Overflow" outside -32768..32767.
std::int16_t nearest(Extended value,
                     CodeLocation where = CodeLocation::current());

// Division; "Division by zero" for a zero divisor.
Extended divide(Extended numerator, Extended denominator,
                CodeLocation where = CodeLocation::current());

// exp with the limit of the extended format: "Overflow" when x * log2(e) >= 16384,
// 0 for the same magnitude below zero.
Extended expChecked(Extended x, CodeLocation where = CodeLocation::current());

// base raised to exponent, as exp(exponent * ln(base)) for a positive base.
Extended power(Extended base, Extended exponent,
               CodeLocation where = CodeLocation::current());

// sin, cos and tan refuse arguments beyond about 2e9 ("Illegal function call").
Extended sinChecked(Extended x, CodeLocation where = CodeLocation::current());
Extended cosChecked(Extended x, CodeLocation where = CodeLocation::current());
Extended tanChecked(Extended x, CodeLocation where = CodeLocation::current());

// atan of any finite argument, strictly inside -pi/2..pi/2.
Extended atanChecked(Extended x);

// Square root; a negative argument is "Illegal function call".
Extended sqrtChecked(Extended x, CodeLocation where = CodeLocation::current());

// -1, 0 or 1 as the value is negative, zero or positive.
inline Extended sgn(Extended x) { return x < 0 ? -1.0L : (x > 0 ? 1.0L : 0.0L); }

}  // namespace quorvex
