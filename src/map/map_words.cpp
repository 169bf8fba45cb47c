/*
 * Turns the grid of hourly figures into sentences for one hour. Each grid cell with a value falls
 * in a zone, a sector of bearing crossed with a ring of distance from the station, and adds its
 * area to that zone's totals. The totals are then read back band by band and sector by sector: a
 * zone counts as open when at least half of its area is, and neighbouring open rings are joined
 * into one range. Places are judged apart from the zones, by the figure of the cell they lie in.
 */
#include "map/map_words.h"

#include <array>
#include <cmath>

#include "bands/amateur_bands.h"
#include "map/sphere.h"

namespace quorvex::map {

namespace {

constexpr int sectorCount = 360 / wordsSectorDegrees;
// Rings out to the antipode, 180 degrees of arc away.
const int ringCount = static_cast<int>(std::ceil(180 * kmPerDegree / wordsRingKilometres));

struct Zone {
  int sector = 0;
  int ring = 0;
};

// A bearing of 95 degrees and a distance of 5,100 km give sector 3 and ring 2. The remainder
// brings a bearing of 360 back to sector 0, and the minimum keeps a point at the antipode in the
// last ring, so that both can index the zone totals.
Zone zoneOf(GeoPoint station, GeoPoint point) {
  const int sector = static_cast<int>(bearingDegrees(station, point) / wordsSectorDegrees) % sectorCount;
  const int ring = std::min(static_cast<int>(arcDegrees(station, point) * kmPerDegree / wordsRingKilometres), ringCount - 1);
  return {sector, ring};
}

// "0 to 5,000 km" for the rings first..last.
std::string ringsText(int first, int last) {
  const std::string nearest = kilometresText(first * wordsRingKilometres);  // "2,500 km"
  // The outermost ring ends at the antipode, so its nominal outer edge is cut to half the way
  // round the Earth.
  const double farthest = std::min((last + 1) * wordsRingKilometres, 180 * kmPerDegree);
  return nearest.substr(0, nearest.size() - 3) + " to " + kilometresText(farthest);
}

// The rings in a state, as runs: "0 to 5,000 km and 7,500 to 10,000 km".
std::string ringRuns(const std::vector<bool>& inState) {
  std::string text;
  for (int ring = 0; ring < static_cast<int>(inState.size());) {
    if (!inState[static_cast<std::size_t>(ring)]) {
      ++ring;
      continue;
    }
    int last = ring;
    while (last + 1 < static_cast<int>(inState.size()) && inState[static_cast<std::size_t>(last + 1)]) ++last;
    text += (text.empty() ? "" : " and ") + ringsText(ring, last);
    ring = last + 1;
  }
  return text;
}

}  // namespace

std::string mapWords(const MufMap& map, const MapDescription& description, int hour, std::optional<int> band,
                     const std::vector<NamedPlace>& places) {
  const GeoPoint station = stationPoint(description.mapCase);
  // The area of each zone, and of it where each band opens on most days and
  // on some days at least.
  const std::size_t zones = static_cast<std::size_t>(sectorCount * ringCount);
  std::vector<double> area(zones, 0);
  // Both sums start at zero. A cell open on most days is added to someDays as well, so someDays is
  // never below mostDays.
  std::vector<std::array<double, bandCount>> mostDays(zones), someDays(zones);
  for (int row = 0; row < map.grid.rows(); ++row) {
    // Cells equal in degrees shrink towards the poles: one at 60 degrees of latitude counts half
    // as much as one at the equator.
    const double weight = std::cos(map.grid.latitudeOf(row) * M_PI / 180);
    for (int column = 0; column < map.grid.columns(); ++column) {
      const std::optional<Single> muf = map.mufAt(row, column, hour);
      // A cell without a value stays out of the area too, so it counts neither as open nor as
      // closed.
      if (!muf) continue;
      const Zone zone = zoneOf(station, GeoPoint::fromEastLongitude(map.grid.latitudeOf(row), map.grid.longitudeOf(column)));
      const std::size_t z = static_cast<std::size_t>(zone.sector * ringCount + zone.ring);
      area[z] += weight;
      for (int b = 0; b < bandCount; ++b) {
        const BandOpening opening = bandOpening(*muf, b);
        if (opening == BandOpening::mostDays) mostDays[z][static_cast<std::size_t>(b)] += weight;
        if (opening != BandOpening::closed) someDays[z][static_cast<std::size_t>(b)] += weight;
      }
    }
  }

  std::string out = "Map from " + description.stationText + ", " + dateText(description.mapCase) + ", " +
                    activityText(description) + ", at " + std::to_string(hour) + " UTC.\n";
  out += "Bearings are sectors of " + std::to_string(wordsSectorDegrees) +
         " degrees clockwise from true north; distances are rings of " + kilometresText(wordsRingKilometres) +
         "; a ring opens on most days (at or below 0.85 of the MUF) or on some days (above that up to the MUF) "
         "where at least half of it does; the places listed open in their own cell.\n";
  const int first = band.value_or(0);
  const int last = band.value_or(bandCount - 1);
  for (int b = first; b <= last; ++b) {
    const auto bi = static_cast<std::size_t>(b);
    bool everywhere = true;
    for (std::size_t z = 0; z < zones; ++z) everywhere = everywhere && (area[z] <= 0 || 2 * mostDays[z][bi] >= area[z]);
    if (everywhere) {
      out += bandWording(b) + ": most days in every direction at every distance.\n";
      continue;
    }
    bool anywhere = false;
    for (int sector = 0; sector < sectorCount; ++sector) {
      std::vector<bool> most(static_cast<std::size_t>(ringCount)), some(static_cast<std::size_t>(ringCount));
      bool open = false;
      for (int ring = 0; ring < ringCount; ++ring) {
        const std::size_t z = static_cast<std::size_t>(sector * ringCount + ring);
        if (area[z] <= 0) continue;
        const bool onMost = 2 * mostDays[z][bi] >= area[z];
        // With 30 percent of a ring open on most days and another 30 on some days, the first test
        // fails at 30 and this one passes at 60, so the ring is reported for some days.
        const bool onSome = !onMost && 2 * someDays[z][bi] >= area[z];
        most[static_cast<std::size_t>(ring)] = onMost;
        some[static_cast<std::size_t>(ring)] = onSome;
        open = open || onMost || onSome;
      }
      if (!open) continue;
      anywhere = true;
      std::string line = bandWording(b) + ", bearing " + std::to_string(sector * wordsSectorDegrees) + " to " +
                         std::to_string((sector + 1) * wordsSectorDegrees) + " degrees: ";
      const std::string mostText = ringRuns(most);
      const std::string someText = ringRuns(some);
      if (!mostText.empty()) line += "most days " + mostText;
      if (!someText.empty()) line += (mostText.empty() ? "" : "; ") + std::string("some days ") + someText;
      line += ".";
      std::string there;
      for (const NamedPlace& place : places) {
        // The sector comes from the place's own position but the opening from its cell, so a place
        // can be listed although its ring is not named in the line.
        if (zoneOf(station, place.point).sector != sector) continue;
        const GridCell cell = cellUnder(map.grid, place.point);
        const std::optional<Single> muf = map.mufAt(cell.row, cell.column, hour);
        // Semicolons between them: a name may hold a comma ("Juan de Nova, Europa").
        if (muf && bandOpening(*muf, b) != BandOpening::closed) there += (there.empty() ? "" : "; ") + place.name;
      }
      if (!there.empty()) line += " There: " + there + (there.back() == '.' ? "" : ".");
      out += line + "\n";
    }
    if (!anywhere) out += bandWording(b) + ": closed in every direction.\n";
  }
  return out;
}

}  // namespace quorvex::map
