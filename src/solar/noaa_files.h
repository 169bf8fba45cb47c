// The two monthly files of the NOAA Space Weather Prediction Center the
// solar table is made from, read and checked record by record.
#pragma once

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

// The files' text: a JSON list of monthly records, months strictly
// increasing, every field present and in range. Fields the program does
// not use are allowed. SolarError on the first fault.
std::vector<PredictedMonth> parsePredictedFile(std::string_view text);
std::vector<ObservedMonth> parseObservedFile(std::string_view text);

// The same checks of records already parsed; `where` names them in messages.
std::vector<PredictedMonth> readPredicted(const nlohmann::json& records, std::string_view where);
std::vector<ObservedMonth> readObserved(const nlohmann::json& records, std::string_view where);

// The text parsed as JSON; SolarError "<where>: not JSON: ..." if it is not.
nlohmann::json parseJson(std::string_view text, std::string_view where);

}  // namespace quorvex::solar
