/*
 * Maps a month held as a Single, fractions included, to its calendar entry, its date limits and
 * its three-letter label.
 */
#include "rules/months.h"

namespace quorvex::rules {

int wholeMonthOf(Single month) { return nearest(month); }

const Month& monthOf(Single month) {
  return months[static_cast<std::size_t>(wholeMonthOf(month) - 1)];
}

std::optional<Refusal> checkDate(Single day, Single month) {
  // The month's range must be settled first: monthOf subtracts 1 and indexes the twelve entries
  // without a check.
  if (month < 1 || month > 12) return Refusal::monthOutOfRange;
  if (day < 1 || day > static_cast<Single>(monthOf(month).days)) return Refusal::dayOutOfRange;
  return std::nullopt;
}

std::string monthLabel(Single month) {
  static const std::string runTogether = [] {
    std::string letters;
    for (const Month& m : months) letters += m.abbreviation;
    return letters;
  }();
  const int position = nearest(3 * static_cast<Extended>(month) - 2);
  return runTogether.substr(static_cast<std::size_t>(position - 1), 3);
}

}  // namespace quorvex::rules
