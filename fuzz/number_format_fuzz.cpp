// Every single through the standard number format and printUsing, checked
// against an independent reading of the printed text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/format.h"

using namespace quorvex;

namespace {

// The exact decimal digits of v after its seventh significant digit are a
// tie (5 followed by zeros): only then may half-up differ from printf.
bool tieAtEighthDigit(double v) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.150e", std::fabs(v));
  std::string digits;
  for (const char* p = buffer; *p && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  return digits[7] == '5' && digits.find_first_not_of('0', 8) == std::string::npos;
}

void checkStandard(Single v) {
  const std::string text = formatNumber(v);
  if (text[0] != (v < 0 ? '-' : ' ')) std::abort();
  const long double read = std::strtold(text.c_str() + 1, nullptr) * (v < 0 ? -1 : 1);
  if (v == 0) {
    if (text != " 0") std::abort();
    return;
  }
  // Seven significant digits, half up; printf's %.6e rounds the same way but
  // for ties, which go to even there.
  char reference[64];
  std::snprintf(reference, sizeof reference, "%.6Le", static_cast<long double>(v));
  const long double expected = std::strtold(reference, nullptr);
  if (read != expected && !tieAtEighthDigit(v)) std::abort();
  if (read == expected) return;
  if (std::fabs(read) <= std::fabs(expected)) std::abort();  // a tie rounds the magnitude up
}

void checkUsing(Single v) {
  const std::string text = formatUsing("    ##.#", v);
  if (text.compare(0, 4, "    ") != 0) std::abort();
  std::string field = text.substr(4);
  const bool overflowed = field[0] == '%';
  if (overflowed) field.erase(0, 1);
  if (!overflowed && field.size() != 4) std::abort();
  const long double read = std::strtold(field.c_str(), nullptr);
  const long double magnitude = std::fabs(static_cast<long double>(v));
  // Far too wide for the field: "%" and the standard format.
  std::string standard = formatNumber(v);
  if (standard[0] == ' ') standard.erase(0, 1);
  const bool farTooWide = magnitude >= (v < 0 ? 99999.95L : 999999.95L);
  if (farTooWide) {
    if (!overflowed || field != standard) std::abort();
    return;
  }
  // Rounded to one decimal: within half a tenth (half up on the exact value).
  const long double error = std::fabs(std::fabs(read) - magnitude);
  if (error > 0.05L + 1e-12L * magnitude) std::abort();
  if (overflowed != (std::fabs(read) >= 99.95L || (v < 0 && std::fabs(read) >= 9.95L))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  Single v;
  std::memcpy(&v, &bits, 4);
  if (!std::isfinite(v)) return 0;
  checkStandard(v);
  checkUsing(v);
  return 0;
}
