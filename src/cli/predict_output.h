// What `quorvex predict` writes for one case: the screen report's rows as
// pipe mode shows them, or the figures as CSV or JSON. The figures come
// from the same model code and number formats as the report, so they are
// the report's own, digit for digit.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/prediction.h"
#include "console/devices.h"
#include "state/program_state.h"

namespace quorvex::cli {

// Runs the screen report of the case in `state` (filled by fillCase) on a
// console whose screen is kept as a transcript and whose keyboard has no
// input, and returns the rows from the heading to the distance line. With
// a printed copy asked for, the printer pieces go to `printer`, as in the
// dialogue. A fatal error of the report (arithmetic, printer) is thrown as
// FatalError. Leaves the case's coordinates in radians, as the report does.
// With `colour` the rows carry the screen's colours as ANSI sequences, for
// a terminal; the text is the same.
std::string reportRows(ProgramState& state, PrinterDevice& printer, bool colour = false);

struct HourFigure {
  Single muf = 0;         // as the model returned it
  std::string mufText;    // to one decimal, as the report's row shows it
  char mark = '*';
};

struct Figures {
  PathCase inDegrees;                 // the case as entered
  std::array<HourFigure, 24> hours;   // UTC 0..23
  GreatCircleResult greatCircle;
};

// The case's 24 hourly figures and its bearing and distance, computed as
// the report computes them. Throws FatalError where the report would fail.
Figures computeFigures(const ProgramState& state);

// The CSV rows (no header) of the case, CRLF-ended; with a case number
// first when `caseNumber` is not 0.
inline constexpr std::string_view csvHeader = "utc,muf_mhz,mark\r\n";
inline constexpr std::string_view batchCsvHeader = "case,utc,muf_mhz,mark\r\n";
void appendCsvRows(std::string& out, const Figures& figures, long caseNumber = 0);

// The JSON object of the case; longitudes east positive.
nlohmann::ordered_json caseJson(const Figures& figures);

// The single as a JSON number: a whole number as an integer, any other as
// its shortest decimal.
nlohmann::ordered_json jsonNumber(Single value);

}  // namespace quorvex::cli
