// The sky's part of `solar update`: each feed downloaded through the
// download module, checked and kept in the cache folder on its own, so
// that one that fails leaves its old copy and the others still update;
// and the kept copies read back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/kept_feed.h"
#include "solar/fetch.h"

namespace quorvex::sky {

struct SkySettings {
  std::string noaaUrl;   // the NOAA SWPC's base address (solar.url)
  std::string giroUrl;   // the GIRO republisher's (solar.giro_url)
  std::string caFile;    // certificates to trust for https; empty: the system's
  std::string cacheDir;  // where the copies are kept; empty: none known
};

// The feeds are small (tens of kB): a tighter cap and bound than the table's.
inline constexpr solar::FetchLimits feedLimits{std::chrono::seconds{60}, std::chrono::seconds{20},
                                               std::chrono::seconds{30}, std::size_t{1} << 20, 3};
// A kept copy is at most this large: what a body within the cap makes.
inline constexpr std::size_t largestKeptFile = std::size_t{2} << 20;

// The feed's address under its service's base address.
std::string feedUrl(const SkySettings& settings, Feed feed);

// What the update did with one feed.
struct FeedOutcome {
  Feed feed = Feed::kp;
  std::string url;
  std::optional<KeptFeed> stored;  // fetched, checked and kept
  std::string error;               // else why not: the download's fault or the record at fault
  std::optional<Instant> oldCopy;  // and when the copy it left in place was fetched
};

// Downloads, checks and keeps each feed in turn, all judged against `now`
// (which is also their fetch time), one outcome a feed in allFeeds's order.
std::vector<FeedOutcome> updateSky(const SkySettings& settings, const solar::FetchLimits& limits,
                                   const solar::Fetcher& fetch, Instant now);

// The kept copy of each feed, or why it cannot be read.
TodaysSky loadTodaysSky(const std::filesystem::path& cacheFolder);

// What an update kept of the sky, for its output: where and when, a line a
// stored feed, the GIRO network's licence under its values; empty when
// nothing was kept.
std::string updateSummary(const std::vector<FeedOutcome>& outcomes, const std::string& folder, Instant now);

}  // namespace quorvex::sky
