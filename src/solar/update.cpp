/*
 * Runs an update as a chain in which each step must succeed before the next: download both files,
 * check and merge them, test the months covered, then store. Failures found here are thrown as
 * SolarError, and storing comes last so that they leave the kept table alone.
 */
#include "solar/update.h"

#include "solar/cache.h"

namespace quorvex::solar {

static_assert(monthsAheadNeeded == 2, "the refusal below says \"the next two\"");

std::string fileUrl(std::string_view baseUrl, std::string_view fileName) {
  std::string url(baseUrl);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/json/solar-cycle/" + std::string(fileName);
}

StoredTable updateSolarTable(const SolarSettings& settings, const FetchLimits& limits,
                             const Fetcher& fetch, TimePoint now, Month thisMonth) {
  // Tested first, so that nothing is downloaded that could not be kept.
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
  // A table a prediction of today would then find without its month is
  // no update.
  const Month lastNeeded = monthsAfter(thisMonth, monthsAheadNeeded);
  const std::vector<MonthRun> lacking = monthsLacking(checked.stored.table, thisMonth, lastNeeded);
  if (!lacking.empty()) {
    std::string lacks;
    for (const MonthRun& run : lacking) lacks += (lacks.empty() ? "" : ", ") + runText(run);
    throw SolarError{"the files leave months uncovered: the table needs " +
                     runText({thisMonth, lastNeeded}) + " (this month and the next two) and lacks " + lacks};
  }
  storeTableText(settings.cacheDir, checked.fileText);
  return std::move(checked.stored);
}

}  // namespace quorvex::solar
