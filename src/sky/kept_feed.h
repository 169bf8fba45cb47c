// A feed as it is kept between runs: its checked values, in the feed's own
// shape with only the fields the program uses, when and from where it was
// fetched, one file a feed so that each is replaced whole on its own.
// Pure: the cache's file handling is the update's (sky/update.h).
#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sky/feeds.h"

namespace quorvex::sky {

using FeedValues = std::variant<std::vector<KpReading>, std::vector<FluxReading>, EffectiveSunspots,
                                std::vector<IonosondeReading>>;

struct KeptFeed {
  Feed feed = Feed::kp;
  Instant fetched;
  std::string url;  // the address it came from
  FeedValues values;
  bool operator==(const KeptFeed&) const = default;
};

// The feed's file in the cache folder: "sky-kp.json", ...
std::string keptFileName(Feed feed);

// A downloaded body, checked, and the text that keeps it.
struct CheckedFeed {
  KeptFeed kept;
  std::string fileText;
};

// The body checked as the feed's parser checks it against `fetched` (the
// time now); SkyError with its reason.
CheckedFeed checkFeed(Feed feed, std::string_view body, Instant fetched, std::string url);

// The kept text read back, its values checked again against the time it
// was fetched; SkyError "<where>: ..." when it is damaged or of another feed.
KeptFeed readKeptFeed(Feed feed, std::string_view fileText, std::string_view where);

// What is kept of each feed: nothing when it was never fetched, the copy,
// or why the copy cannot be read.
struct KeptCopy {
  std::optional<KeptFeed> feed;
  std::string damage;  // empty unless the kept file is damaged
};

struct TodaysSky {
  std::array<KeptCopy, std::size(allFeeds)> feeds;

  const KeptCopy& operator[](Feed feed) const { return feeds[static_cast<std::size_t>(feed)]; }
  KeptCopy& operator[](Feed feed) { return feeds[static_cast<std::size_t>(feed)]; }
  // Each feed's values when kept and readable; null otherwise.
  const std::vector<KpReading>* kp() const;
  const std::vector<FluxReading>* flux() const;
  const EffectiveSunspots* effectiveSunspots() const;
  const std::vector<IonosondeReading>* ionosondes() const;
};

}  // namespace quorvex::sky
