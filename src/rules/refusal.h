// Why a value of a case is refused. Each face says it in its own words:
// the dialogue asks again, the command line names the argument.
#pragma once

namespace quorvex::rules {

enum class Refusal {
  notAPath,               // a menu choice other than a whole number 1..17
  latitudeOutOfRange,     // a given point's latitude outside -90..90
  longitudeOutOfRange,    // a given point's longitude outside -360..360
  monthOutOfRange,        // outside 1..12
  dayOutOfRange,          // outside 1..the month's length
  negativeSunspotNumber,  // below 0
  fluxTooLow,             // below 65
};

}  // namespace quorvex::rules
