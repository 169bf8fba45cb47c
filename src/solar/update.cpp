/*
 * Downloads both files, checks and merges them, and only then hands the text to the cache. A
 * failed download or check throws before storeTableText is called, so the order of these steps is
 * what protects the kept table.
 */
#include "solar/update.h"

#include "solar/cache.h"

namespace quorvex::solar {

std::string fileUrl(std::string_view baseUrl, std::string_view fileName) {
  std::string url(baseUrl);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/json/solar-cycle/" + std::string(fileName);
}

StoredTable updateSolarTable(const SolarSettings& settings, const FetchLimits& limits,
                             const Fetcher& fetch, TimePoint now) {
  // Tested before any download, so that nothing is fetched that could not be kept.
  if (settings.cacheDir.empty()) {
    throw SolarError{"no folder to keep the table in: neither XDG_CACHE_HOME nor HOME is set"};
  }
  const auto download = [&](std::string_view fileName) {
    FetchRequest request{fileUrl(settings.url, fileName), settings.caFile, limits};
    std::string error;
    std::optional<std::string> body = fetch(request, error);
    if (!body) throw SolarError{request.url + ": " + error};
    return std::move(*body);
  };
  const std::string predicted = download(predictedFileName);
  const std::string observed = download(observedFileName);
  CheckedDownload checked = checkDownload(predicted, observed, now, settings.url);
  storeTableText(settings.cacheDir, checked.fileText);
  // A member of a local is not moved implicitly on return; without std::move the lists would be
  // copied.
  return std::move(checked.stored);
}

}  // namespace quorvex::solar
