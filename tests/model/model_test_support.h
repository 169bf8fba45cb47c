// Helpers shared by the model tests: cases in degrees, and the figures as
// the reports print them.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "model/path_in_radians.h"
#include "model/path_prediction.h"

namespace quorvex::testing {

// A path as typed at the dialogue's prompts: degrees, longitude west
// positive, for tables of cases.
struct TypedPath {
  Single txLat = 0;
  Single txLon = 0;
  Single rxLat = 0;
  Single rxLon = 0;
  Single day = 15;
  Single month = 3;
  Single sunspotNumber = 100;

  PathInDegrees inDegrees() const {
    return PathInDegrees{EarthPoint::fromWestLongitude(txLat, txLon),
                         EarthPoint::fromWestLongitude(rxLat, rxLon), day, month, sunspotNumber};
  }
};

// A case as the entry dialogues leave it, in the radians the model's
// stages read.
inline PathInRadians caseInRadians(Single txLat, Single txLon, Single rxLat, Single rxLon,
                                   Single day = 15, Single month = 3, Single sunspotNumber = 100) {
  return inRadians(TypedPath{txLat, txLon, rxLat, rxLon, day, month, sunspotNumber}.inDegrees(),
                   startUpModelConstants());
}

// The day's figures of a path whose arithmetic does not fail.
inline HourlyMuf figuresOf(const PathInDegrees& path) {
  const PathPrediction prediction = predictPath(path, startUpModelConstants());
  EXPECT_FALSE(prediction.fault) << prediction.fault->error.message;
  return prediction.muf;
}

// The value to one decimal as the "##.#" field prints it: the exact value
// rounded half up at the first dropped digit. Ten times a single is exact
// in a double, so the rounding below is exact too.
inline std::string oneDecimal(Single value) {
  const long long tenths = static_cast<long long>(std::floor(static_cast<double>(value) * 10 + 0.5));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The value rounded to as many significant digits as the quoted figure
// has, both written alike, for comparing with a quoted decimal.
inline std::pair<std::string, std::string> likeQuoted(Extended value, std::string_view quoted) {
  int digits = 0;
  bool leading = true;
  for (char c : quoted) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  const auto write = [digits](long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, v);
    return std::string(text);
  };
  return {write(value), write(std::strtold(std::string(quoted).c_str(), nullptr))};
}

}  // namespace quorvex::testing

// Expects the value to read as the quoted decimal, to its digits.
#define EXPECT_READS(value, quoted)                                              \
  do {                                                                           \
    const auto pair_ = ::quorvex::testing::likeQuoted((value), (quoted));       \
    EXPECT_EQ(pair_.first, pair_.second) << #value << " should read " << (quoted); \
  } while (0)
