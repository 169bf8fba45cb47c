// Cost of the sky's feeds: a stations feed of the network's size read and
// kept, its kept copy read back (what `solar show` pays), and the worst a
// body within the download's 1 MiB cap can cost: a valid K index of that
// size, and a list of empty records the parser builds before refusing it.
// Each reports the body's bytes; run with /usr/bin/time -v for the peak.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "sky/kept_feed.h"

namespace quorvex::sky {
namespace {

const Instant now = std::chrono::sys_days{std::chrono::year{2026} / 7 / 15} + std::chrono::hours{12};
constexpr std::size_t cap = std::size_t{1} << 20;

// 150 stations, as the GIRO network has at most.
std::string stationsFeed() {
  std::string body = "[";
  char record[400];
  for (int i = 0; i < 150; ++i) {
    std::snprintf(record, sizeof record,
                  "%s{\"cs\":%d,\"fof2\":6.2,\"fof1\":null,\"foe\":null,\"hmf2\":281.4,\"md\":3.1,"
                  "\"mufd\":19.2,\"source\":\"giro\",\"time\":\"2026-07-15T11:%02d:00.000000\",\"tec\":null,"
                  "\"station\":{\"code\":\"ST%03d\",\"giro\":true,\"id\":\"%d\",\"latitude\":\"%.1f\","
                  "\"longitude\":\"%.1f\",\"name\":\"Station %d\",\"use_for_essn\":true}}",
                  i ? "," : "", i % 101, i % 60, i, i, -80.0 + i, -170.0 + 2 * i, i);
    body += record;
  }
  return body + "]";
}

// Three-hourly readings in rows, back from `now`, to the cap.
std::string largestKpFeed() {
  std::string body = "[[\"time_tag\",\"Kp\",\"a_running\",\"station_count\"]";
  char row[100];
  Instant time = now - std::chrono::hours{3};
  while (body.size() < cap - 100) {
    const std::string iso = isoTime(time);
    std::snprintf(row, sizeof row, ",[\"%s %s.000\",\"2.33\",\"9\",\"8\"]", iso.substr(0, 10).c_str(),
                  iso.substr(11, 8).c_str());
    body += row;
    time -= std::chrono::hours{3};
  }
  return body + "]";
}

std::string emptyRecords() {
  std::string body = "[{}";
  while (body.size() < cap - 4) body += ",{}";
  return body + "]";
}

void readStationsFeed(benchmark::State& state) {
  const std::string body = stationsFeed();
  for (auto _ : state) benchmark::DoNotOptimize(checkFeed(Feed::ionosondes, body, now, "https://x"));
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(readStationsFeed)->Unit(benchmark::kMicrosecond);

void readKeptStations(benchmark::State& state) {
  const std::string kept = checkFeed(Feed::ionosondes, stationsFeed(), now, "https://x").fileText;
  for (auto _ : state) benchmark::DoNotOptimize(readKeptFeed(Feed::ionosondes, kept, "kept"));
  state.counters["bytes"] = static_cast<double>(kept.size());
}
BENCHMARK(readKeptStations)->Unit(benchmark::kMicrosecond);

void readLargestKpFeed(benchmark::State& state) {
  const std::string body = largestKpFeed();
  for (auto _ : state) benchmark::DoNotOptimize(checkFeed(Feed::kp, body, now, "https://x"));
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(readLargestKpFeed)->Unit(benchmark::kMillisecond);

void refuseEmptyRecords(benchmark::State& state) {
  const std::string body = emptyRecords();
  for (auto _ : state) {
    try {
      checkFeed(Feed::ionosondes, body, now, "https://x");
    } catch (const SkyError&) {
    }
  }
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(refuseEmptyRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvex::sky
