// Any bytes as the two solar files: never a crash or an exception other
// than the refusal; an accepted pair gives months in order with values in
// range, a table where each month is found, and a kept text that reads
// back as the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "solar/stored_table.h"

using namespace quorvex::solar;

namespace {

bool inRange(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

void checkTable(const StoredTable& stored) {
  for (std::size_t i = 1; i < stored.predicted.size(); ++i) {
    if (!(stored.predicted[i - 1].month < stored.predicted[i].month)) std::abort();
  }
  for (std::size_t i = 1; i < stored.observed.size(); ++i) {
    if (!(stored.observed[i - 1].month < stored.observed[i].month)) std::abort();
  }
  const std::vector<Entry>& entries = stored.table.entries;
  if (entries.empty()) std::abort();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (i > 0 && !(entries[i - 1].month < entry.month)) std::abort();
    if (!inRange(entry.flux, lowestFlux, highestFlux)) std::abort();
    if (entry.sunspotNumber && !inRange(*entry.sunspotNumber, lowestSunspotNumber, highestSunspotNumber)) {
      std::abort();
    }
    const std::optional<Entry> found = lookUp(stored.table, entry.month.year, entry.month.month);
    if (!found || !(*found == entry)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The forecast, a NUL, the observations; without a NUL both files are the input.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string predicted = input.substr(0, split);
  const std::string observed = split == std::string::npos ? input : input.substr(split + 1);
  try {
    parsePredictedFile(input);
  } catch (const SolarError&) {
  }
  try {
    parseObservedFile(input);
  } catch (const SolarError&) {
  }
  try {
    const CheckedDownload checked = checkDownload(predicted, observed, TimePoint{}, "http://x");
    checkTable(checked.stored);
    const StoredTable back = readStoredTable(checked.fileText, "kept");
    if (!(back.table == checked.stored.table) || back.url != "http://x") std::abort();
  } catch (const SolarError&) {
  }
  return 0;
}
