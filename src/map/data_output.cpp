/*
 * Writes a computed map as text: CSV rows, or GeoJSON polygons followed by the station's point.
 * Both writers walk the grid row by row and take their figures through mufFigure, so the two
 * formats agree to the last digit. They do not test the stream; runMap looks at its state once
 * they have returned.
 */
#include "map/data_output.h"

#include <charconv>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "map/bands.h"
#include "numeric/text.h"

namespace quorvex::map {

namespace {

// The hours asked for: one, or the whole day.
struct HourRange {
  // Both ends are included: one hour gives first equal to last, and the whole day runs from 0 to
  // 23.
  int first;
  int last;
};
HourRange hoursOf(std::optional<int> hour) {
  return hour ? HourRange{*hour, *hour} : HourRange{0, hoursPerDay - 1};
}

// Two digits keep the hours in order, since the JSON object sorts its keys as text: "muf_mhz_10"
// would come before "muf_mhz_6", but "muf_mhz_06" comes first.
std::string hourKey(int hour) {
  char key[16];
  std::snprintf(key, sizeof key, "muf_mhz_%02d", hour);
  return key;
}

// The printed figure as a number: "14.2" as 14.2.
double figureOf(Single muf) {
  // Goes by way of the text because widening the single itself would show digits such as
  // 14.199999809 for 14.2.
  const std::string figure = mufFigure(muf);
  double value = 0;
  std::from_chars(figure.data(), figure.data() + figure.size(), value);
  return value;
}

}  // namespace

void writeCsv(std::ostream& out, const MufMap& map, std::optional<int> hour) {
  const MapGrid& grid = map.grid;
  const HourRange hours = hoursOf(hour);
  out << "lat,lon,utc,muf_mhz\n";
  for (int row = 0; row < grid.rows(); ++row) {
    const std::string lat = degreesText(grid.latitudeOf(row));
    for (int column = 0; column < grid.columns(); ++column) {
      // The same for each hour of the cell, so it is built once. At 50 north, 4 east, hour 6
      // without a value gives "50,4,6," with the last field empty.
      const std::string cell = lat + "," + degreesText(grid.longitudeOf(column)) + ",";
      for (int h = hours.first; h <= hours.last; ++h) {
        const auto muf = map.mufAt(row, column, h);
        out << cell << h << ',' << (muf ? mufFigure(*muf) : "") << '\n';
      }
    }
  }
}

void writeGeoJson(std::ostream& out, const MufMap& map, const MapDescription& description,
                  std::optional<int> hour) {
  using nlohmann::json;
  const MapGrid& grid = map.grid;
  const HourRange hours = hoursOf(hour);
  const double half = grid.cellDegrees() / 2;
  // Written feature by feature: a fine grid holds a quarter of a million.
  out << "{\"type\":\"FeatureCollection\",\"features\":[\n";
  for (int row = 0; row < grid.rows(); ++row) {
    const double lat = grid.latitudeOf(row);
    for (int column = 0; column < grid.columns(); ++column) {
      const double lon = grid.longitudeOf(column);
      // A cell of 2 degrees centred on latitude 51 and longitude 1 reaches from 50 to 52 and from
      // 0 to 2.
      const double west = lon - half, east = lon + half, south = lat - half, north = lat + half;
      json properties = {{"lat", lat}, {"lon", lon}};
      for (int h = hours.first; h <= hours.last; ++h) {
        const auto muf = map.mufAt(row, column, h);
        properties[hourKey(h)] = muf ? json(figureOf(*muf)) : json(nullptr);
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
      // The comma after the last cell is right too, because the station's point follows it as the
      // final feature.
      out << feature.dump() << ",\n";
    }
  }
  const MapCase& c = description.mapCase;
  json station = {{"station", description.stationText},
                  {"day", decimalValue(c.day)},
                  {"month", decimalValue(c.month)},
                  {"sunspot_number", decimalValue(c.sunspotNumber)}};
  if (description.solarFlux) station["solar_flux"] = decimalValue(*description.solarFlux);
  // GeoJSON puts longitude before latitude, the reverse of the CSV columns.
  const json point = {
      {"type", "Feature"},
      {"geometry", {{"type", "Point"}, {"coordinates", {decimalValue(c.station.eastLongitude()), decimalValue(c.station.latitude())}}}},
      {"properties", std::move(station)}};
  out << point.dump() << "\n]}\n";
}

}  // namespace quorvex::map
