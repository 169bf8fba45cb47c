// Cost of the report's calculations: the 24 hourly MUF values of a path
// with two control points, and the bearing and distance.
#include <benchmark/benchmark.h>

#include "model/great_circle.h"
#include "model/muf_model.h"

namespace quorvex {
namespace {

PathCase twoControlPointCase(const ModelConstants& constants) {
  PathCase pathCase;
  pathCase.txLat = 40;
  pathCase.txLon = 75;
  pathCase.rxLat = 49;
  pathCase.rxLon = -2;
  pathCase.day = 15;
  pathCase.month = 3;
  pathCase.sunspotNumber = 100;
  convertToRadians(pathCase, constants);
  return pathCase;
}

void dayOfHourlyMuf(benchmark::State& state) {
  const ModelConstants constants = startUpModelConstants();
  const PathCase pathCase = twoControlPointCase(constants);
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
  const PathCase pathCase = twoControlPointCase(constants);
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
  const PathCase pathCase = twoControlPointCase(constants);
  GreatCircleResult result;
  for (auto _ : state) {
    computeGreatCircle(pathCase, constants, result);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(greatCircle);

}  // namespace
}  // namespace quorvex
