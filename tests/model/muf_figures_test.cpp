// The day's figures of the reference paths, hour 0 first, as the report
// prints them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/hourly_muf.h"
#include "model/muf_model.h"
#include "model_test_support.h"

namespace quorvex {
namespace {

struct FigureCase {
  const char* what;
  PathInDegrees path;
  // One figure per hour from hour 0; a case may quote only the first few.
  const char* figures;
};

const FigureCase figureCases[] = {
    {"one hop, the day spans midnight UTC", {40, 100, 38, 122, 15, 3, 100},
     "22.9 21.4 19.2 16.0 14.6 13.5 12.5 11.7 11.0 10.5 10.0 9.6 "
     "9.3 14.0 18.4 20.9 22.5 23.7 24.4 24.9 25.1 25.0 24.6 23.9"},
    {"two control points", {40, 75, 49, -2, 15, 3, 100},
     "13.6 13.1 12.6 12.3 12.0 11.7 11.6 11.8 11.6 20.9 25.3 27.9 "
     "29.6 30.8 31.6 31.4 30.9 30.1 28.9 27.1 24.5 19.8 15.1 14.3"},
    {"ends in different hemispheres", {40, 75, -23, 44, 15, 3, 100},
     "34.2 31.0 28.1 25.7 23.7 22.0 20.5 19.3 18.3 17.9 19.5 26.2 "
     "29.7 32.5 34.7 36.6 38.1 39.2 40.0 40.5 40.7 40.6 40.1 38.0"},
    {"the starting value bounds the result", {40, 75, -23, 44, 15, 3, 1000},
     "100.0 100.0 100.0 91.9 84.6 78.4 73.3 69.0 65.5 63.8 69.8 93.6 "
     "100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0"},
    {"first end on the equator", {0, 75, 40, 100, 15, 3, 100},
     "31.6 30.0 26.9 24.3 22.1 20.2 18.6 17.2 16.0 15.1 14.3 13.7 "
     "17.8 21.4 24.2 26.5 28.4 29.8 31.0 31.8 32.4 32.7 32.6 32.3"},
    // A control point at 86.7 degrees north: no high-latitude reduction.
    {"polar night at every hour", {75, 100, 80, -60, 15, 12, 100},
     "10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 "
     "10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5 10.5"},
    {"the sun never sinks to the threshold", {60, 0, 65, 20, 21, 6, 100},
     "10.0 9.2 8.6 8.1 10.4 12.7 14.3 15.3 16.1 16.8 17.2 17.6 "
     "17.8 17.9 17.9 17.7 17.5 17.2 16.7 16.0 15.2 14.0 12.2 10.9"},
    {"identical ends", {40, 75, 40, 75, 15, 3, 100},
     "7.4 6.3 5.8 5.4 5.0 4.7 4.4 4.2 4.1 3.9 3.8 6.8 "
     "8.2 9.0 9.6 10.0 10.2 10.4 10.4 10.3 10.1 9.8 9.3 8.5"},
    {"just one hop", {0, 0, 0, 36.03f, 15, 3, 100}, "25.2"},
    {"just over one hop", {0, 0, 0, 36.045f, 15, 3, 100}, "17.9"},
};

TEST(HourlyMufFigures, ReferencePathsPrintTheirFigures) {
  for (const FigureCase& c : figureCases) {
    SCOPED_TRACE(c.what);
    const HourlyMuf values = hourlyMuf(c.path);
    std::istringstream expected(c.figures);
    std::string figure;
    for (std::size_t hour = 0; expected >> figure; ++hour) {
      EXPECT_EQ(testing::oneDecimal(values[hour]), figure) << "hour " << hour;
    }
  }
}

// The case model keeps the hour-independent work between hours; each
// hour's value must still be exactly the one a call for that hour gives.
TEST(HourlyMufFigures, TheCaseModelGivesEachHoursOwnValue) {
  const ModelConstants constants = startUpModelConstants();
  for (const FigureCase& c : figureCases) {
    SCOPED_TRACE(c.what);
    const PathCase pathCase =
        testing::caseInRadians(c.path.txLat, c.path.txLon, c.path.rxLat, c.path.rxLon,
                               c.path.day, c.path.month, c.path.sunspotNumber);
    const HourlyMufModel model(pathCase, constants);
    for (int hour = 0; hour < 24; ++hour) {
      const auto h = static_cast<Single>(hour);
      EXPECT_EQ(bitsOf(model.mufAt(h)), bitsOf(computeHourlyMuf(pathCase, h, constants)));
    }
  }
}

}  // namespace
}  // namespace quorvex
