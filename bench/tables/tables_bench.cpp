// What drawing one band table costs, from its facts to the text: the part
// of a band-table batch that is neither the figures nor the sun.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "tables/band_table.h"

namespace quorvex::tables {
namespace {

BandTableCase aCase(int colours) {
  BandTableCase table;
  table.path = "W1AW (FN42mm) to Paris (JN19aa)";
  table.caseText = "15 Mar 2027, sunspot number 100 (given)";
  table.zoneName = "America/New_York";
  table.geometry.shortPath = {56, 291, 3406, 5481};
  table.geometry.longPath = {236, 111, 21434, 34495};
  table.sun[0] = {sun::SunDayKind::risesAndSets, ClockReading{"10:59 UTC", "06:59 EDT"}, ClockReading{"22:52 UTC", "18:52 EDT"}};
  table.sun[1] = {sun::SunDayKind::risesAndSets, ClockReading{"06:08 UTC", "02:08 EDT"}, ClockReading{"18:06 UTC", "14:06 EDT"}};
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    table.muf[h] = 6.5f + static_cast<float>(hour) * 1.3f;
    table.greyLine[0][h] = hour % 12 == 11;
    char local[8];
    std::snprintf(local, sizeof local, "%02d:00", (hour + 20) % 24);
    table.localTimes[h] = local;
  }
  table.colours = colours;
  return table;
}

void bandTableRendered(benchmark::State& state) {
  const int colours = static_cast<int>(state.range(0));
  const BandTableCase table = aCase(colours);
  std::string out;
  for (auto _ : state) {
    out.clear();
    appendBandTable(out, table, colours > 0);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(bandTableRendered)->Arg(0)->Arg(256);

}  // namespace
}  // namespace quorvex::tables
