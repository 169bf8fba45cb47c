// Cost of a whole world map at 1 degree, all 24 hours (64,800 destinations,
// 1,555,200 values), on one thread and on every core: the computing alone,
// and the full CSV written as it is computed (to /dev/null). The CSV as it
// was written before its rows were formatted on the worker threads (the
// whole map first, then one thread formatting through the stream) runs
// beside it as the reference for the cost per value. Last, the CSV into a
// file replaced whole (a temporary beside it, flushed to the disk and
// renamed) against the same file written in place. And one hour's PNG
// through the real program, on one thread against every core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "console/format.h"
#include "program_run.h"
#include "files/file_replace.h"
#include "gis/data_output.h"
#include "map/map_text.h"
#include "map/muf_map.h"

namespace quorvex::map {
namespace {

const MapGrid grid = *MapGrid::withCellDegrees(1);
const Case mapCase{.transmitter = EarthPoint::fromWestLongitude(42, 71), .day = 15, .month = 3, .sunspotNumber = 100};
const double valuesPerMap = static_cast<double>(grid.cells()) * hoursPerDay;
const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

// Wall time per value, over all threads.
void countValues(benchmark::State& state, unsigned threads) {
  state.counters["value"] = benchmark::Counter(
      valuesPerMap, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["threads"] = threads;
}

void worldAtOneDegree(benchmark::State& state) {
  const MapGrid grid = *MapGrid::withCellDegrees(1);
  const Case mapCase{.transmitter = EarthPoint::fromWestLongitude(42, 71), .day = 15, .month = 3, .sunspotNumber = 100};
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(computeMufMap(mapCase, grid, threads));
  }
  countValues(state, threads);
}
// Four threads as well: on a shared machine the scaling shows there even
// when other work holds some of the cores.
BENCHMARK(worldAtOneDegree)
    ->Arg(1)
    ->Arg(4)
    ->Arg(cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The figure as it was made before: the report's field, blanks off.
std::string figureAsBefore(Single muf) {
  const std::string text = formatUsing("###.#", muf);
  return text.substr(text.find_first_not_of(' '));
}

// The reference: the whole map, then every row formatted on one thread.
void csvFormattedOnOneThread(std::ostream& out, const MufMap& map) {
  out << "lat,lon,utc,muf_mhz\n";
  for (int row = 0; row < map.grid.rows(); ++row) {
    const std::string lat = degreesText(map.grid.latitudeOf(row));
    for (int column = 0; column < map.grid.columns(); ++column) {
      const std::string cell = lat + "," + degreesText(map.grid.longitudeOf(column)) + ",";
      for (int h = 0; h < hoursPerDay; ++h) {
        const auto muf = map.mufAt(row, column, h);
        out << cell << h << ',' << (muf ? figureAsBefore(*muf) : "") << '\n';
      }
    }
  }
}

void csvAsBefore(benchmark::State& state) {
  const auto threads = static_cast<unsigned>(state.range(0));
  std::ofstream out("/dev/null", std::ios::binary);
  for (auto _ : state) {
    csvFormattedOnOneThread(out, computeMufMap(mapCase, grid, threads));
    out.flush();
  }
  countValues(state, threads);
}
BENCHMARK(csvAsBefore)
    ->Arg(1)
    ->Arg(cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One thread, the reference and the CSV written as computed in turn, so
// that both see the same machine: their costs per value and the ratio.
void csvOnOneThreadAgainstBefore(benchmark::State& state) {
  std::ofstream out("/dev/null", std::ios::binary);
  double before = 0, now = 0;
  const auto timed = [](const auto& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    before += timed([&] {
      csvFormattedOnOneThread(out, computeMufMap(mapCase, grid, 1));
      out.flush();
    });
    now += timed([&] {
      benchmark::DoNotOptimize(writeCsv(out, mapCase, grid, std::nullopt, 1));
      out.flush();
    });
  }
  const double values = valuesPerMap * static_cast<double>(state.iterations());
  state.counters["before_ns"] = before / values * 1e9;
  state.counters["now_ns"] = now / values * 1e9;
  state.counters["now_of_before"] = now / before;
}
BENCHMARK(csvOnOneThreadAgainstBefore)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The time on every core against the ideal, the single thread's divided
// among them: both measured in turn in each iteration, so that both see the
// same machine (which others share). For the CSV written as it is computed,
// and for the computing alone, which bounds what the writing can reach.
template <typename Run>
void everyCoreAgainstOne(benchmark::State& state, const Run& run) {
  const auto threads = static_cast<unsigned>(cores);
  double one = 0, all = 0;
  const auto timed = [&](unsigned n) {
    const auto start = std::chrono::steady_clock::now();
    run(n);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    one += timed(1);
    all += timed(threads);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["one_ms"] = one / iterations * 1e3;
  state.counters["all_ms"] = all / iterations * 1e3;
  state.counters["of_ideal"] = all / (one / threads);
  state.counters["threads"] = threads;
}

void csvEveryCoreAgainstOne(benchmark::State& state) {
  std::ofstream out("/dev/null", std::ios::binary);
  everyCoreAgainstOne(state, [&](unsigned threads) {
    benchmark::DoNotOptimize(writeCsv(out, mapCase, grid, std::nullopt, threads));
    out.flush();
  });
}
BENCHMARK(csvEveryCoreAgainstOne)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void computingEveryCoreAgainstOne(benchmark::State& state) {
  everyCoreAgainstOne(state, [&](unsigned threads) {
    benchmark::DoNotOptimize(computeMufMap(mapCase, grid, threads));
  });
}
BENCHMARK(computingEveryCoreAgainstOne)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hour's PNG at 1 degree, the real program drawing it to /dev/null,
// on one thread and on every core; and the part that stays serial, as
// Amdahl's law has it from the two: s = (all - one / n) / (1 - 1 / n).
void pngEveryCoreAgainstOne(benchmark::State& state) {
  const auto picture = [](unsigned threads) {
    bench::runProgram({"map", "42N,71W", "--date", "15,3", "--ssn", "100", "--hour", "14", "--grid", "1",
                       "--format", "png", "--threads", std::to_string(threads)});
  };
  everyCoreAgainstOne(state, picture);
  const double n = cores;
  const double one = state.counters["one_ms"];
  const double all = state.counters["all_ms"];
  state.counters["serial_ms"] = n > 1 ? (all - one / n) / (1 - 1 / n) : one;
  state.counters["all_of_one"] = all / one;
}
BENCHMARK(pngEveryCoreAgainstOne)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void csvWhileComputed(benchmark::State& state) {
  const auto threads = static_cast<unsigned>(state.range(0));
  std::ofstream out("/dev/null", std::ios::binary);
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeCsv(out, mapCase, grid, std::nullopt, threads));
    out.flush();
  }
  countValues(state, threads);
}
BENCHMARK(csvWhileComputed)
    ->Arg(1)
    ->Arg(4)
    ->Arg(cores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The CSV on every core into a file in the temporary folder, both ways in
// turn in each iteration: replaced whole through files/ (the rows streamed
// into the temporary, then fsync and rename), and written in place.
void csvIntoAReplacedFile(benchmark::State& state) {
  const auto threads = static_cast<unsigned>(cores);
  const std::string file =
      (std::filesystem::temp_directory_path() / ("quorvex-bench-" + std::to_string(::getpid()) + ".csv")).string();
  double replaced = 0, inPlace = 0;
  const auto timed = [](const auto& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    replaced += timed([&] {
      files::FileReplacement replacement(file, 0666);
      benchmark::DoNotOptimize(writeCsv(replacement.stream(), mapCase, grid, std::nullopt, threads));
      replacement.commit();
    });
    inPlace += timed([&] {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      benchmark::DoNotOptimize(writeCsv(out, mapCase, grid, std::nullopt, threads));
    });
  }
  std::remove(file.c_str());
  const double iterations = static_cast<double>(state.iterations());
  state.counters["replaced_ms"] = replaced / iterations * 1e3;
  state.counters["in_place_ms"] = inPlace / iterations * 1e3;
  state.counters["replaced_of_in_place"] = replaced / inPlace;
}
BENCHMARK(csvIntoAReplacedFile)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvex::map
