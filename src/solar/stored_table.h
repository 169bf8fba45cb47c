// The solar table as it is kept between runs: both files as they were
// served, when and from where, in one file so that one rename replaces
// the pair. Pure: the cache's file handling is in solar/cache.h.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "solar/noaa_files.h"
#include "solar/table.h"

namespace quorvex::solar {

using TimePoint = std::chrono::system_clock::time_point;

struct StoredTable {
  std::vector<PredictedMonth> predicted;
  std::vector<ObservedMonth> observed;
  SolarTable table;
  TimePoint fetched;
  std::string url;  // the base address both files came from
};

// Two downloaded files, checked and merged, and the text that keeps them.
struct CheckedDownload {
  StoredTable stored;
  std::string fileText;
};

// SolarError naming the file, record and field at fault. The table is
// never empty: the forecast has at least one month, each with a flux.
CheckedDownload checkDownload(std::string_view predictedText, std::string_view observedText,
                              TimePoint fetched, std::string url);

// The kept text read back; SolarError "<where>: ..." when it is damaged.
StoredTable readStoredTable(std::string_view fileText, std::string_view where);

// How long ago the table was fetched (never negative).
std::chrono::seconds ageOf(const StoredTable& stored, TimePoint now);

// "2026-03-01T10:15:00Z", and its reading (nothing unless in that form).
std::string isoTime(TimePoint time);
std::optional<TimePoint> parseIsoTime(std::string_view text);

}  // namespace quorvex::solar
