/*
 * Converts numbers to their shortest round-trip decimal and back through the standard charconv
 * functions, which ignore the locale, and folds text to lower case.
 */
#include "numeric/text.h"

#include <cctype>
#include <charconv>

namespace quorvex {

namespace {

template <typename Number>
std::string shortest(Number value) {
  // Room enough: the longest shortest form of a double takes 24 characters.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace

std::string shortestDecimal(Single value) { return shortest(value); }
std::string shortestDecimal(double value) { return shortest(value); }

double decimalValue(Single value) {
  const std::string text = shortestDecimal(value);
  double decimal = 0;
  std::from_chars(text.data(), text.data() + text.size(), decimal);
  return decimal;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace quorvex
