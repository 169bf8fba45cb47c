/*
 * Turns a downloaded feed body into checked values and the text that keeps them, and turns that
 * text back into values. Both ways go through readValues, so whatever recordsOf writes must be in
 * a form the feed's own reader accepts. On writing, the variant's alternative decides the shape of
 * the records; on reading, the feed asked for decides it.
 */
#include "sky/kept_feed.h"

#include <nlohmann/json.hpp>

namespace quorvex::sky {

namespace {

using nlohmann::json;

// Written as the value of "quorvex-sky-feed". readKeptFeed refuses any other number, so changing
// it makes the copies already on disk unreadable until they are fetched again.
constexpr int formatVersion = 1;

json timeText(Instant time) { return isoTime(time); }

json optionalNumber(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

// The values in the feed's own shape, the fields the program uses alone.
json recordsOf(const FeedValues& values) {
  json records = json::array();
  if (const auto* kp = std::get_if<std::vector<KpReading>>(&values)) {
    // Each list of pairs becomes one object. Kp goes out as a fraction, 16 thirds as 5.333..., and
    // readKp has to bring it back to whole thirds.
    for (const KpReading& r : *kp) records.push_back({{"time_tag", timeText(r.time)}, {"Kp", r.kp()}});
  } else if (const auto* flux = std::get_if<std::vector<FluxReading>>(&values)) {
    for (const FluxReading& r : *flux) {
      // FluxReading holds neither the frequency nor the schedule, but readFlux passes by reports
      // other than the noon ones of 2800 MHz: without these two constants the kept copy would read
      // as having no record.
      records.push_back({{"time_tag", timeText(r.time)}, {"frequency", 2800}, {"flux", r.flux},
                         {"reporting_schedule", "Noon"}});
    }
  } else if (const auto* sunspots = std::get_if<EffectiveSunspots>(&values)) {
    const auto window = [](const std::vector<SunspotReading>& readings) {
      json list = json::array();
      for (const SunspotReading& r : readings) {
        list.push_back({{"time", timeText(r.time)}, {"ssn", r.sunspotNumber}});
      }
      return list;
    };
    records = {{"24h", window(sunspots->last24Hours)}, {"6h", window(sunspots->last6Hours)}};
  } else {
    for (const IonosondeReading& r : std::get<std::vector<IonosondeReading>>(values)) {
      records.push_back({{"time", timeText(r.time)},
                         {"cs", r.confidence},
                         {"fof2", optionalNumber(r.criticalFrequency)},
                         {"mufd", optionalNumber(r.muf3000)},
                         {"station",
                          {{"name", r.name},
                           {"code", r.code},
                           {"latitude", r.latitude},
                           {"longitude", r.eastLongitude}}}});
    }
  }
  return records;
}

FeedValues readValues(Feed feed, const json& records, Instant now) {
  switch (feed) {
    case Feed::kp: return readKp(records, now);
    case Feed::flux: return readFlux(records, now);
    case Feed::effectiveSunspots: return readEffectiveSunspots(records, now);
    case Feed::ionosondes: break;
  }
  return readIonosondes(records, now);
}

// One record a line, so that the kept file can be read and compared.
std::string recordsText(const json& records) {
  const auto list = [](const json& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Bytes that are not valid UTF-8 become the replacement character; the default handler would
      // throw nlohmann's own exception instead.
      out += (i ? ",\n  " : "\n  ") + items[i].dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return out + "]";
  };
  if (records.is_array()) return list(records);
  return "{\"24h\": " + list(records["24h"]) + ",\n \"6h\": " + list(records["6h"]) + "}";
}

}  // namespace

std::string keptFileName(Feed feed) { return "sky-" + std::string(feedWord(feed)) + ".json"; }

CheckedFeed checkFeed(Feed feed, std::string_view body, Instant fetched, std::string url) {
  CheckedFeed result;
  // readValues throws on the first fault, so no text is made from a refused body. The address is
  // moved here, so the text below takes it from result.kept.
  result.kept = KeptFeed{feed, fetched, std::move(url), readValues(feed, parseBody(body), fetched)};
  result.fileText = "{\"quorvex-sky-feed\": " + std::to_string(formatVersion) + ",\n \"feed\": " +
                    json(feedWord(feed)).dump() + ",\n \"fetched\": " + timeText(fetched).dump() +
                    ",\n \"url\": " +
                    json(result.kept.url).dump(-1, ' ', false, json::error_handler_t::replace) +
                    ",\n \"records\": " + recordsText(recordsOf(result.kept.values)) + "}\n";
  return result;
}

KeptFeed readKeptFeed(Feed feed, std::string_view fileText, std::string_view where) {
  const auto fail = [&](const std::string& what) { throw SkyError{std::string(where) + ": " + what}; };
  json file;
  try {
    file = parseBody(fileText);
  } catch (const SkyError& error) {
    fail(error.message);
  }
  if (!file.is_object()) fail("not a kept feed");
  const auto version = file.find("quorvex-sky-feed");
  if (version == file.end() || *version != formatVersion) fail("not a kept feed of this program");
  const auto word = file.find("feed");
  if (word == file.end() || *word != feedWord(feed)) {
    fail("not the " + std::string(feedTitle(feed)) + " (\"feed\" is not \"" + std::string(feedWord(feed)) +
         "\")");
  }
  const auto fetched = file.find("fetched");
  std::optional<Instant> time;
  // get_ref on anything but a text would throw nlohmann's exception, not SkyError, hence the type
  // test first.
  if (fetched != file.end() && fetched->is_string()) time = parseFeedTime(fetched->get_ref<const std::string&>());
  if (!time) fail("\"fetched\" is missing or not a time");
  const auto url = file.find("url");
  if (url == file.end() || !url->is_string()) fail("\"url\" is missing or not a text");
  const auto records = file.find("records");
  if (records == file.end()) fail("\"records\" is missing");
  try {
    // The file's own time serves as now, so a copy gives the same result whenever it is read:
    // fetched at 12:00, a record of 12:05 passes and one of 12:06 is refused.
    return KeptFeed{feed, *time, url->get<std::string>(), readValues(feed, *records, *time)};
  } catch (const SkyError& error) {
    fail(error.message);
  }
  // Not reached, as fail always throws; its void return type does not show that.
  return {};
}

// Null both without a readable copy and when the values are of another alternative. The pointer
// leads into this object and is good only as long as the copy it points to.
const std::vector<KpReading>* TodaysSky::kp() const {
  const auto& kept = (*this)[Feed::kp].feed;
  return kept ? std::get_if<std::vector<KpReading>>(&kept->values) : nullptr;
}

const std::vector<FluxReading>* TodaysSky::flux() const {
  const auto& kept = (*this)[Feed::flux].feed;
  return kept ? std::get_if<std::vector<FluxReading>>(&kept->values) : nullptr;
}

const EffectiveSunspots* TodaysSky::effectiveSunspots() const {
  const auto& kept = (*this)[Feed::effectiveSunspots].feed;
  return kept ? std::get_if<EffectiveSunspots>(&kept->values) : nullptr;
}

const std::vector<IonosondeReading>* TodaysSky::ionosondes() const {
  const auto& kept = (*this)[Feed::ionosondes].feed;
  return kept ? std::get_if<std::vector<IonosondeReading>>(&kept->values) : nullptr;
}

}  // namespace quorvex::sky
