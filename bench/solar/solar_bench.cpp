// Cost of reading the kept solar table back, which a prediction that takes
// the month's activity from it pays once per run: a table the size of the
// real files (observations monthly since 1749, six years of forecast).
// And the heap an update's check of hostile bodies takes at its peak,
// counted by this program's own operator new.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "solar/stored_table.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  const std::size_t live = liveBytes += malloc_usable_size(block);
  for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
  }
  return block;
}

void uncounted(void* block) {
  if (!block) return;
  liveBytes -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* block) noexcept { uncounted(block); }
void operator delete[](void* block) noexcept { uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { uncounted(block); }

namespace quorvex::solar {
namespace {

// The heap's high-water mark above what it held when `run` began, in MB.
template <typename Run>
double peakMegabytes(Run run) {
  const std::size_t before = liveBytes;
  peakBytes = before;
  run();
  return static_cast<double>(peakBytes - before) / 1e6;
}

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
  state.counters["peak_heap_MB"] = peakMegabytes([&] { readStoredTable(kept, "kept"); });
}
BENCHMARK(readFullSizeTable)->Unit(benchmark::kMillisecond);

// Bodies of up to the download's 4 MiB cap as the forecast, each checked
// with the real observations: the heap the check takes beyond the bodies.
enum class Body { nestedBrackets, emptyRecords, junkField, mostRecords };

std::string hostileBody(Body body) {
  constexpr std::size_t cap = std::size_t{4} << 20;
  std::string text;
  char record[256];
  switch (body) {
    case Body::nestedBrackets:
      return std::string(cap, '[');
    case Body::emptyRecords:
      text = "[";
      while (text.size() + 4 < cap) text += "{},";
      return text + "{}]";
    case Body::junkField:
      return "[{\"time-tag\": \"2026-06\", \"predicted_ssn\": 80.1, \"high_ssn\": 90.1, \"low_ssn\": 70.1, "
             "\"predicted_f10.7\": 130.4, \"high_f10.7\": 140.4, \"low_f10.7\": 120.4, \"junk\": \"" +
             std::string(3 << 20, 'j') + "\"}]";
    case Body::mostRecords:  // as many records as a list may hold, every field kept
      text = "[";
      for (int i = 0; i < 10000; ++i) {
        std::snprintf(record, sizeof record,
                      "%s{\"time-tag\": \"%s\", \"predicted_ssn\": 80.12345678901234, \"high_ssn\": "
                      "90.12345678901234, \"low_ssn\": 70.12345678901234, \"predicted_f10.7\": "
                      "130.4123456789012, \"high_f10.7\": 140.4123456789012, \"low_f10.7\": "
                      "120.4123456789012}",
                      i ? "," : "", monthText(monthsAfter({1200, 1}, i)).c_str());
        text += record;
      }
      return text + "]";
  }
  return text;
}

void checkHostileBody(benchmark::State& state) {
  const Body body = static_cast<Body>(state.range(0));
  const std::string predicted = hostileBody(body);
  const std::string observed = fullSizeFiles().observed;
  const auto check = [&] {
    try {
      benchmark::DoNotOptimize(checkDownload(predicted, observed, TimePoint{}, "https://x"));
    } catch (const SolarError&) {
    }
  };
  for (auto _ : state) check();
  state.counters["body_MB"] = static_cast<double>(predicted.size()) / 1e6;
  state.counters["peak_heap_MB"] = peakMegabytes(check);
}
BENCHMARK(checkHostileBody)
    ->ArgName("body")
    ->Arg(static_cast<int>(Body::nestedBrackets))
    ->Arg(static_cast<int>(Body::emptyRecords))
    ->Arg(static_cast<int>(Body::junkField))
    ->Arg(static_cast<int>(Body::mostRecords))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex::solar
