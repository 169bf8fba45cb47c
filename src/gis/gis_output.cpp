/*
 * Each function looks up its entry point in the module by symbol and calls it. A refused lookup
 * and a failed call both come back as message text, and an empty optional means success.
 */
#include "gis/gis_output.h"

#include <mutex>

#include "gis/gis.h"
#include "module/module.h"

namespace quorvex::map {

std::optional<std::string> writeGeoTiff(std::ostream& out, const MufMap& map,
                                        const MapDescription& description,
                                        const std::vector<int>& hours, unsigned threads) {
  const Expected<GeoTiffEntry*> write = module::function<GeoTiffEntry>(gisModuleName, geoTiffSymbol);
  if (!write) return write.refusal().text;
  std::string why;
  std::string bytes;
  // Returning before the write leaves `out` untouched on failure.
  if (!(*write)(map, description, hours, threads, bytes, why)) return why;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return std::nullopt;
}

std::optional<std::string> dissolveBands(const std::vector<ClassGrid>& grids, unsigned threads,
                                         std::vector<std::vector<ClassArea>>& areas) {
  const Expected<DissolveEntry*> found = module::function<DissolveEntry>(gisModuleName, dissolveSymbol);
  if (!found) return found.refusal().text;
  DissolveEntry* dissolve = *found;
  // Sized before the work is shared out, so call i fills its own element without a lock and no
  // element moves meanwhile.
  areas.assign(grids.size(), {});
  std::mutex failure;
  std::optional<std::string> firstFailure;
  // Each hour's grid is a dataset of its own, so the hours share out.
  forEachInOrder(
      grids.size(), threads, grids.size(),
      [&](std::size_t i) {
        std::string whyNot;
        if (!dissolve(grids[i], areas[i], whyNot)) {
          // The first failure to take the lock wins, not the lowest index: if grid 5 gets here
          // before grid 2, grid 5's message is returned.
          const std::lock_guard<std::mutex> held(failure);
          if (!firstFailure) firstFailure = whyNot;
        }
      },
      [](std::size_t) { return true; });
  return firstFailure;
}

}  // namespace quorvex::map
