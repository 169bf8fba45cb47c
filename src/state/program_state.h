// What the dialogue holds: the start-up constants, the title band's rule,
// the operator's callsign and the case being entered. Every dialogue and
// report reads and writes it through a reference.
#pragma once

#include <string>

#include "model/constants.h"
#include "model/earth_point.h"
#include "model/prediction.h"
#include "numeric/arith.h"

namespace quorvex {

// The one case, as the dialogues fill it: both ends in degrees as typed
// (west positive), the date, the solar activity and the options.
struct PathCase {
  Single pathChoice = 0;
  std::string txLabel;
  std::string rxLabel;
  EarthPoint transmitter;
  EarthPoint receiver;
  Single day = 0;
  Single month = 0;
  Single sunspotNumber = 0;
  Single solarFlux = 0;
  bool hardcopy = false;  // the printed copy as well
  bool flagOn = false;    // hours below flagFrequency marked apart
  Single flagFrequency = 0;
};

// The path and date the model predicts for the case.
PathInDegrees pathInDegreesOf(const PathCase& pathCase);

struct ProgramState {
  ModelConstants constants;  // pi and the angles derived from it
  std::string ruleLine;      // 79 "="
  std::string callsign;
  PathCase pathCase;
};

// Sets the constants and the rule, once, at start-up.
void setStartUpConstants(ProgramState& state);

}  // namespace quorvex
