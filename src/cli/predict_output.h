// What `quorvex predict` writes for one case: the screen report's rows as
// pipe mode shows them, or the case's prediction as CSV or JSON, in the
// report's own number formats, digit for digit.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/command.h"

#include "cli/prediction.h"
#include "console/devices.h"
#include "model/prediction.h"
#include "state/program_state.h"

namespace quorvex::cli {

// Prints the screen report of the case in `state` (filled by fillCase) on
// a console whose screen is kept as a transcript and whose keyboard has no
// input, and returns the rows from the heading to the distance line. With
// a printed copy asked for, the printer pieces go to `printer`, as in the
// dialogue. A fatal error of the report (arithmetic, printer) is thrown as
// FatalError. With `colour` the rows carry the screen's colours as ANSI
// sequences, for a terminal; the text is the same.
std::string reportRows(const ProgramState& state, const PathPrediction& prediction,
                       PrinterDevice& printer, bool colour = false);

// The CSV rows (no header) of a prediction without a fault, CRLF-ended;
// with a case number first when `caseNumber` is not 0.
inline constexpr std::string_view csvHeader = "utc,muf_mhz,mark\r\n";
inline constexpr std::string_view batchCsvHeader = "case,utc,muf_mhz,mark\r\n";
void appendCsvRows(std::string& out, const PathCase& pathCase, const PathPrediction& prediction,
                   long caseNumber = 0);

// The JSON object of a prediction without a fault; longitudes east positive.
nlohmann::ordered_json caseJson(const PathCase& pathCase, const PathPrediction& prediction);

// The single as a JSON number: a whole number as an integer, any other as
// its shortest decimal.
nlohmann::ordered_json jsonNumber(Single value);

// Where the case's solar activity came from: {"source": "given" |
// "forecast" | "observed", "month": "2027-03", "flux": F or null when a
// sunspot number was given, "sunspot_number": the case's}.
nlohmann::ordered_json solarJson(const DateAndActivity& dateAndActivity);

}  // namespace quorvex::cli
