// The two monthly files of the NOAA Space Weather Prediction Center the
// solar table is made from, read and checked record by record.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "solar/table.h"

namespace quorvex::solar {

// A file, table or download that cannot be used, with the reason: which
// file, which record (its number from 1 and its month) and which field.
struct SolarError {
  std::string message;
};

inline constexpr std::string_view predictedFileName = "predicted-solar-cycle.json";
inline constexpr std::string_view observedFileName = "observed-solar-cycle-indices.json";

// Accepted values: fluxes in solar flux units, sunspot numbers.
inline constexpr double lowestFlux = 50;
inline constexpr double highestFlux = 400;
inline constexpr double lowestSunspotNumber = 0;
inline constexpr double highestSunspotNumber = 500;
// What the observations file writes for a value it does not have (yet).
inline constexpr double notKnown = -1;

// The fields a record of each file is read for. Any other field is
// dropped as the text is parsed: neither memory nor the kept table holds
// what the program does not use.
inline constexpr std::array<std::string_view, 7> predictedFields = {
    "time-tag", "predicted_ssn", "high_ssn", "low_ssn", "predicted_f10.7", "high_f10.7", "low_f10.7"};
inline constexpr std::array<std::string_view, 5> observedFields = {
    "time-tag", "ssn", "smoothed_ssn", "f10.7", "smoothed_f10.7"};
bool isPredictedField(std::string_view name);
bool isObservedField(std::string_view name);

// Bounds on any JSON text read from outside (a download, the kept table),
// so that neither a body of nested brackets nor one of many tiny records
// takes more memory than a real file does: a file of records nests 2
// deep, the kept table 3, and the observations since 1749 are some 3,300
// months.
inline constexpr int maximumJsonNesting = 8;
inline constexpr std::size_t maximumJsonEntries = 10000;  // in one list or object

// The files' text: a JSON list of monthly records, months strictly
// increasing, every field present and in range. Fields the program does
// not use are allowed (and dropped). SolarError on the first fault.
std::vector<PredictedMonth> parsePredictedFile(std::string_view text);
std::vector<ObservedMonth> parseObservedFile(std::string_view text);

// The same checks of records already parsed; `where` names them in messages.
std::vector<PredictedMonth> readPredicted(const nlohmann::json& records, std::string_view where);
std::vector<ObservedMonth> readObserved(const nlohmann::json& records, std::string_view where);

// Whether an object's key is kept, with its value, as the text is parsed.
using KeyFilter = std::function<bool(std::string_view)>;

// The text parsed as JSON within the bounds above, keeping the keys `keep`
// accepts. SolarError "<where>: not JSON: ..." (cut short) if it is not
// JSON, or "<where>: " and the bound it goes past.
nlohmann::json parseJson(std::string_view text, std::string_view where, const KeyFilter& keep);

}  // namespace quorvex::solar
