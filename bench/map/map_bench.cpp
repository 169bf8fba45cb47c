// Cost of a whole world map at 1 degree, all 24 hours (64,800 destinations,
// 1,555,200 values), on one thread and on every core.
#include <benchmark/benchmark.h>

#include <thread>

#include "map/muf_map.h"

namespace quorvex::map {
namespace {

void worldAtOneDegree(benchmark::State& state) {
  const MapGrid grid = *MapGrid::withCellDegrees(1);
  const MapCase mapCase{EarthPoint::fromWestLongitude(42, 71), 15, 3, 100};
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(computeMufMap(mapCase, grid, threads));
  }
  const double values = static_cast<double>(grid.cells()) * hoursPerDay;
  // Wall time per value, over all threads.
  state.counters["value"] = benchmark::Counter(
      values, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["threads"] = threads;
}
// Four threads as well: on a shared machine the scaling shows there even
// when other work holds some of the cores.
BENCHMARK(worldAtOneDegree)
    ->Arg(1)
    ->Arg(4)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace quorvex::map
