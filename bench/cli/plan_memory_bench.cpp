// What `quorvex plan` holds: the real program's peak resident memory (its
// maximum RSS, from wait4) and its wall time for 10,000 and 1,000,000
// destinations from --to-file, in each of its outputs: the text grid, the
// grid sorted by a band's open hours, CSV and JSON. Its output goes to
// /dev/null. With --sort a million destinations are more than it orders,
// so that case measures the refusal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "program_run.h"

namespace {

// Random destinations, a third of them presets, as a contest list might
// hold, in a file that goes when the benchmark ends.
class DestinationFile {
 public:
  explicit DestinationFile(int count) {
    char name[] = "/tmp/quorvex-plan-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    path_ = name;
    std::FILE* file = fdopen(fd, "w");
    if (!file) std::abort();
    std::mt19937_64 random(20270315);
    std::uniform_real_distribution<double> latitude(-89, 89);
    std::uniform_real_distribution<double> longitude(-179, 179);
    const char* presets[] = {"paris", "japan", "sydney", "lima, peru", "hawaii", "kenya"};
    for (int n = 0; n < count; ++n) {
      if (n % 3 == 0) {
        std::fprintf(file, "%s\n", presets[n % 6]);
      } else {
        const double lat = latitude(random);
        const double lon = longitude(random);
        std::fprintf(file, "%.2f%c,%.2f%c\n", lat < 0 ? -lat : lat, lat < 0 ? 'S' : 'N', lon < 0 ? -lon : lon,
                     lon < 0 ? 'E' : 'W');
      }
    }
    if (std::fclose(file) != 0) std::abort();
  }
  ~DestinationFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const DestinationFile& destinations(int count) {
  static const DestinationFile small(10000);
  static const DestinationFile large(1000000);
  return count == 10000 ? small : large;
}

struct Costs {
  double wallSeconds = 0;
  double peakMegabytes = 0;
};

Costs run(const std::vector<std::string>& arguments, int expectedStatus) {
  const quorvex::bench::ProgramRun run = quorvex::bench::runProgram(arguments, -1, expectedStatus);
  // ru_maxrss counts kilobytes.
  return {run.wallSeconds, static_cast<double>(run.usage.ru_maxrss) / 1024.0};
}

// state.range(0): the destinations; the extra words choose the output.
void measure(benchmark::State& state, const std::vector<std::string>& output, int expectedStatus = 0) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> arguments = {"plan",   "--from", "FN42",          "--to-file", destinations(count).path(),
                                        "--date", "15,3",   "--ssn",         "100",       "--tz",
                                        "America/New_York"};
  arguments.insert(arguments.end(), output.begin(), output.end());
  double peak = 0;
  for (auto _ : state) {
    const Costs costs = run(arguments, expectedStatus);
    state.SetIterationTime(costs.wallSeconds);
    peak = std::max(peak, costs.peakMegabytes);
  }
  state.counters["peak_rss_mb"] = peak;
  state.counters["destinations"] = count;
}

void BM_PlanText(benchmark::State& state) { measure(state, {}); }
void BM_PlanTextSorted(benchmark::State& state) {
  measure(state, {"--band", "20m", "--sort"}, state.range(0) > 10000 ? 1 : 0);
}
void BM_PlanCsv(benchmark::State& state) { measure(state, {"--format", "csv"}); }
void BM_PlanJson(benchmark::State& state) { measure(state, {"--format", "json"}); }

// One run each: a million destinations take from a second (the refusal) to
// about a minute (JSON).
#define PLAN_SIZES Arg(10000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond)
BENCHMARK(BM_PlanText)->PLAN_SIZES;
BENCHMARK(BM_PlanTextSorted)->PLAN_SIZES;
BENCHMARK(BM_PlanCsv)->PLAN_SIZES;
BENCHMARK(BM_PlanJson)->PLAN_SIZES;

}  // namespace

BENCHMARK_MAIN();
