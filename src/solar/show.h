// The solar table around a month as plain text, each value with where it
// came from.
#pragma once

#include <string>

#include "solar/stored_table.h"

namespace quorvex::solar {

// "3 days ago", "5 hours ago", "12 minutes ago".
std::string ageText(std::chrono::seconds age);

// A heading (when and where fetched, what the table covers) and the
// months from `monthsEitherSide` before `around` to as many after it that
// the table has, `around` marked with '>'.
std::string showTable(const StoredTable& stored, Month around, TimePoint now,
                      int monthsEitherSide = 6);

// What an update stored, for its output: where, when and from where
// fetched, the months of observations (and of the smoothed flux) and of
// the forecast.
std::string storedTableSummary(const StoredTable& stored, const std::string& path);

}  // namespace quorvex::solar
