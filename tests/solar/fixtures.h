// Small files in the forms the NOAA SWPC serves, for the solar tests.
// Observed smoothed values run to 2026-06, the observations to 2026-11
// (-1 after June: not yet smoothed); the forecast runs 2026-05 to
// 2027-06, so that May and June have both.
#pragma once

#include <string>

namespace quorvex::solar::fixtures {

// The numbers are passed as text and go in unchanged, so a caller decides between 95 and 95.0, or
// puts in -1. The ssn text lands in two fields, of which "ssn" comes first; replacements that look
// for the first match depend on that order.
inline std::string observedRecord(const char* month, const char* ssn, const char* smoothedSsn,
                                  const char* flux, const char* smoothedFlux) {
  return std::string("{\"time-tag\":\"") + month + "\",\"ssn\":" + ssn + ",\"smoothed_ssn\":" +
         smoothedSsn + ",\"observed_swpc_ssn\":" + ssn + ",\"smoothed_swpc_ssn\":-1.0,\"f10.7\":" +
         flux + ",\"smoothed_f10.7\":" + smoothedFlux + "}";
}

// The high and low values are the same for each month, so a forecast range reads 110.5 to 170.5 in
// any row of the tests.
inline std::string predictedRecord(const char* month, const char* ssn, const char* flux) {
  return std::string("{\"time-tag\": \"") + month + "\", \"predicted_ssn\": " + ssn +
         ", \"high_ssn\": 140.0, \"low_ssn\": 60.0, \"predicted_f10.7\": " + flux +
         ", \"high_f10.7\": 170.5, \"low_f10.7\": 110.5}";
}

// June is written in whole numbers and July's unknown values as -1 where later months have -1.0,
// so that both ways of writing a number get read.
inline const std::string observed =
    "[" + observedRecord("2026-01", "120.5", "110.2", "160.3", "150.1") + ",\n" +
    observedRecord("2026-02", "118.0", "108.4", "158.0", "148.6") + ",\n" +
    observedRecord("2026-03", "101.2", "106.1", "150.9", "147.3") + ",\n" +
    observedRecord("2026-04", "99.9", "104.0", "149.5", "146.0") + ",\n" +
    observedRecord("2026-05", "97.3", "102.5", "144.8", "144.4") + ",\n" +
    observedRecord("2026-06", "95", "100", "142", "143") + ",\n" +
    observedRecord("2026-07", "93.1", "-1", "141.7", "-1") + ",\n" +
    observedRecord("2026-08", "90.4", "-1.0", "139.0", "-1.0") + ",\n" +
    observedRecord("2026-09", "89.0", "-1.0", "138.2", "-1.0") + ",\n" +
    observedRecord("2026-10", "87.7", "-1.0", "137.4", "-1.0") + ",\n" +
    observedRecord("2026-11", "86.0", "-1.0", "136.9", "-1.0") + "]\n";

// Each month has its own flux and sunspot number, so a lookup that lands on a neighbouring month
// shows. Where both files have a value they differ: for 2026-06 the flux is 142.5 here and 143
// observed.
inline const std::string predicted =
    "[" + predictedRecord("2026-05", "101.0", "145.0") + ", " +
    predictedRecord("2026-06", "99.0", "142.5") + ", " +
    predictedRecord("2026-07", "97.0", "140.9") + ", " +
    predictedRecord("2026-08", "95.0", "139.6") + ", " +
    predictedRecord("2026-09", "93.0", "138.4") + ", " +
    predictedRecord("2026-10", "91.0", "137.2") + ", " +
    predictedRecord("2026-11", "89.0", "136.1") + ", " +
    predictedRecord("2026-12", "87.0", "135.0") + ", " +
    predictedRecord("2027-01", "85.0", "133.8") + ", " +
    predictedRecord("2027-02", "83.0", "132.7") + ", " +
    predictedRecord("2027-03", "81.0", "131.6") + ", " +
    predictedRecord("2027-04", "79.0", "130.4") + ", " +
    predictedRecord("2027-05", "77.0", "129.3") + ", " +
    predictedRecord("2027-06", "75.0", "128.1") + "]";

}  // namespace quorvex::solar::fixtures
