/*
 * Checks number-to-text conversion by comparing the exact digits and by reading them back, for
 * singles and doubles, and checks the folding of letters to lower case.
 */
#include "numeric/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace quorvex {
namespace {

TEST(ShortestDecimal, ReadsBackAsTheSameNumberInTheFewestDigits) {
  struct Row {
    Single value;
    const char* text;
  };
  const Row rows[] = {
      {42.36f, "42.36"}, {15, "15"},       {-89.75f, "-89.75"}, {0.1f, "0.1"},
      {-0.0f, "-0"},     {1e30f, "1e+30"}, {3e-39f, "3e-39"},    // a subnormal single
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shortestDecimal(row.value), row.text);
    // This comparison takes -0 and 0 as equal, so only the text comparison above guards the sign.
    EXPECT_EQ(std::strtof(row.text, nullptr), row.value);
  }
  // A double keeps its own digits: 0.1f as a double is not 0.1.
  EXPECT_EQ(shortestDecimal(double{0.1f}), "0.10000000149011612");
  EXPECT_EQ(shortestDecimal(-179.5), "-179.5");
}

TEST(ShortestDecimal, DecimalValueIsTheDoubleOfTheShortText) {
  EXPECT_EQ(decimalValue(42.36f), 42.36);
  // Widening 42.36f keeps the single's rounding error, which decimalValue must not carry over.
  EXPECT_NE(decimalValue(42.36f), double{42.36f});
  EXPECT_EQ(decimalValue(100), 100.0);
  EXPECT_TRUE(std::signbit(decimalValue(-0.0f)));
}

TEST(LowerCase, FoldsLettersAndKeepsTheRest) {
  EXPECT_EQ(lowerCase("Buenos Aires, PERU 42.pdf"), "buenos aires, peru 42.pdf");
  EXPECT_EQ(lowerCase(""), "");
}

}  // namespace
}  // namespace quorvex
