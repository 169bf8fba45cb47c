// The day's sky from four public feeds, each read strictly on the fields
// the program uses and tolerantly of any other: the planetary K index and
// the noon 10.7 cm flux of the NOAA SWPC, and the effective sunspot
// number and the ionosondes' latest measurements of the GIRO network, as
// a public service republishes them. Pure: the text in, the checked
// values or the fault out.
#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::sky {

using Instant = std::chrono::sys_seconds;

// A feed that cannot be used, with the reason: which feed, which record
// (its number from 1) and which field.
struct SkyError {
  std::string message;
};

enum class Feed { kp, flux, effectiveSunspots, ionosondes };
inline constexpr Feed allFeeds[] = {Feed::kp, Feed::flux, Feed::effectiveSunspots, Feed::ionosondes};

// "planetary K index", "10.7 cm flux", "effective sunspot number", "ionosondes".
std::string_view feedTitle(Feed feed);
// Its one word in file names and messages: "kp", "flux", "essn", "ionosondes".
std::string_view feedWord(Feed feed);
// Its address under the service's base address (a query included).
std::string_view feedPath(Feed feed);
// Whether it comes from the GIRO network (CC BY-NC-SA) or the NOAA SWPC.
bool isGiroFeed(Feed feed);

// Accepted values.
inline constexpr int highestKpThirds = 27;  // Kp 9
inline constexpr double lowestFlux = 50;
inline constexpr double highestFlux = 400;
inline constexpr double lowestSunspotNumber = 0;
inline constexpr double highestSunspotNumber = 500;
inline constexpr double lowestFrequency = 0.5;  // MHz, foF2 and MUF(3000)
inline constexpr double highestFrequency = 60;
inline constexpr int lowestConfidence = 0;
inline constexpr int highestConfidence = 100;
inline constexpr int unknownConfidence = -1;
// A time up to this far past `now` is the clocks' difference, not the
// future: the user's clock may be a little behind the service's.
inline constexpr std::chrono::minutes clockAllowance{5};
// The bodies' nesting: the feeds nest three deep; a deeper text is refused
// before it is parsed, so that a body of brackets costs no memory.
inline constexpr int deepestNesting = 8;

// One three-hour reading of the planetary K index, in thirds (Kp 5+ is 16).
struct KpReading {
  Instant time;
  int thirds = 0;
  double kp() const { return thirds / 3.0; }
  bool operator==(const KpReading&) const = default;
};

// One day's noon 10.7 cm flux, in solar flux units.
struct FluxReading {
  Instant time;
  double flux = 0;
  bool operator==(const FluxReading&) const = default;
};

// The effective sunspot number fitted to the ionosondes over a window
// ending at `time`.
struct SunspotReading {
  Instant time;
  double sunspotNumber = 0;
  bool operator==(const SunspotReading&) const = default;
};

struct EffectiveSunspots {
  std::vector<SunspotReading> last24Hours;  // never empty
  std::vector<SunspotReading> last6Hours;   // may be empty
  bool operator==(const EffectiveSunspots&) const = default;
};

// A station's latest measurement. A value the station did not scale is
// empty; its confidence is unknownConfidence when the service does not
// know it.
struct IonosondeReading {
  Instant time;
  std::string name;
  std::string code;
  double latitude = 0;       // degrees north
  double eastLongitude = 0;  // degrees east, -180 to 180
  int confidence = unknownConfidence;
  std::optional<double> criticalFrequency;  // foF2, MHz
  std::optional<double> muf3000;            // the MUF of a 3,000 km hop, MHz
  bool operator==(const IonosondeReading&) const = default;
};

// Each feed's records, in time order (stations in the order served),
// every time at most clockAllowance after `now`. SkyError naming the feed,
// the record and the field on the first fault; a body that is not JSON,
// nests deeper than deepestNesting or holds no record is refused whole.

// A list of lists whose first is a header naming the columns (found by
// name: "time_tag", "Kp"), or a list of records with those keys; Kp a
// number or a number in a text, 0 to 9 in thirds.
std::vector<KpReading> parseKpFeed(std::string_view text, Instant now);
// Records of "time_tag", "frequency", "flux" and "reporting_schedule":
// the "Noon" reports of 2800 MHz, one a day; other reports are passed by.
std::vector<FluxReading> parseFluxFeed(std::string_view text, Instant now);
// "24h" and "6h", lists of {"time", "ssn"}.
EffectiveSunspots parseEffectiveSunspotsFeed(std::string_view text, Instant now);
// A list of {"time", "cs", "fof2", "mufd", "station": {"name", "code",
// "latitude", "longitude"}}; latitude and longitude numbers or texts
// (longitude east, -180 to 360); "fof2" and "mufd" may be null.
std::vector<IonosondeReading> parseIonosondesFeed(std::string_view text, Instant now);

// The same checks of a body already parsed (as the kept copy holds it).
std::vector<KpReading> readKp(const nlohmann::json& body, Instant now);
std::vector<FluxReading> readFlux(const nlohmann::json& body, Instant now);
EffectiveSunspots readEffectiveSunspots(const nlohmann::json& body, Instant now);
std::vector<IonosondeReading> readIonosondes(const nlohmann::json& body, Instant now);

// A body parsed as JSON, refused ("not JSON: ...", "nests deeper than 8
// levels") before it is read when it is not.
nlohmann::json parseBody(std::string_view text);

// A time as the feeds write it, in UTC: "YYYY-MM-DDTHH:MM[:SS[.fraction]]"
// (a space for the T), with "Z" or "+00:00" or nothing after; nothing for
// any other text. The fraction is dropped.
std::optional<Instant> parseFeedTime(std::string_view text);
// "2026-07-15T12:00:00Z", as the kept copies write times. In seconds
// throughout: any time the feeds can name (years 1 to 9999) is one.
std::string isoTime(Instant time);

}  // namespace quorvex::sky
