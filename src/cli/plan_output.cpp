/*
 * Writes a finished plan as CSV text or as one JSON object. Both walk the destinations in the
 * plan's order and, inside each, the UTC hours from 0, and derive the bands from each hour's MUF.
 * Where a destination is the station itself, the MUF and band fields are empty in CSV and null in
 * JSON. plan.facts.local is read for each hour, so it has to be set beforehand.
 */
#include "cli/plan_output.h"

#include "bands/amateur_bands.h"
#include "bands/band_colours.h"
#include "cli/predict_output.h"
#include "zone/local_time.h"

namespace quorvex::cli {

namespace {

// No value when bandOf puts the MUF in a cell that is not a band; planJson then writes null.
std::optional<std::string> highestBand(Single muf) {
  const CellBand cell = bandOf(muf);
  if (cell.kind != CellKind::band) return std::nullopt;
  return bandName(cell.band);
}

}  // namespace

// Text without special characters comes back as it is, empty text included. The text a "b", c
// becomes "a ""b"", c".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The order is tied to planCsv, which fills fields by position: six for the destination, five for
// the hour, then four from solarCsvFields. A column changed here has to change there too.
std::vector<std::string> planCsvColumns() {
  return {"destination", "to_label",     "to_lat",       "to_lon", "to_locator",  "same_location",
          "utc",         "local_time",   "muf_mhz",      "highest_band", "band_open", "solar_source",
          "solar_month", "flux",         "sunspot_number"};
}

std::string planCsv(const Plan& plan) {
  std::string out;
  for (const std::string& column : planCsvColumns()) out += (out.empty() ? "" : ",") + column;
  out += "\r\n";
  const std::string solar = solarCsvFields(plan.facts.solar);
  for (const PlanDestination& d : plan.destinations) {
    const nlohmann::ordered_json to = endJson(d.pathCase.rxLabel, d.pathCase.receiver);
    // Built once for the destination and repeated on each of its rows; it ends in a comma, ready
    // for the hour.
    const std::string ends = csvField(d.given) + "," + csvField(to["label"].get<std::string>()) + "," +
                             to["lat"].dump() + "," + to["lon"].dump() + "," + to["locator"].get<std::string>() +
                             "," + (d.row.sameLocation ? "1" : "0") + ",";
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      const auto h = static_cast<std::size_t>(hour);
      const Single muf = d.row.muf[h];
      out += ends;
      out += std::to_string(hour);
      out += ',';
      out += plan.facts.local->iso[h];
      out += ',';
      if (!d.row.sameLocation) {
        // One reading of the figure for the MUF and its bands.
        const std::string figure = mufFigure(muf);
        const std::optional<int> highest = highestBandOpen(muf);
        out += figure;
        out += ',';
        if (highest) out += bandName(*highest);
        out += ',';
        // The band counts as open when the highest open one has an index at least as high: for
        // band 3, a highest of 5 gives 1, while 2 or none gives 0. Without --band the field stays
        // empty.
        if (plan.band) out += highest && *highest >= *plan.band ? '1' : '0';
      } else {
        // Two commas part three empty fields, so the solar fields keep their columns.
        out += ",,";
      }
      out += ',';
      out += solar;
      out += "\r\n";
    }
  }
  return out;
}

// ordered_json keeps keys in the order they are first assigned, so moving these statements changes
// the output.
nlohmann::ordered_json planJson(const Plan& plan) {
  nlohmann::ordered_json json;
  json["from"] = endJson(plan.fromLabel, plan.from);
  json["day"] = plan.facts.date.day;
  json["month"] = plan.facts.date.month;
  json["year"] = plan.facts.date.year;
  json["solar"] = solarJson(plan.facts.solar);
  json["time_zone"] = plan.facts.zoneName;
  json["band"] = plan.band ? nlohmann::ordered_json(bandName(*plan.band)) : nullptr;
  nlohmann::ordered_json destinations = nlohmann::ordered_json::array();
  for (const PlanDestination& d : plan.destinations) {
    nlohmann::ordered_json destination;
    destination["destination"] = d.given;
    destination["to"] = endJson(d.pathCase.rxLabel, d.pathCase.receiver);
    destination["same_location"] = d.row.sameLocation;
    destination["short_path"] = wayJson(d.row.geometry.shortPath);
    destination["long_path"] = wayJson(d.row.geometry.longPath);
    destination["open_hours"] =
        plan.band && !d.row.sameLocation ? nlohmann::ordered_json(tables::openHours(d.row, *plan.band)) : nullptr;
    nlohmann::ordered_json hours = nlohmann::ordered_json::array();
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      const auto h = static_cast<std::size_t>(hour);
      const Single muf = d.row.muf[h];
      nlohmann::ordered_json row;
      row["utc"] = hour;
      row["local_time"] = plan.facts.local->iso[h];
      if (d.row.sameLocation) {
        row["muf_mhz"] = nullptr;
        row["highest_band"] = nullptr;
        row["open"] = nullptr;
      } else {
        row["muf_mhz"] = mufJson(muf);
        const std::optional<std::string> highest = highestBand(muf);
        row["highest_band"] = highest ? nlohmann::ordered_json(*highest) : nullptr;
        row["open"] = plan.band ? nlohmann::ordered_json(bandOpen(muf, *plan.band)) : nullptr;
      }
      hours.push_back(std::move(row));
    }
    destination["hours"] = std::move(hours);
    destinations.push_back(std::move(destination));
  }
  json["destinations"] = std::move(destinations);
  return json;
}

}  // namespace quorvex::cli
