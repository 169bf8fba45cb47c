// The reference tables made by data/make_sun_times.py: CSV rows after '#'
// comment lines and a header line.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sun/day_numbers.h"

namespace quorvex::sun {

inline std::vector<std::vector<std::string>> readReferenceTable(const std::string& name) {
  const std::string path = std::string(QUORVEX_SUN_DATA_DIR) + "/" + name;
  std::ifstream in(path);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. A file that cannot
  // be opened gives no rows, and the callers' checks on the row count then stop their tests.
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream cells(line);
    std::string field;
    while (std::getline(cells, field, ',')) fields.push_back(field);
    // getline yields nothing after a final comma, so "a,b," would give two fields; this adds the
    // empty third. Rows for days without a sunset need it to keep their full width.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

inline CalendarDate parseDate(const std::string& text) {
  CalendarDate date;
  std::sscanf(text.c_str(), "%d-%d-%d", &date.year, &date.month, &date.day);
  return date;
}

// "2027-03-15T10:56:30Z" as that date and its minutes from 00:00 UTC.
inline UtcInstant parseUtc(const std::string& text) {
  UtcInstant instant;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &instant.date.year, &instant.date.month,
              &instant.date.day, &hour, &minute, &second);
  // 10:56:30 becomes 10 * 60 + 56 + 0.5 = 656.5 minutes.
  instant.minutes = static_cast<Single>(hour * 60 + minute + second / 60.0);
  return instant;
}

// Minutes from the first instant to the second.
inline double minutesBetween(const UtcInstant& from, const UtcInstant& to) {
  // Counting whole days first carries the difference over midnight: from 23:50 to 00:10 the next
  // day is 1440 + (10 - 1430) = 20. It is negative when `to` is earlier.
  return static_cast<double>(dayNumber(to.date) - dayNumber(from.date)) * minutesPerDay +
         (static_cast<double>(to.minutes) - from.minutes);
}

}  // namespace quorvex::sun
