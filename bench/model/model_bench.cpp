// Cost of the report's calculations: the 24 hourly MUF values of a path
// with two control points, and the bearing and distance.
#include <benchmark/benchmark.h>

#include "model/great_circle.h"
#include "model/muf_model.h"
#include "model/path_prediction.h"

namespace quorvex {
namespace {

PathInDegrees twoControlPointPath() {
  return PathInDegrees{EarthPoint::fromWestLongitude(40, 75), EarthPoint::fromWestLongitude(49, -2),
                       15, 3, 100};
}

void dayOfHourlyMuf(benchmark::State& state) {
  const ModelConstants constants = startUpModelConstants();
  const PathInRadians pathCase = inRadians(twoControlPointPath(), constants);
  for (auto _ : state) {
    for (int hour = 0; hour < 24; ++hour) {
      benchmark::DoNotOptimize(computeHourlyMuf(pathCase, static_cast<Single>(hour), constants));
    }
  }
  // Time per hourly value.
  state.counters["value"] = benchmark::Counter(
      24, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(dayOfHourlyMuf);

// The report's way: the hour-independent work once per case.
void dayOfHourlyMufPerCase(benchmark::State& state) {
  const ModelConstants constants = startUpModelConstants();
  const PathInRadians pathCase = inRadians(twoControlPointPath(), constants);
  for (auto _ : state) {
    const HourlyMufModel model(pathCase, constants);
    for (int hour = 0; hour < 24; ++hour) {
      benchmark::DoNotOptimize(model.mufAt(static_cast<Single>(hour)));
    }
  }
  state.counters["value"] = benchmark::Counter(
      24, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(dayOfHourlyMufPerCase);

void greatCircle(benchmark::State& state) {
  const ModelConstants constants = startUpModelConstants();
  const PathInRadians pathCase = inRadians(twoControlPointPath(), constants);
  for (auto _ : state) benchmark::DoNotOptimize(computeGreatCircle(pathCase, constants));
}
BENCHMARK(greatCircle);

// What every face calls: the day's figures and the great circle as a value.
void prediction(benchmark::State& state) {
  const ModelConstants constants = startUpModelConstants();
  const PathInDegrees path = twoControlPointPath();
  for (auto _ : state) benchmark::DoNotOptimize(predictPath(path, constants));
}
BENCHMARK(prediction);

}  // namespace
}  // namespace quorvex
