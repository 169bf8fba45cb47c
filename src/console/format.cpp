#include "console/format.h"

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

ExactDecimal exactDecimal(Single magnitude) {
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
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(value)));
  std::string text(buffer);
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1);
  std::size_t integerCount = point;
  if (roundHalfUp(digits, integerCount + static_cast<std::size_t>(places))) ++integerCount;
  std::string integerDigits = digits.substr(0, integerCount);
  const std::string decimalDigits = digits.substr(integerCount);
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
