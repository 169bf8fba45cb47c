// Cost of the sun's calculations: the elevation per point as a map shades
// every pixel, and the day's events per place as a table gives them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>

#include "sun/solar_position.h"
#include "sun/solar_day.h"
#include "sun/sun_times.h"

namespace quorvex::sun {
namespace {

const UtcInstant instant{{2027, 3, 15}, 14 * 60};

// A one-degree grid of the world, every point once per iteration.
template <typename PerPoint>
void overTheWorld(benchmark::State& state, PerPoint perPoint) {
  const SunAtInstant sun(instant);
  for (auto _ : state) {
    for (int lat = -90; lat < 90; ++lat) {
      for (int lon = -180; lon < 180; ++lon) {
        benchmark::DoNotOptimize(perPoint(sun, static_cast<Single>(lat) + 0.5f,
                                          static_cast<Single>(lon) + 0.5f));
      }
    }
  }
  state.counters["point"] = benchmark::Counter(
      180.0 * 360.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void elevationPerPoint(benchmark::State& state) {
  overTheWorld(state, [](const SunAtInstant& sun, Single lat, Single lon) {
    return sun.elevationDeg(lat, lon);
  });
}
BENCHMARK(elevationPerPoint);

void elevationSinePerPoint(benchmark::State& state) {
  overTheWorld(state, [](const SunAtInstant& sun, Single lat, Single lon) {
    return sun.elevationSine(lat, lon);
  });
}
BENCHMARK(elevationSinePerPoint);

// A grid's row shares its latitude's sine and cosine.
void elevationSinePerPointOfARow(benchmark::State& state) {
  const SunAtInstant sun(instant);
  for (auto _ : state) {
    for (int lat = -90; lat < 90; ++lat) {
      const Extended latRad = (lat + 0.5L) * 3.14159265358979323846L / 180;
      const Extended sinLat = std::sin(latRad);
      const Extended cosLat = std::cos(latRad);
      for (int lon = -180; lon < 180; ++lon) {
        benchmark::DoNotOptimize(sun.elevationSine(sinLat, cosLat, lon + 0.5L));
      }
    }
  }
  state.counters["point"] = benchmark::Counter(
      180.0 * 360.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(elevationSinePerPointOfARow);

void solarPositionPerInstant(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SunAtInstant(instant));
}
BENCHMARK(solarPositionPerInstant);

struct Place {
  Single lat;
  Single lon;
};
constexpr Place places[] = {{42.36f, -71.06f}, {-33.87f, 151.21f}, {64.15f, -21.94f},
                            {1.35f, 103.82f}};

void sunTimesPerPlace(benchmark::State& state) {
  for (auto _ : state) {
    for (const Place& place : places) {
      benchmark::DoNotOptimize(sunTimes(place.lat, place.lon, instant.date));
    }
  }
  state.counters["place"] = benchmark::Counter(
      std::size(places), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(sunTimesPerPlace);

void greyLineHoursPerPlace(benchmark::State& state) {
  for (auto _ : state) {
    for (const Place& place : places) {
      benchmark::DoNotOptimize(greyLineHours(place.lat, place.lon, instant.date));
    }
  }
  state.counters["place"] = benchmark::Counter(
      std::size(places), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(greyLineHoursPerPlace);

// The same from one SolarDay for the date, as a batch's cases share it; its
// whole hours, computed once, are counted in the first iteration only.
void sunTimesAndGreyLinePerPlaceFromASolarDay(benchmark::State& state) {
  const SolarDay day(instant.date);
  for (auto _ : state) {
    for (const Place& place : places) benchmark::DoNotOptimize(sunAndGreyLine(place.lat, place.lon, day));
  }
  state.counters["place"] = benchmark::Counter(
      std::size(places), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(sunTimesAndGreyLinePerPlaceFromASolarDay);

// A SolarDay made fresh for each place: what one band table pays.
void sunTimesAndGreyLinePerPlaceFromAFreshSolarDay(benchmark::State& state) {
  for (auto _ : state) {
    for (const Place& place : places) {
      const SolarDay day(instant.date);
      benchmark::DoNotOptimize(sunAndGreyLine(place.lat, place.lon, day));
    }
  }
  state.counters["place"] = benchmark::Counter(
      std::size(places), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(sunTimesAndGreyLinePerPlaceFromAFreshSolarDay);

}  // namespace
}  // namespace quorvex::sun
