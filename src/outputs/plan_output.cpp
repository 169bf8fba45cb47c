/*
 * Turns a plan's results into CSV rows or into pieces of one JSON document, a destination at a
 * time, appended to the caller's string. For JSON the opening goes first, then the destinations in
 * order, then the closing, since no piece is a whole document alone. What the destinations share
 * comes from the head; the rest comes from the destination's own case and row. A destination at
 * the same location as the start keeps its 24 hours, but with empty or null figures.
 */
#include "outputs/plan_output.h"

#include <nlohmann/json.hpp>

#include "bands/amateur_bands.h"
#include "bands/band_colours.h"
#include "outputs/predict_output.h"
#include "zone/local_time.h"

namespace quorvex::outputs {

namespace {

// Nothing when bandOf gives a cell that is not a band, which the JSON shows as null. The CSV rows
// take their band from the printed figure instead.
std::optional<std::string> highestBand(Single muf) {
  const CellBand cell = bandOf(muf);
  if (cell.kind != CellKind::band) return std::nullopt;
  return bandName(cell.band);
}

// The array's elements sit two levels deep in the document.
constexpr std::string_view elementIndent = "    ";

}  // namespace

std::string csvField(const std::string& text) {
  // Text with none of these four characters comes back unchanged, an empty text too. Otherwise a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The order here must match the order in which appendPlanCsvRows appends its fields, as nothing
// else ties a value to its name. A new column needs a field at the same place in both branches
// there.
std::vector<std::string> planCsvColumns() {
  return {"destination", "to_label",     "to_lat",       "to_lon", "to_locator",  "same_location",
          "utc",         "local_time",   "muf_mhz",      "highest_band", "band_open", "now",
          "solar_source", "solar_month", "flux",         "sunspot_number", "solar_time", "kp", "kp_time", "disturbed",
          "to_entity",   "to_prefix",    "to_cq_zone",   "to_itu_zone", "to_continent",
          // Added last: the highest band open on most days; with --band, how often it is open.
          "highest_band_most_days", "band_days"};
}

std::string planCsvHeader() {
  std::string out;
  for (const std::string& column : planCsvColumns()) out += (out.empty() ? "" : ",") + column;
  return out + "\r\n";
}

void appendPlanCsvRows(std::string& out, const PlanHead& head, const PlanDestination& d) {
  // Made once, as it is the same for all 24 rows. The storm's fields bring their own leading
  // comma, so none stands before them. Whether the path is disturbed depends on the destination,
  // so the storm is worked out anew from its case.
  const std::string solar = solarCsvFields(head.facts.solar) +
                            stormCsvFields(head.facts.storm ? pathStormOf(d.pathCase) : std::nullopt) + "," +
                            entityCsvFields(d.pathCase.receiverEntity);
  // The end is built as JSON so that both formats give the same label, coordinates and locator.
  // The label is taken out as plain text and then quoted the CSV way.
  const nlohmann::ordered_json to = endJson(d.pathCase.rxLabel, d.pathCase.receiver, d.pathCase.receiverEntity);
  const std::string ends = csvField(d.given) + "," + csvField(to["label"].get<std::string>()) + "," +
                           to["lat"].dump() + "," + to["lon"].dump() + "," + to["locator"].get<std::string>() +
                           "," + (d.row.sameLocation ? "1" : "0") + ",";
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const Single muf = d.row.muf[h];
    out += ends;
    out += std::to_string(hour);
    out += ',';
    out += head.facts.local->iso[h];
    out += ',';
    // One reading of the figure for the MUF and its bands.
    const std::string figure = d.row.sameLocation ? std::string() : mufFigure(muf);
    if (!d.row.sameLocation) {
      const std::optional<int> highest = highestBandOpenIn(figure);
      out += figure;
      out += ',';
      if (highest) out += bandName(*highest);
      out += ',';
      // Bands are compared by index: with the highest at 5, a --band of 3 gives 1 and one of 6
      // gives 0. No band open gives 0, and without --band the field stays empty.
      if (head.band) out += highest && *highest >= *head.band ? '1' : '0';
    } else {
      // Two commas make three empty fields: the MUF, the highest band and band_open.
      out += ",,";
    }
    // An empty currentHour equals no hour, so on another date than today all rows get 0.
    out += head.facts.currentHour == hour ? ",1," : ",0,";
    out += solar;
    out += ',';
    if (!d.row.sameLocation) {
      const std::optional<int> mostDays = highestBandOnMostDaysIn(figure);
      if (mostDays) out += bandName(*mostDays);
      out += ',';
      if (head.band) out += openingName(bandOpeningIn(figure, *head.band));
    } else {
      out += ',';
    }
    out += "\r\n";
  }
}

std::string planJsonOpening(const PlanHead& head) {
  nlohmann::ordered_json json;
  json["from"] = endJson(head.fromLabel, head.from, head.fromEntity);
  json["day"] = head.facts.date.day;
  json["month"] = head.facts.date.month;
  json["year"] = head.facts.date.year;
  json["solar"] = solarJson(head.facts.solar);
  // Without the path's members, which differ by destination and are written with each one.
  if (head.facts.storm) json["geomagnetic"] = stormJson(*head.facts.storm, false);
  json["time_zone"] = head.facts.zoneName;
  json["band"] = head.band ? nlohmann::ordered_json(bandName(*head.band)) : nullptr;
  // The members but the last, then the array, opened where the object closed.
  std::string text = json.dump(2);
  // dump(2) ends in a line end and a brace. With both gone, the text stops after the band's value
  // and the comma and array can follow.
  text.erase(text.size() - 2);  // "\n}"
  return text + ",\n  \"destinations\": [\n";
}

void appendPlanJsonDestination(std::string& out, const PlanHead& head, const PlanDestination& d, bool first) {
  nlohmann::ordered_json destination;
  destination["destination"] = d.given;
  destination["to"] = endJson(d.pathCase.rxLabel, d.pathCase.receiver, d.pathCase.receiverEntity);
  destination["same_location"] = d.row.sameLocation;
  destination["short_path"] = wayJson(d.row.geometry.shortPath);
  destination["long_path"] = wayJson(d.row.geometry.longPath);
  if (head.facts.storm) {
    if (const auto storm = pathStormOf(d.pathCase)) destination["geomagnetic"] = stormJson(*storm, true);
  }
  if (d.measured) destination["ionosonde"] = ionosondeJson(*d.measured);
  destination["open_hours"] =
      head.band && !d.row.sameLocation ? nlohmann::ordered_json(tables::openHours(d.row, *head.band)) : nullptr;
  nlohmann::ordered_json hours = nlohmann::ordered_json::array();
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const Single muf = d.row.muf[h];
    nlohmann::ordered_json row;
    row["utc"] = hour;
    row["local_time"] = head.facts.local->iso[h];
    if (d.row.sameLocation) {
      row["muf_mhz"] = nullptr;
      row["highest_band"] = nullptr;
      row["open"] = nullptr;
      row["highest_band_most_days"] = nullptr;
      row["band_days"] = nullptr;
    } else {
      row["muf_mhz"] = mufJson(muf);
      const std::optional<std::string> highest = highestBand(muf);
      row["highest_band"] = highest ? nlohmann::ordered_json(*highest) : nullptr;
      row["open"] = head.band ? nlohmann::ordered_json(bandOpen(muf, *head.band)) : nullptr;
      // Added last: how often the bands are open.
      const std::optional<int> mostDays = highestBandOnMostDays(muf);
      row["highest_band_most_days"] = mostDays ? nlohmann::ordered_json(bandName(*mostDays)) : nullptr;
      row["band_days"] = head.band ? nlohmann::ordered_json(std::string(openingName(bandOpening(muf, *head.band)))) : nullptr;
    }
    row["now"] = head.facts.currentHour == hour;
    hours.push_back(std::move(row));
  }
  destination["hours"] = std::move(hours);
  // The object as dump(2) writes it alone, moved in to the array's depth: a
  // line end inside a JSON text is always escaped, so each one here starts
  // a line of the layout.
  const std::string text = destination.dump(2);
  // The comma goes before a destination, not after it, so the last one needs no special case and
  // the closing can follow it directly.
  if (!first) out += ",\n";
  out += elementIndent;
  for (const char c : text) {
    out += c;
    if (c == '\n') out += elementIndent;
  }
}

std::string planJsonClosing() { return "\n  ]\n}\n"; }

}  // namespace quorvex::outputs
