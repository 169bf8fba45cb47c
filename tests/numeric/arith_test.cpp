/*
 * Drives the checked arithmetic to its limits from both sides. Results that fit are compared
 * exactly, while calls beyond a limit must throw a FatalError whose message is compared as well.
 * The failing calls are captureless lambdas in one table, so a new limit needs only a new row.
 */
#include "numeric/arith.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace quorvex {
namespace {

TEST(CheckedStore, RoundsToSingleAndRefusesTheOutOfRange) {
  EXPECT_EQ(store(0.1L), 0.1f);
  EXPECT_EQ(store(static_cast<Extended>(FLT_MAX)), FLT_MAX);
  // 1e39 lies above FLT_MAX, about 3.4e38, so FAIL is reached only if the call returned.
  try {
    store(1e39L);
    FAIL() << "1E+39 was stored";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message, "Overflow");
  }
  EXPECT_EQ(store(1e-50L), 0.0f);  // underflow loses precision silently
}

TEST(CheckedArithmetic, ReportsEachLimitWithItsMessage) {
  struct Case {
    const char* what;
    void (*operation)();
    const char* message;
  };
  const Case cases[] = {
      {"divide by zero", [] { divide(1, 0); }, "Division by zero"},
      {"nearest 40000", [] { nearest(40000); }, "Overflow"},
      {"nearest -32769", [] { nearest(-32769); }, "Overflow"},
      {"exp 12000", [] { expChecked(12000); }, "Overflow"},
      {"sqrt -1", [] { sqrtChecked(-1); }, "Illegal function call"},
      {"sin 3e9", [] { sinChecked(3e9L); }, "Illegal function call"},
      {"0 ^ -1", [] { power(0, -1); }, "Illegal function call"},
      {"-2 ^ 0.5", [] { power(-2, 0.5L); }, "Illegal function call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.operation();
      ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.message, c.message);
    }
  }
}

TEST(CheckedArithmetic, DefinedResultsAtTheEdges) {
  // Ties go to the even neighbour, so 2.5 gives 2 and not 3.
  EXPECT_EQ(nearest(2.5L), 2);
  EXPECT_EQ(nearest(3.5L), 4);
  // The lowest accepted value; -32769 overflows in the table above.
  EXPECT_EQ(nearest(-32768), -32768);
  EXPECT_EQ(expChecked(-12000), 0.0L);
  EXPECT_EQ(power(0, 0), 1.0L);
  EXPECT_EQ(power(0, 2), 0.0L);
  EXPECT_EQ(power(-2, 3), -8.0L);
  EXPECT_EQ(sqrtChecked(0), 0.0L);
}

}  // namespace
}  // namespace quorvex
