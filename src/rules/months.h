// The calendar of a case: twelve months without leap years, a date's
// limits, and the month as the report's date line names it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/arith.h"
#include "rules/refusal.h"

namespace quorvex::rules {

struct Month {
  std::string_view name;          // "February"
  std::string_view abbreviation;  // "FEB"
  int days;                       // February always has 28
};

inline constexpr std::array<Month, 12> months = {{
    {"January", "JAN", 31},   {"February", "FEB", 28}, {"March", "MAR", 31},
    {"April", "APR", 30},     {"May", "MAY", 31},      {"June", "JUN", 30},
    {"July", "JUL", 31},      {"August", "AUG", 31},   {"September", "SEP", 30},
    {"October", "OCT", 31},   {"November", "NOV", 30}, {"December", "DEC", 31},
}};

// The whole month a month of 1 to 12 counts as: the nearest (2.5 is
// February, ties to even). Fractional days and months pass through.
int wholeMonthOf(Single month);
const Month& monthOf(Single month);

// The month first, then the day against the length of its whole month.
std::optional<Refusal> checkDate(Single day, Single month);

// The report's three letters for a month of 1 to 12: the abbreviations
// written one after another, read from letter 3 x month - 2 rounded, so
// that 3 is "MAR" and 1.5 "ANF".
std::string monthLabel(Single month);

}  // namespace quorvex::rules
