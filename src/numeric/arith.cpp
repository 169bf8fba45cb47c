#include "numeric/arith.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace quorvex {

namespace {

// A stable 16-bit tag of the source file for the report's code location.
std::uint16_t fileTag(const char* path) {
  std::string_view name(path);
  if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::uint16_t tag = 0x5A17;
  for (unsigned char c : name) tag = static_cast<std::uint16_t>(tag * 31u + c);
  return tag;
}

// sin, cos and tan of the x87 lose all meaning beyond this magnitude.
constexpr Extended trigLimit = 2.0e9L;

// The x87's own sine and cosine. The C library's long double versions
// reduce every argument beyond pi/4 with a multi-precision routine that
// costs more than all the rest of a report; the instructions reduce with a
// 66-bit pi, which is accurate to far beyond double precision for the
// arguments of a few turns that the program uses.
#if defined(__x86_64__) || defined(__i386__)
Extended machineSin(Extended x) {
  asm("fsin" : "+t"(x));
  return x;
}
Extended machineCos(Extended x) {
  asm("fcos" : "+t"(x));
  return x;
}
#else
Extended machineSin(Extended x) { return sinl(x); }
Extended machineCos(Extended x) { return cosl(x); }
#endif

// ln(2) * 16384: exp of anything at least this large overflows the extended format.
constexpr Extended expLimit = 11356.523406294143949491931077970765L;

}  // namespace

void raiseFatal(std::string_view message, CodeLocation where) {
  throw FatalError{std::string(message), fileTag(where.file),
                   static_cast<std::uint16_t>(where.line)};
}

Single fromBits(std::uint32_t bits) { return std::bit_cast<Single>(bits); }
std::uint32_t bitsOf(Single value) { return std::bit_cast<std::uint32_t>(value); }

std::int16_t nearest(Extended value, CodeLocation where) {
  if (std::isnan(value)) raiseFatal(message::overflow, where);
  const Extended rounded = std::rint(value);  // the default mode: ties to even
  if (rounded < -32768.0L || rounded > 32767.0L) raiseFatal(message::overflow, where);
  return static_cast<std::int16_t>(rounded);
}

Extended divide(Extended numerator, Extended denominator, CodeLocation where) {
  if (denominator == 0) raiseFatal(message::divisionByZero, where);
  return numerator / denominator;
}

Extended expChecked(Extended x, CodeLocation where) {
  if (x >= expLimit) raiseFatal(message::overflow, where);
  if (x <= -expLimit) return 0.0L;
  return expl(x);
}

Extended power(Extended base, Extended exponent, CodeLocation where) {
  if (base > 0) {
    const Extended exponentOfE = exponent * logl(base);
    if (exponentOfE >= expLimit) raiseFatal(message::overflow, where);
    if (exponentOfE <= -expLimit) return 0.0L;
    return powl(base, exponent);
  }
  if (base == 0) {
    if (exponent == 0) return 1.0L;
    if (exponent > 0) return 0.0L;
    raiseFatal(message::illegalFunctionCall, where);
  }
  if (exponent != truncl(exponent)) raiseFatal(message::illegalFunctionCall, where);
  const Extended magnitude = expChecked(exponent * logl(-base), where);
  return fmodl(exponent, 2.0L) != 0 ? -magnitude : magnitude;
}

Extended sinChecked(Extended x, CodeLocation where) {
  if (!(fabsl(x) <= trigLimit)) raiseFatal(message::illegalFunctionCall, where);
  return machineSin(x);
}

Extended cosChecked(Extended x, CodeLocation where) {
  if (!(fabsl(x) <= trigLimit)) raiseFatal(message::illegalFunctionCall, where);
  return machineCos(x);
}

Extended tanChecked(Extended x, CodeLocation where) {
  if (!(fabsl(x) <= trigLimit)) raiseFatal(message::illegalFunctionCall, where);
  return tanl(x);
}

Extended atanChecked(Extended x) { return atanl(x); }

Extended sqrtChecked(Extended x, CodeLocation where) {
  if (x < 0) raiseFatal(message::illegalFunctionCall, where);
  return sqrtl(x);
}

}  // namespace quorvex
