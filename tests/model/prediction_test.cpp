// A prediction as a value: its figures, its great circle, and where its
// arithmetic failed.
#include "model/path_prediction.h"

#include <gtest/gtest.h>

#include "model/great_circle.h"
#include "model/muf_model.h"
#include "model_test_support.h"

namespace quorvex {
namespace {

using testing::TypedPath;

const ModelConstants constants = startUpModelConstants();

TEST(Prediction, HoldsTheModelsFiguresAndTheGreatCircle) {
  const TypedPath path{40, 75, 49, -2};
  const PathPrediction prediction = predictPath(path.inDegrees(), constants);
  ASSERT_FALSE(prediction.fault);
  EXPECT_EQ(prediction.hoursComputed(), 24);
  const PathInRadians radians = inRadians(path.inDegrees(), constants);
  for (int hour = 0; hour < 24; ++hour) {
    EXPECT_EQ(bitsOf(prediction.muf[static_cast<std::size_t>(hour)]),
              bitsOf(computeHourlyMuf(radians, static_cast<Single>(hour), constants)))
        << "hour " << hour;
  }
  ASSERT_TRUE(prediction.greatCircle);
  EXPECT_EQ(prediction.greatCircle->kind, PathKind::general);
  EXPECT_EQ(prediction.greatCircle->bearingDegrees, 53);
  EXPECT_EQ(prediction.greatCircle->side, BearingSide::east);
  EXPECT_EQ(prediction.greatCircle->distanceMiles, 3675);
}

TEST(Prediction, RecordsWhereItsArithmeticFailed) {
  struct Case {
    const char* what;
    TypedPath path;
    FaultStage stage;
    int hoursComputed;
    const char* message;
  };
  // The own station of paths 1 to 16 is not range-tested: a longitude of
  // 1.2e11 degrees takes the sine beyond its range while the path is set
  // up, before any hour. A longitude of 1e-37 degrees (tiny, but in range)
  // leaves the hours sound, but the cotangent of half the difference of
  // longitude overflows in the great circle.
  const Case cases[] = {
      {"setting up the path", {42, 1.2e11f, 49, -2}, FaultStage::hour, 0,
       "Illegal function call"},
      {"a day far beyond any month", {42, 71, 49, -2, 1e30f}, FaultStage::hour, 0,
       "Illegal function call"},
      {"the great circle", {10, 1e-37f, 20, 0}, FaultStage::greatCircle, 24, "Overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PathPrediction prediction = predictPath(c.path.inDegrees(), constants);
    ASSERT_TRUE(prediction.fault);
    EXPECT_EQ(prediction.fault->stage, c.stage);
    EXPECT_EQ(prediction.hoursComputed(), c.hoursComputed);
    EXPECT_EQ(prediction.fault->error.message, c.message);
    EXPECT_FALSE(prediction.greatCircle);
    // The figures before the failure are the model's own; none after it.
    const PathInRadians radians = inRadians(c.path.inDegrees(), constants);
    for (int hour = 0; hour < 24; ++hour) {
      const Single muf = prediction.muf[static_cast<std::size_t>(hour)];
      if (hour < c.hoursComputed) {
        EXPECT_EQ(muf, computeHourlyMuf(radians, static_cast<Single>(hour), constants));
      } else {
        EXPECT_EQ(muf, 0);
      }
    }
  }
}

TEST(Prediction, TheFailureIsTheOneTheArithmeticRaised) {
  // The same error, with the place that raised it, as the model throws it.
  const TypedPath path{42, 1.2e11f, 49, -2};
  FatalError thrown;
  try {
    HourlyMufModel(inRadians(path.inDegrees(), constants), constants);
    FAIL() << "no fault";
  } catch (const FatalError& error) {
    thrown = error;
  }
  const PathPrediction prediction = predictPath(path.inDegrees(), constants);
  ASSERT_TRUE(prediction.fault);
  EXPECT_EQ(prediction.fault->error.message, thrown.message);
  EXPECT_EQ(prediction.fault->error.fileTag, thrown.fileTag);
  EXPECT_EQ(prediction.fault->error.line, thrown.line);
}

}  // namespace
}  // namespace quorvex
