#include "console/format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorvex {

namespace {

// The exact decimal expansion of a single's magnitude: significant digits
// (no leading zeros) and the power of ten of the first one. Every single
// is a finite binary fraction, so its decimal expansion ends; 150 places
// after the first digit hold all of it.
struct ExactDecimal {
  std::string digits;
  int firstExponent = 0;
};

// The slow, always exact way: every digit of the expansion.
ExactDecimal exactDecimalByPrintf(Single magnitude) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.150e", static_cast<double>(magnitude));
  ExactDecimal d;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.firstExponent = std::atoi(p + 1);
  return d;
}

// 10^0 .. 10^17, each exact in the extended format.
constexpr auto powersOfTen = [] {
  std::array<Extended, 18> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// Seven significant digits of a magnitude and the digit string rounded
// half up at the eighth, exactly. The product of the single's 24-bit
// significand and 10^k (k <= 16, 5^16 < 2^38) fits the 64 bits of the
// extended format, so the scaled value and its fraction are exact.
// Magnitudes below 1e-10 or from 1e7 up, rare in the program, take the
// slow way.
ExactDecimal exactDecimal(Single magnitude) {
  ExactDecimal d;
  if (magnitude < 1e-10f || magnitude >= 1e7f) return exactDecimalByPrintf(magnitude);
  int k = 6 - static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  Extended scaled = 0;
  for (;;) {
    scaled = static_cast<Extended>(magnitude) * powersOfTen[k];
    if (scaled >= 1e7L && k > 0) --k;
    else if (scaled < 1e6L) ++k;
    else break;
  }
  const Extended whole = floorl(scaled);
  const Extended fraction = scaled - whole;
  auto digits = static_cast<unsigned long long>(whole);
  d.digits.assign(7, '0');
  for (int i = 6; i >= 0; --i, digits /= 10) d.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits % 10);
  // One more digit that carries the rounding: 5 for a fraction of a half
  // or more, 0 below.
  d.digits.push_back(fraction >= 0.5L ? '5' : '0');
  d.firstExponent = 6 - k;
  return d;
}

// Rounds a digit string half up at position `keep` (digits before it are
// kept). Returns true when the carry ran out of the first digit.
bool roundHalfUp(std::string& digits, std::size_t keep) {
  const bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep, '0');
  if (!up) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

std::string formatNumber(Single value) {
  std::string out(value < 0 ? "-" : " ");
  if (value == 0) return out + "0";

  ExactDecimal d = exactDecimal(std::fabs(value));
  int first = d.firstExponent;
  if (roundHalfUp(d.digits, 7)) {
    ++first;
    d.digits.resize(7);
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int n = static_cast<int>(d.digits.size());
  const int e = first - (n - 1);  // value = digits * 10^e

  if (e >= -7 && n + e <= 7) {
    if (e >= 0) {
      out += d.digits;
      out.append(static_cast<std::size_t>(e), '0');
    } else if (e > -n) {
      out += d.digits.substr(0, static_cast<std::size_t>(n + e));
      out += '.';
      out += d.digits.substr(static_cast<std::size_t>(n + e));
    } else {
      out += '.';
      out.append(static_cast<std::size_t>(-(n + e)), '0');
      out += d.digits;
    }
    return out;
  }

  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  const int exponent = e + n - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

std::string formatInteger(std::int16_t value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(std::abs(v));
}

std::string formatUsing(std::string_view templateText, Single value) {
  // Locate the numeric field: a run of '#', optionally '.' and more '#'.
  std::size_t start = templateText.find('#');
  if (start == std::string_view::npos) return std::string(templateText) + formatNumber(value);
  std::size_t end = start;
  while (end < templateText.size() && templateText[end] == '#') ++end;
  const int integerPositions = static_cast<int>(end - start);
  int decimals = -1;  // no point in the field
  if (end < templateText.size() && templateText[end] == '.') {
    ++end;
    decimals = 0;
    while (end < templateText.size() && templateText[end] == '#') {
      ++end;
      ++decimals;
    }
  }
  std::string out(templateText.substr(0, start));
  const std::string_view after = templateText.substr(end);
  const int places = decimals < 0 ? 0 : decimals;
  const bool negative = value < 0;

  // Integer and decimal digits of the exact value, rounded half up.
  std::string integerDigits;
  std::string decimalDigits;
  const Single magnitude = std::fabs(value);
  if (magnitude < 1e7f && places <= 10) {
    // |value| * 10^places is exact in the extended format (24 + 34 bits).
    const Extended scaled = static_cast<Extended>(magnitude) * powersOfTen[static_cast<std::size_t>(places)];
    Extended whole = floorl(scaled);
    if (scaled - whole >= 0.5L) whole += 1;
    auto rounded = static_cast<unsigned long long>(whole);
    std::string digits;
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + rounded % 10));
      rounded /= 10;
    } while (rounded > 0);
    if (digits.size() < static_cast<std::size_t>(places) + 1)
      digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    integerDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
    decimalDigits = digits.substr(digits.size() - static_cast<std::size_t>(places));
  } else {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%.160f", static_cast<double>(magnitude));
    std::string text(buffer);
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    std::size_t integerCount = point;
    if (roundHalfUp(digits, integerCount + static_cast<std::size_t>(places))) ++integerCount;
    integerDigits = digits.substr(0, integerCount);
    decimalDigits = digits.substr(integerCount);
  }
  const std::size_t nonZero = integerDigits.find_first_not_of('0');
  integerDigits = nonZero == std::string::npos ? "" : integerDigits.substr(nonZero);

  const int width = static_cast<int>(integerDigits.size()) + (negative ? 1 : 0);
  const int excess = width - integerPositions;
  if (excess > 4) {
    // Far too wide for the field: "%" and the value in the standard format.
    std::string standard = formatNumber(value);
    if (standard[0] == ' ') standard.erase(0, 1);
    return out + "%" + standard + std::string(after);
  }
  int positions = integerPositions;
  if (excess > 0) {
    out += '%';
    positions = width;
  }
  std::string field;
  if (negative) field += '-';
  field += integerDigits;
  if (integerDigits.empty() && static_cast<int>(field.size()) < positions) field += '0';
  out.append(static_cast<std::size_t>(positions - static_cast<int>(field.size())), ' ');
  out += field;
  if (decimals >= 0) {
    out += '.';
    out += decimalDigits;
  }
  return out + std::string(after);
}

}  // namespace quorvex
