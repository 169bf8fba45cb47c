// What `quorvex predict` writes for one case: the screen report's rows as
// pipe mode shows them, or the case's prediction as CSV or JSON, in the
// report's own number formats, digit for digit.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bands/amateur_bands.h"
#include "outputs/case_facts.h"
#include "console/devices.h"
#include "forecast/forecast.h"
#include "model/path_geometry.h"
#include "model/path_prediction.h"

namespace quorvex::outputs {

// Prints the screen report of the case (the dialogue's own printer) on
// a console whose screen is kept as a transcript and whose keyboard has no
// input, and returns the rows from the heading to the distance line. With
// a printed copy asked for, the printer pieces go to `printer`, as in the
// dialogue. A fatal error of the report (arithmetic, printer) is thrown as
// FatalError. With `colour` the rows carry the screen's colours as ANSI
// sequences, for a terminal; the text is the same.
std::string reportRows(const Case& c, const PathPrediction& prediction, PrinterDevice& printer,
                       bool colour = false);

// The CSV columns, in order: the batch's start with "case", the line number.
std::vector<std::string> csvColumns(bool batch);
// The header line of those columns, CRLF-ended (RFC 4180).
std::string csvHeader(bool batch);

// The CSV rows (no header) of a prediction without a fault, CRLF-ended;
// with a case number first when `caseNumber` is not 0.
void appendCsvRows(std::string& out, const Case& pathCase, const Forecast& forecast, const CaseFacts& facts,
                   long caseNumber = 0);

// The JSON object of a prediction without a fault on one line, appended to
// `out` as the compact dump of the same document would be; longitudes east
// positive, in -180..180.
void appendCaseJson(std::string& out, const Case& pathCase, const Forecast& forecast, const CaseFacts& facts);
// The same object for one case alone, indented by two spaces: the library
// indents the line, so that the values and their digits are the line's.
std::string indentedCaseJson(const Case& pathCase, const Forecast& forecast, const CaseFacts& facts);

// An end of a path as JSON writes it: label, latitude, longitude, locator,
// and the entity's members (addEntityJson).
nlohmann::ordered_json endJson(const std::string& pcLabel, const EarthPoint& point,
                               const std::optional<EntityEnd>& entity);
// One way round as JSON writes it: both azimuths, miles and kilometres.
nlohmann::ordered_json wayJson(const WayRound& way);
// "solar": where the activity came from.
nlohmann::ordered_json solarJson(const SolarFacts& solar);
// "geomagnetic": the last 12 hours' highest Kp, its time, whether it is a
// storm and, with `path`, the path's highest geomagnetic latitude and
// whether it is disturbed.
nlohmann::ordered_json stormJson(const sky::PathStorm& storm, bool path);
// The storm's columns, kp, kp_time and disturbed, after a comma; empty
// fields without a Kp kept for today.
std::string stormCsvFields(const std::optional<sky::PathStorm>& storm);

// Today's ionosondes on the case: the check's result in `facts`, and with
// `nowcast` the current hour's figure scaled by its ratio (the model's
// figure kept in `facts`). Before the forecast is first read.
void applyMeasuredMuf(CaseFacts& facts, Forecast& forecast, const Case& c, const ModelConstants& constants,
                      bool nowcast);
// "ionosonde": the check's station, distance, age, both MUF(3000) and
// their ratio, or none within 2,000 km; its source.
nlohmann::ordered_json ionosondeJson(const MeasuredMufCheck& check);
// The band table's and plan's lines of the check: "Ionosonde: " and its
// sentence, on two lines where one does not fit 80 columns.
std::vector<std::string> ionosondeLines(const MeasuredMufCheck& check, std::string_view indent = "");

// The solar columns' five fields, comma-separated, for a CSV row.
std::string solarCsvFields(const SolarFacts& solar);

// The band table of a prediction without a fault, on the run's clock (the
// home station's zone, the sun through the date); `colours` is the terminal's colour count for its looks (0: none).
tables::BandTableCase bandTableCase(const Case& pathCase, const Forecast& forecast, const CaseFacts& facts,
                                    const OutputClock& clock, int colours);

// What a word of the country file was taken as, in the band table's
// heading and plan's key: "JA1ABC → Japan (JA), CQ 25, ITU 45, AS, 36.40N
// 138.38E" (the zones and position with the matching alias's overrides).
std::string takenAsLine(const EntityEnd& end);
// Those lines of a case's ends that came from the country file, FROM first.
std::vector<std::string> takenAsLines(const Case& pathCase);

// The entity columns' names for one end ("to": to_entity, to_prefix,
// to_cq_zone, to_itu_zone, to_continent), and their five fields for a CSV
// row, comma-separated, empty when the end is not an entity.
std::vector<std::string> entityCsvColumns(std::string_view end);
std::string entityCsvFields(const std::optional<EntityEnd>& end);
// An end's entity in JSON, members of the end's object: entity (its name),
// prefix, cq_zone, itu_zone, continent; each null when the end is not one.
void addEntityJson(nlohmann::ordered_json& json, const std::optional<EntityEnd>& end);

// An end named as headings name it: "W1AW (FN42mm)".
std::string endName(const std::string& pcLabel, const EarthPoint& point);

// The MUF to one decimal as the report prints it, for a JSON number (14.0 stays 14.0).
double mufJson(Single muf);

// A band as CSV columns and JSON name it: "20m".
std::string bandName(int band);
// How often a band is open as CSV and JSON say it: "most_days", "some_days", "closed".
std::string_view openingName(BandOpening opening);

// The report's labels (PC character set) as UTF-8.
std::string utf8Of(std::string_view pcText);

// The single as a JSON number: a whole number as an integer, any other as
// its shortest decimal.
nlohmann::ordered_json jsonNumber(Single value);


}  // namespace quorvex::outputs
