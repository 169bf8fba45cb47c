#include "gis/data_output.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bands/band_colours.h"
#include "numeric/text.h"

namespace quorvex::map {

namespace {

// The hours asked for: one, or the whole day.
struct HourRange {
  int first;
  int last;
};
HourRange hoursOf(std::optional<int> hour) {
  return hour ? HourRange{*hour, *hour} : HourRange{0, hoursPerDay - 1};
}

std::string hourKey(int hour) {
  char key[16];
  std::snprintf(key, sizeof key, "muf_mhz_%02d", hour);
  return key;
}

// The printed figure as a number: "14.2" as 14.2.
double figureOf(Single muf) {
  const std::string figure = mufFigure(muf);
  double value = 0;
  std::from_chars(figure.data(), figure.data() + figure.size(), value);
  return value;
}

// What the runs waiting to be written may hold, about: a thread that the
// system holds back keeps the others only this far ahead of it.
constexpr std::size_t waitingBytes = std::size_t{32} << 20;

// The map computed and formatted run by run by `threads` threads and
// written in order; `formatRun(run, values, text)` appends a run's text,
// some `bytesPerCell` a cell.
template <typename FormatRun>
StreamedMap streamRuns(std::ostream& out, const Case& mapCase, const MapGrid& grid,
                       unsigned threads, std::size_t bytesPerCell, const FormatRun& formatRun) {
  const unsigned workers = std::clamp(threads, 1u, 1024u);
  const std::vector<CellRun> runs = cellRuns(grid, 16 * workers);
  // Room for every thread's run and as many again waiting to go out, and
  // for more as the budget allows.
  const std::size_t bytesPerRun = bytesPerCell * grid.cells() / runs.size();
  const std::size_t window =
      std::clamp(waitingBytes / std::max<std::size_t>(bytesPerRun, 1), 2 * std::size_t{workers} + 2,
                 std::max(runs.size(), 2 * std::size_t{workers} + 2));
  std::vector<std::string> texts(window);
  std::vector<std::size_t> withoutValue(window);
  // The buffers of runs written, for the runs to come: their memory is
  // already the process's, and warm.
  std::mutex spareLock;
  std::vector<std::string> spare;
  StreamedMap result;
  const auto work = [&](std::size_t i) {
    RunValues values;
    computeRun(mapCase, grid, runs[i], values);
    // Formatted on the stack, where no other thread's slot shares the
    // cache line.
    std::string text;
    {
      const std::lock_guard<std::mutex> held(spareLock);
      if (!spare.empty()) {
        text = std::move(spare.back());
        spare.pop_back();
      }
    }
    text.clear();
    text.reserve(bytesPerRun + bytesPerRun / 4);
    formatRun(runs[i], values, text);
    texts[i % window] = std::move(text);
    withoutValue[i % window] = values.cellsWithoutValue;
  };
  const auto take = [&](std::size_t i) {
    std::string text = std::move(texts[i % window]);
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
      result.writeError = errno;
      return false;
    }
    result.cellsWithoutValue += withoutValue[i % window];
    const std::lock_guard<std::mutex> held(spareLock);
    spare.push_back(std::move(text));
    return true;
  };
  result.complete = forEachInOrder(runs.size(), threads, window, work, take);
  return result;
}

// The station as a Point, with the case's figures as properties.
nlohmann::json stationFeature(const MapDescription& description) {
  using nlohmann::json;
  const Case& c = description.mapCase;
  json station = {{"station", description.stationText},
                  {"day", static_cast<int>(c.day)},
                  {"month", static_cast<int>(c.month)},
                  {"sunspot_number", decimalValue(c.sunspotNumber)},
                  {"band_rule", geoJsonBandRule}};
  if (c.solarFlux != 0) station["solar_flux"] = decimalValue(c.solarFlux);
  return {{"type", "Feature"},
          {"geometry",
           {{"type", "Point"}, {"coordinates", {decimalValue(c.transmitter.eastLongitude()), decimalValue(c.transmitter.latitude())}}}},
          {"properties", std::move(station)}};
}

// The shortest decimal of each column's centre and its comma, once for
// every row.
std::vector<std::string> longitudeFields(const MapGrid& grid) {
  std::vector<std::string> fields;
  for (int column = 0; column < grid.columns(); ++column) {
    fields.push_back(degreesText(grid.longitudeOf(column)) + ",");
  }
  return fields;
}

}  // namespace

StreamedMap writeCsv(std::ostream& out, const Case& mapCase, const MapGrid& grid,
                     std::optional<int> hour, unsigned threads) {
  const HourRange hours = hoursOf(hour);
  const std::vector<std::string> longitudes = longitudeFields(grid);
  std::array<std::string, hoursPerDay> hourTexts;  // "7,"
  for (int h = 0; h < hoursPerDay; ++h) hourTexts[static_cast<std::size_t>(h)] = std::to_string(h) + ",";
  errno = 0;
  out << "lat,lon,utc,muf_mhz\r\n";
  if (!out) return StreamedMap{false, errno, 0};
  const auto formatRun = [&](const CellRun& run, const RunValues& cells, std::string& text) {
    // Each line composed in one buffer and appended once: the cell's
    // "lat,lon," stays in place while the hour and the figure change.
    char line[64];
    const std::string lat = degreesText(grid.latitudeOf(run.row)) + ",";
    std::memcpy(line, lat.data(), lat.size());
    for (int c = run.firstColumn; c < run.endColumn; ++c) {
      const std::string& lon = longitudes[static_cast<std::size_t>(c)];
      const auto column = static_cast<std::size_t>(c - run.firstColumn);
      char* const hourAt = line + lat.size() + lon.size();
      std::memcpy(line + lat.size(), lon.data(), lon.size());
      for (int h = hours.first; h <= hours.last; ++h) {
        const std::string& hourText = hourTexts[static_cast<std::size_t>(h)];
        char* end = std::copy(hourText.begin(), hourText.end(), hourAt);
        std::string figure;
        if (cells.hasValue[column]) figure = mufFigure(cells.values[column][static_cast<std::size_t>(h)]);
        if (figure.size() > sizeof line - 2 - static_cast<std::size_t>(end - line)) {
          // A figure too long for the line (none the model gives).
          text.append(line, static_cast<std::size_t>(end - line)).append(figure).append("\r\n");
          continue;
        }
        end = std::copy(figure.begin(), figure.end(), end);
        *end++ = '\r';
        *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
      }
    }
  };
  // "-89.75,-179.75,23,12.3\r\n"
  const std::size_t bytesPerCell = 24 * (static_cast<std::size_t>(hours.last - hours.first) + 1);
  return streamRuns(out, mapCase, grid, threads, bytesPerCell, formatRun);
}

StreamedMap writeGeoJsonCells(std::ostream& out, const MapDescription& description,
                              const MapGrid& grid, std::optional<int> hour, unsigned threads) {
  using nlohmann::json;
  const HourRange hours = hoursOf(hour);
  const double half = grid.cellDegrees() / 2;
  errno = 0;
  out << "{\"type\":\"FeatureCollection\",\"features\":[\n";
  if (!out) return StreamedMap{false, errno, 0};
  const auto formatRun = [&](const CellRun& run, const RunValues& cells, std::string& text) {
    const double lat = grid.latitudeOf(run.row);
    for (int column = run.firstColumn; column < run.endColumn; ++column) {
      const auto c = static_cast<std::size_t>(column - run.firstColumn);
      const double lon = grid.longitudeOf(column);
      const double west = lon - half, east = lon + half, south = lat - half, north = lat + half;
      json properties = {{"lat", lat}, {"lon", lon}};
      for (int h = hours.first; h <= hours.last; ++h) {
        properties[hourKey(h)] = cells.hasValue[c]
                                     ? json(figureOf(cells.values[c][static_cast<std::size_t>(h)]))
                                     : json(nullptr);
      }
      // The exterior ring counter-clockwise, closed on its first corner.
      const json feature = {
          {"type", "Feature"},
          {"geometry",
           {{"type", "Polygon"},
            {"coordinates",
             json::array({json::array({{west, south}, {east, south}, {east, north},
                                       {west, north}, {west, south}})})}}},
          {"properties", std::move(properties)}};
      text += feature.dump();
      text += ",\n";
    }
  };
  // The polygon, the centre and a property an hour.
  const std::size_t bytesPerCell = 180 + 20 * (static_cast<std::size_t>(hours.last - hours.first) + 1);
  StreamedMap result = streamRuns(out, description.mapCase, grid, threads, bytesPerCell, formatRun);
  if (!result.complete) return result;
  out << stationFeature(description).dump() << "\n]}\n";
  return result;
}

void writeGeoJsonBands(std::ostream& out, const MapDescription& description,
                       const std::vector<int>& hours,
                       const std::vector<std::vector<ClassArea>>& areas) {
  using nlohmann::json;
  out << "{\"type\":\"FeatureCollection\",\"features\":[\n";
  for (std::size_t h = 0; h < hours.size() && h < areas.size() && out; ++h) {
    for (const ClassArea& area : areas[h]) {
      const CellBand cell = cellBandOfClass(area.classNumber);
      json polygons = json::array();
      for (const Polygon& polygon : area.polygons) {
        json rings = json::array();
        for (const Ring& ring : polygon) {
          json points = json::array();
          for (const auto& [lon, lat] : ring) points.push_back({lon, lat});
          rings.push_back(std::move(points));
        }
        polygons.push_back(std::move(rings));
      }
      const bool isBand = cell.kind == CellKind::band;
      const Band* band = isBand ? &amateurBands[static_cast<std::size_t>(cell.band)] : nullptr;
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%06X", colourOf(cell));
      const json feature = {
          {"type", "Feature"},
          {"geometry", {{"type", "MultiPolygon"}, {"coordinates", std::move(polygons)}}},
          {"properties",
           {{"utc", hours[h]},
            {"class", cell.kind == CellKind::noValue      ? "no_value"
                      : cell.kind == CellKind::belowBands ? "below_bands"
                                                          : "band"},
            {"band", band ? json(band->name) : json(nullptr)},
            {"lowest_mhz", band ? json(band->lowestTenths / 10.0) : json(nullptr)},
            {"cells", area.cells},
            {"colour", colour}}}};
      out << feature.dump() << ",\n";
      if (!out) return;
    }
  }
  out << stationFeature(description).dump() << "\n]}\n";
}

}  // namespace quorvex::map
