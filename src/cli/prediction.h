// One case of `quorvex predict`: its words as given, the case the dialogue
// would have built from the same answers, and what the case prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "case/case_words.h"
#include "cli/command.h"
#include "state/program_state.h"

namespace quorvex::cli {

// The words of one case, as given on the command line or a batch line.
struct CaseWords {
  std::string from;
  std::string to;
  DateAndActivityTexts dateAndActivity;
  std::string flag;
  std::string callsign;
  bool callsignGiven = false;
  bool print = false;
};

// Adds FROM, TO, the shared options, --flag, --callsign and --print.
// `callsignOption` receives the option, to tell an empty callsign from none.
void addCaseWords(CLI::App& command, CaseWords& words, CLI::Option** callsignOption);

struct Prediction {
  Position from;
  Position to;
  DateAndActivity dateAndActivity;
  std::optional<Single> flagFrequency;
  std::optional<std::string> callsign;  // PC character set
  bool print = false;
};

// What a case's words may leave out: the settings' station (FROM, when only
// TO is given) and callsign, today's date and the month's solar activity.
struct PredictionDefaults {
  CaseDefaults* caseDefaults = nullptr;
  std::optional<std::string> station;
  std::optional<std::string> callsign;
};

// Reads the words: UsageError for a missing FROM, TO or option, BadValue
// for a value the dialogue would refuse. A flux large enough to overflow
// its conversion raises the fatal "Overflow".
Prediction readPrediction(const CaseWords& words, const PredictionDefaults& defaults = {});

// The state the dialogue would hold for the case once its entry is done,
// ready for the screen report: path choice, labels, coordinates in degrees,
// date, sunspot number, options. `state` must hold the start-up constants.
void fillCase(const Prediction& prediction, ProgramState& state);

}  // namespace quorvex::cli
