/*
 * Downloads today's feeds into the cache folder, reads the kept copies back and sums up an update.
 * A feed passes from its address through the download and the check to the store, and a failure at
 * one of these steps becomes that feed's error text while the loop goes on. Faults of the cache
 * arrive as SolarError and are turned into SkyError, so that the loops over the feeds catch one
 * type.
 */
#include "sky/update.h"

#include "sky/show.h"

#include "solar/cache.h"
#include "solar/noaa_files.h"

namespace quorvex::sky {

namespace {

// The kept copy of one feed; nothing when there is none. SkyError when it
// cannot be read.
std::optional<KeptFeed> loadFeed(const std::filesystem::path& cacheFolder, Feed feed) {
  const std::string name = keptFileName(feed);
  std::optional<std::string> text;
  try {
    text = solar::readCacheFile(cacheFolder, name, largestKeptFile);
  } catch (const solar::SolarError& error) {
    throw SkyError{error.message};
  }
  if (!text) return std::nullopt;
  return readKeptFeed(feed, *text, (cacheFolder / name).string());
}

}  // namespace

std::string feedUrl(const SkySettings& settings, Feed feed) {
  // Trailing slashes are dropped, so a base address gives the same result with or without them.
  std::string url = isGiroFeed(feed) ? settings.giroUrl : settings.noaaUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + std::string(feedPath(feed));
}

std::vector<FeedOutcome> updateSky(const SkySettings& settings, const solar::FetchLimits& limits,
                                   const solar::Fetcher& fetch, Instant now) {
  std::vector<FeedOutcome> outcomes;
  for (const Feed feed : allFeeds) {
    // Added before anything can fail, so a failed feed has its outcome too; the reference holds
    // until the next emplace_back.
    FeedOutcome& outcome = outcomes.emplace_back();
    outcome.feed = feed;
    outcome.url = feedUrl(settings, feed);
    try {
      // Tested before the fetch: nothing is downloaded that could not be kept.
      if (settings.cacheDir.empty()) {
        throw SkyError{"no folder to keep it in: neither XDG_CACHE_HOME nor HOME is set"};
      }
      std::string error;
      const std::optional<std::string> body = fetch({outcome.url, settings.caFile, limits}, error);
      if (!body) throw SkyError{outcome.url + ": " + error};
      CheckedFeed checked;
      try {
        // Checked before the store, so a body that is refused never replaces the old copy.
        checked = checkFeed(feed, *body, now, outcome.url);
      } catch (const SkyError& bad) {
        throw SkyError{outcome.url + ": " + bad.message};
      }
      try {
        solar::storeCacheFile(settings.cacheDir, keptFileName(feed), checked.fileText);
      } catch (const solar::SolarError& unstored) {
        throw SkyError{unstored.message};
      }
      // Set only once the file is written: a filled `stored` means the copy is on disk.
      outcome.stored = std::move(checked.kept);
    } catch (const SkyError& failed) {
      outcome.error = failed.message;
      if (!settings.cacheDir.empty()) {
        try {
          if (const auto old = loadFeed(settings.cacheDir, feed)) outcome.oldCopy = old->fetched;
        } catch (const SkyError&) {
          // A damaged old copy is said by `solar show`; here only what the update did.
        }
      }
    }
  }
  return outcomes;
}

TodaysSky loadTodaysSky(const std::filesystem::path& cacheFolder) {
  TodaysSky sky;
  for (const Feed feed : allFeeds) {
    try {
      sky[feed].feed = loadFeed(cacheFolder, feed);
    } catch (const SkyError& damaged) {
      // Kept with its own feed, so one damaged file does not hide the others; a file that does not
      // exist leaves both `feed` and `damage` unset.
      sky[feed].damage = damaged.message;
    }
  }
  return sky;
}

std::string updateSummary(const std::vector<FeedOutcome>& outcomes, const std::string& folder, Instant now) {
  std::string lines;
  bool giro = false;
  for (const FeedOutcome& outcome : outcomes) {
    if (!outcome.stored) continue;
    lines += storedFeedLine(*outcome.stored);
    // One stored GIRO feed is enough for the licence notice; a failed one was skipped above and
    // does not count.
    giro = giro || isGiroFeed(outcome.feed);
  }
  if (lines.empty()) return "";
  return "Stored today's sky in " + folder + ",\nfetched " + minuteText(now) + ":\n" + lines +
         (giro ? std::string(giroNotice) : "");
}

}  // namespace quorvex::sky
