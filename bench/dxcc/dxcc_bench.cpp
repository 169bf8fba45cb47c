// The country file's cost: reading and parsing the installed cty.dat (and
// the heap its values hold), resolving 10,000 calls of every form, a run's
// whole first use (read once, then the calls), and names.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dxcc/country_file_io.h"
#include "dxcc/resolution.h"

namespace quorvex::dxcc {
namespace {

const CountryFile& installed() {
  static const auto file = readCountryFile(installedCountryFile);
  if (!std::holds_alternative<CountryFile>(file)) std::abort();
  return std::get<CountryFile>(file);
}

std::string installedText() {
  std::ifstream in(installedCountryFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// 10,000 calls as a log might hold them: a prefix of the file with a digit
// and a suffix, some portable (/P, /M, /4, a prefix before the call), some
// whole calls of the file, a few maritime mobiles.
const std::vector<std::string>& tenThousandCalls() {
  static const std::vector<std::string> calls = [] {
    const CountryFile& file = installed();
    std::mt19937 random(20230502);
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    const auto letters = [&](int count) {
      std::string text;
      for (int i = 0; i < count; ++i) text += static_cast<char>('A' + pick(26));
      return text;
    };
    const auto callOf = [&](const std::string& prefix) {
      const bool endsInDigit = prefix.back() >= '0' && prefix.back() <= '9';
      return prefix + (endsInDigit ? "" : std::to_string(pick(10))) + letters(1 + static_cast<int>(pick(3)));
    };
    std::vector<std::string> made;
    while (made.size() < 10000) {
      const std::string home = callOf(file.prefixes()[pick(file.prefixes().size())].text);
      switch (made.size() % 10) {
        case 0: made.push_back(file.wholeCalls()[pick(file.wholeCalls().size())].text); break;
        case 1: made.push_back(home + "/P"); break;
        case 2: made.push_back(home + "/" + std::to_string(pick(10))); break;
        case 3: made.push_back(file.prefixes()[pick(file.prefixes().size())].text + "/" + home); break;
        case 4: made.push_back(home + "/MM"); break;
        default: made.push_back(home);
      }
    }
    return made;
  }();
  return calls;
}

void resolveAll(const CountryFile& file, const std::vector<std::string>& calls) {
  for (const std::string& call : calls) benchmark::DoNotOptimize(resolveCallsign(file, call));
}

void readAndParseTheInstalledFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readCountryFile(installedCountryFile));
  // What the parsed values hold on the heap, apart from the text.
  const std::size_t before = mallinfo2().uordblks;
  const auto file = readCountryFile(installedCountryFile);
  state.counters["heapBytes"] = static_cast<double>(mallinfo2().uordblks - before);
}
BENCHMARK(readAndParseTheInstalledFile)->Unit(benchmark::kMillisecond);

void parseTheTextAlone(benchmark::State& state) {
  const std::string text = installedText();
  for (auto _ : state) benchmark::DoNotOptimize(parseCountryFile(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseTheTextAlone)->Unit(benchmark::kMillisecond);

void resolveTenThousandCalls(benchmark::State& state) {
  const CountryFile& file = installed();
  const std::vector<std::string>& calls = tenThousandCalls();
  for (auto _ : state) resolveAll(file, calls);
  state.counters["call"] = benchmark::Counter(static_cast<double>(calls.size()),
                                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(resolveTenThousandCalls)->Unit(benchmark::kMillisecond);

// A run's whole cost: the file read on the first ask, then 10,000 calls.
void firstUseThenTenThousandCalls(benchmark::State& state) {
  const std::vector<std::string>& calls = tenThousandCalls();
  for (auto _ : state) {
    const CountryFileOnFirstUse source;
    resolveAll(std::get<CountryFile>(source.get()), calls);
  }
}
BENCHMARK(firstUseThenTenThousandCalls)->Unit(benchmark::kMillisecond);

void resolveAName(benchmark::State& state) {
  const CountryFile& file = installed();
  const char* names[] = {"south africa", "russia", "japan", "timor-leste", "tokyo"};
  std::size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(resolveWord(file, names[next++ % std::size(names)]));
}
BENCHMARK(resolveAName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvex::dxcc
