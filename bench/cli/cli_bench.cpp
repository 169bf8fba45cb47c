// What a case costs through the command line's batch and through the
// dialogue in pipe mode: the same 10,000 random cases, once as lines of
// `quorvex predict --batch - --format csv`, once as the answers of one
// pipe-mode session; and what JSON, the band table (the batch's `--format
// bands`, also from one station to the cases' destinations on their dates)
// and `quorvex plan` (the cases' destinations from one station) cost per
// case beside them. The real program runs each time; its standard input
// is a file, its output goes to /dev/null, and the figures are its wall
// and processor time per case.
#include <benchmark/benchmark.h>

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

constexpr int caseCount = 10000;

struct Sessions {
  std::string batch;         // one line per case
  std::string dialogue;      // the answers, case after case
  std::string destinations;  // each case's TO, one a line, for plan
  std::string fromOneStation;  // each case's TO, date and activity, all from FN42
};

std::string decimal(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// Random cases from a station at a given point to a preset or to another
// point, with a sunspot number or a flux, flags on or off.
Sessions randomCases(int count, unsigned seed) {
  std::mt19937_64 random(seed);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* presets[] = {"san francisco", "rio de janeiro", "buenos aires", "lima", "hawaii",
                           "japan",         "sydney",         "calcutta",     "paris", "warsaw",
                           "moscow",        "tunis",          "liberia",      "kenya", "pretoria"};
  Sessions s;
  s.dialogue = "BENCH\n";
  for (int n = 0; n < count; ++n) {
    // Latitude north positive; longitude west positive, as the dialogue counts.
    const auto point = [&](std::string& words, std::string& typed) {
      const double lat = uniform(-89, 89);
      const double lon = uniform(-179, 179);
      words += decimal(std::abs(lat), 2) + (lat < 0 ? "S," : "N,") + decimal(std::abs(lon), 2) +
               (lon < 0 ? "E" : "W");
      typed += decimal(lat, 2) + "," + decimal(lon, 2) + "\n";
    };
    std::string line;
    std::string typed;
    std::string station;
    std::string to;
    point(line, station);
    if (whole(0, 2) == 0) {
      const int preset = whole(1, 15);
      to = std::string("\"") + presets[preset - 1] + "\"";
      typed += std::to_string(preset) + "\n" + station;
      s.destinations += std::string(presets[preset - 1]) + "\n";
    } else {
      typed += "16\n" + station;
      point(to, typed);
      s.destinations += to + "\n";
    }
    line += " " + to + " --callsign BENCH";
    const std::string date = std::to_string(whole(1, 28)) + "," + std::to_string(whole(1, 12));
    std::string dateAndActivity = " --date " + date;
    typed += date + "\n";
    if (whole(0, 1) == 0) {
      const std::string ssn = decimal(uniform(0, 200), 1);
      dateAndActivity += " --ssn " + ssn;
      typed += "S\n" + ssn + "\n";
    } else {
      const std::string flux = decimal(uniform(65, 245), 1);
      dateAndActivity += " --flux " + flux;
      typed += "F\n" + flux + "\n";
    }
    line += dateAndActivity;
    s.fromOneStation += "FN42 " + to + dateAndActivity + "\n";
    typed += "N\n";
    if (whole(0, 1) == 0) {
      const std::string flag = decimal(uniform(2, 35), 1);
      line += " --flag " + flag;
      typed += "Y\n" + flag + "\n";
    } else {
      typed += "N\n";
    }
    typed += n + 1 < count ? "N\n" : "D\n";
    s.batch += line + "\n";
    s.dialogue += typed;
  }
  return s;
}

// A file holding `text`, for a child's standard input.
class InputFile {
 public:
  explicit InputFile(const std::string& text) {
    char name[] = "/tmp/quorvex-bench-XXXXXX";
    fd_ = mkstemp(name);
    if (fd_ < 0) std::abort();
    unlink(name);
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  }
  ~InputFile() { close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

struct Costs {
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

Costs run(const std::vector<std::string>& arguments, const InputFile& input) {
  lseek(input.fd(), 0, SEEK_SET);
  const quorvex::bench::ProgramRun run = quorvex::bench::runProgram(arguments, input.fd());
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {run.wallSeconds, seconds(run.usage.ru_utime) + seconds(run.usage.ru_stime)};
}

const Sessions& sessions() {
  static const Sessions s = randomCases(caseCount, 20261223);
  return s;
}

void measure(benchmark::State& state, const std::vector<std::string>& arguments,
             const std::string& input, int cases = caseCount) {
  const InputFile file(input);
  Costs total;
  for (auto _ : state) {
    const Costs costs = run(arguments, file);
    state.SetIterationTime(costs.wallSeconds);
    total.wallSeconds += costs.wallSeconds;
    total.cpuSeconds += costs.cpuSeconds;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["wall_us_per_case"] = total.wallSeconds / runs / cases * 1e6;
  state.counters["cpu_us_per_case"] = total.cpuSeconds / runs / cases * 1e6;
  state.counters["cases"] = cases;
}

// The batch's own form, the report, for the cases above.
void BM_BatchReport(benchmark::State& state) {
  measure(state, {"predict", "--batch", "-"}, sessions().batch);
}

void BM_BatchCsv(benchmark::State& state) {
  measure(state, {"predict", "--batch", "-", "--format", "csv"}, sessions().batch);
}

// The batch as JSON lines, against its CSV.
void BM_BatchJson(benchmark::State& state) {
  measure(state, {"predict", "--batch", "-", "--format", "json"}, sessions().batch);
}

void BM_PipeModePerCase(benchmark::State& state) {
  measure(state, {}, sessions().dialogue);
}

// The band table of every case: the figures, the sun at both ends, the
// grey line and the home station's clock, against the batch's CSV above.
void BM_BatchBandTables(benchmark::State& state) {
  measure(state, {"predict", "--batch", "-", "--format", "bands", "--tz", "America/New_York"}, sessions().batch);
}

// A station's own batch of band tables: one station, the destinations,
// dates and solar activity of the cases above; the sun at the station is
// the same on each date.
void BM_BatchBandTablesFromOneStation(benchmark::State& state) {
  measure(state, {"predict", "--batch", "-", "--format", "bands", "--tz", "America/New_York"},
          sessions().fromOneStation);
}

// The same destinations from one station as one plan (a case each).
void BM_PlanPerDestination(benchmark::State& state) {
  measure(state,
          {"plan", "--from", "FN42", "--to-file", "/dev/stdin", "--date", "15,3", "--ssn", "100", "--tz",
           "America/New_York"},
          sessions().destinations);
}

void BM_PlanCsvPerDestination(benchmark::State& state) {
  measure(state,
          {"plan", "--from", "FN42", "--to-file", "/dev/stdin", "--date", "15,3", "--ssn", "100", "--tz",
           "America/New_York", "--format", "csv"},
          sessions().destinations);
}

// The 340 DXCC entities of the installed country file for one day, per
// entity (the file read and parsed included), against the batch's CSV per
// case: as CSV, and as the text ranked by a band.
constexpr int dxccEntities = 340;

void BM_PlanEntitiesCsvPerEntity(benchmark::State& state) {
  measure(state,
          {"plan", "--from", "FN42", "--entities", "--date", "15,3", "--ssn", "100", "--tz", "America/New_York",
           "--format", "csv"},
          "", dxccEntities);
}

void BM_PlanEntitiesSortedPerEntity(benchmark::State& state) {
  measure(state,
          {"plan", "--from", "FN42", "--entities", "--band", "10m", "--sort", "--date", "15,3", "--ssn", "100",
           "--tz", "America/New_York"},
          "", dxccEntities);
}

BENCHMARK(BM_PlanEntitiesCsvPerEntity)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanEntitiesSortedPerEntity)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchReport)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCsv)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchJson)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeModePerCase)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchBandTables)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchBandTablesFromOneStation)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPerDestination)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanCsvPerDestination)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
