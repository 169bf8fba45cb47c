#include "console/format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvex {
namespace {

struct FormatCase {
  Single value;
  const char* printed;
};

TEST(StandardNumberFormat, PrintsSevenSignificantDigitsInFixedOrExponentForm) {
  const FormatCase cases[] = {
      {0.0f, " 0"},           {0.5f, " .5"},          {-0.25f, "-.25"},
      {100.0f, " 100"},       {12.25f, " 12.25"},     {28.0f, " 28"},
      {3.1415929794f, " 3.141593"}, {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"}, {10000000.0f, " 1E+07"},
      {0.0001234f, " .0001234"}, {0.00001234f, " 1.234E-05"},
      {0.0000001f, " .0000001"}, {0.00000001f, " 1E-08"},
      {1.5e-10f, " 1.5E-10"},  {-0.0f, " 0"},
      {104.96f, " 104.96"},    {-2.0f, "-2"},
      {9999999.5f, " 1E+07"},  // the carry out of the first digit
      {3.4028235e38f, " 3.402823E+38"},
      {1.0e-40f, " 9.999946E-41"},  // a subnormal, from its exact value
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(formatNumber(c.value), c.printed);
  }
}

TEST(StandardNumberFormat, RoundsTheExactDecimalValueHalfUp) {
  // 0.1f is 0.100000001490116...: the eighth digit decides nothing here.
  EXPECT_EQ(formatNumber(0.1f), " .1");
  // 1.2345675f is 1.23456752300262...: above the half, not a tie.
  EXPECT_EQ(formatNumber(1.2345675f), " 1.234568");
}

TEST(StandardNumberFormat, ExactTiesRoundTheMagnitudeUp) {
  // Singles whose eighth significant digit is an exact 5 with nothing after
  // it: only halves from 2^20 up have one below 1e7, and the exponent form
  // has its own path.
  const struct {
    Single value;
    const char* shown;
  } ties[] = {
      {1048576.5f, " 1048577"},  {-1048576.5f, "-1048577"},
      {8388607.5f, " 8388608"},  {2097152.5f, " 2097153"},
      {16777215.0f, " 1.677722E+07"}, {-16777215.0f, "-1.677722E+07"},
  };
  for (const auto& t : ties) EXPECT_EQ(formatNumber(t.value), t.shown) << t.value;
}

TEST(IntegerFormat, HasASignPosition) {
  EXPECT_EQ(formatInteger(1), " 1");
  EXPECT_EQ(formatInteger(17), " 17");
  EXPECT_EQ(formatInteger(-32768), "-32768");
}

TEST(PrintUsing, ExactTiesRoundTheMagnitudeUp) {
  // With decimals no single is an exact tie; without them every half is.
  EXPECT_EQ(formatUsing("###", 2.5f), "  3");
  EXPECT_EQ(formatUsing("###", -2.5f), " -3");
  EXPECT_EQ(formatUsing("###", 0.5f), "  1");
  EXPECT_EQ(formatUsing("##", 99.5f), "%100");
}

TEST(PrintUsing, FillsTheFieldAndMarksOverflowWithPercent) {
  const FormatCase cases[] = {
      {12.25f, "    12.3"}, {5.5f, "     5.5"},  {0.5f, "     0.5"},
      {0.0f, "     0.0"},   {0.04f, "     0.0"}, {0.05f, "     0.1"},
      {9.96f, "    10.0"},  {60.5f, "    60.5"}, {99.96f, "    %100.0"},
      {100.0f, "    %100.0"}, {-5.5f, "    -5.5"}, {-0.04f, "    -0.0"},
      {2.55f, "     2.5"},  // the single lies below 2.55
      {-10.0f, "    %-10.0"},
      {123456.0f, "    %123456.0"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(formatUsing("    ##.#", c.value), c.printed);
  }
}

TEST(PrintUsing, FarTooWideAValueFallsBackToTheStandardFormAfterPercent) {
  EXPECT_EQ(formatUsing("    ##.#", 1.0e7f), "    %1E+07");
  EXPECT_EQ(formatUsing("##", 7.0f), " 7");
  EXPECT_EQ(formatUsing("x ## y", 7.0f), "x  7 y");
}

}  // namespace
}  // namespace quorvex
