// Cost of reading the kept solar table back, which a prediction that takes
// the month's activity from it pays once per run: a table the size of the
// real files (observations monthly since 1749, six years of forecast).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "solar/stored_table.h"

namespace quorvex::solar {
namespace {

struct Files {
  std::string predicted;
  std::string observed;
};

Files fullSizeFiles() {
  std::string observed(1, '[');
  char record[256];
  for (Month m{1749, 1}; m < Month{2026, 12}; m = monthsAfter(m, 1)) {
    const bool smoothed = m < Month{2026, 6};
    const bool flux = !(m < Month{1947, 2});
    std::snprintf(record, sizeof record,
                  "%s{\"time-tag\": \"%s\", \"ssn\": 96.7, \"smoothed_ssn\": %s, "
                  "\"observed_swpc_ssn\": -1.0, \"smoothed_swpc_ssn\": -1.0, \"f10.7\": %s, "
                  "\"smoothed_f10.7\": %s}",
                  observed.size() > 1 ? ", " : "", monthText(m).c_str(), smoothed ? "98.3" : "-1.0",
                  flux ? "151.2" : "-1.0", smoothed && flux ? "149.8" : "-1.0");
    observed += record;
  }
  observed.push_back(']');
  std::string predicted(1, '[');
  for (Month m{2026, 6}; m < Month{2032, 12}; m = monthsAfter(m, 1)) {
    std::snprintf(record, sizeof record,
                  "%s{\"time-tag\": \"%s\", \"predicted_ssn\": 80.1, \"high_ssn\": 90.1, "
                  "\"low_ssn\": 70.1, \"predicted_f10.7\": 130.4, \"high_f10.7\": 140.4, "
                  "\"low_f10.7\": 120.4}",
                  predicted.size() > 1 ? ", " : "", monthText(m).c_str());
    predicted += record;
  }
  predicted.push_back(']');
  return {predicted, observed};
}

void readFullSizeTable(benchmark::State& state) {
  const Files files = fullSizeFiles();
  const std::string kept =
      checkDownload(files.predicted, files.observed, TimePoint{}, "https://x").fileText;
  for (auto _ : state) benchmark::DoNotOptimize(readStoredTable(kept, "kept"));
  state.counters["bytes"] = static_cast<double>(kept.size());
}
BENCHMARK(readFullSizeTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex::solar
