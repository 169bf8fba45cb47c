/*
 * Takes one case from its words to the program state that the report reads. addCaseWords() binds
 * the options to a CaseWords, readPrediction() turns the parsed texts into values, and fillCase()
 * puts these into the state. Nothing here sets callsignGiven: the caller must do so from the
 * option's count between parsing and readPrediction(), or a callsign in the words is passed over.
 */
#include "cli/prediction.h"

#include "rules/paths.h"

namespace quorvex::cli {

// The options keep references into `words`, which must live as long as the parser is used. FROM is
// added first, so a lone positional word lands there.
void addCaseWords(CLI::App& command, CaseWords& words, CLI::Option** callsignOption) {
  command.add_option("FROM", words.from, "the transmitter: 42.36N,71.06W or a locator (FN42)");
  command.add_option("TO", words.to, "the receiver: the same forms, or a preset (paris)");
  addDateAndActivityOptions(command, words.dateAndActivity);
  command.add_option("--flag", words.flag, "mark with \".\" the hours whose MUF is below MHZ")
      ->type_name("MHZ")
      ->check(valueRequired());
  *callsignOption =
      command.add_option("--callsign", words.callsign, "your callsign, the label of FROM")
          ->type_name("TEXT");
  command.add_flag("--print", words.print, "print the report too, as the dialogue's Y does");
}

Prediction readPrediction(const CaseWords& words, const PredictionDefaults& defaults) {
  // One word with a station set is TO, seen from the station.
  const bool oneWord = words.to.empty() && !words.from.empty();
  std::vector<std::string> given{words.from};
  if (!oneWord) given.push_back(words.to);
  const std::string from = pickFrom("", defaults.station, given, oneWord);
  const std::string to = given.empty() ? "" : given.front();
  if (from.empty() || to.empty()) {
    throw UsageError{from.empty() ? "FROM and TO are required" : "TO is required"};
  }
  Prediction prediction;
  prediction.from = parsePosition(from, End::from);
  prediction.to = parsePosition(to, End::to);
  prediction.dateAndActivity = readDateAndActivity(words.dateAndActivity, defaults.caseDefaults);
  if (!words.flag.empty()) prediction.flagFrequency = parseFlagFrequency(words.flag);
  // A callsign given in the words wins even when it is empty; the settings' one serves only when
  // none was given.
  if (words.callsignGiven) prediction.callsign = parseCallsign(words.callsign);
  else if (defaults.callsign) prediction.callsign = parseCallsign(*defaults.callsign);
  prediction.print = words.print;
  return prediction;
}

void fillCase(const Prediction& prediction, ProgramState& state) {
  PathCase& c = state.pathCase;
  // Clears what an earlier case left. Flux and flag frequency are set below only when present, so
  // old values would otherwise stay.
  c = PathCase{};
  state.callsign = prediction.callsign.value_or("");
  // The menu's path the words name: a preset seen from the own station
  // (paths 1 to 15), a given point from the callsign's station (path 16) or
  // two given points (path 17). A preset without a callsign is seen from
  // the "Transmitter", as path 17 names it.
  c.pathChoice = static_cast<Single>(prediction.to.preset != 0 ? prediction.to.preset
                                     : prediction.callsign     ? rules::toGivenPointPath
                                                               : rules::betweenGivenPointsPath);
  // Needs the path choice set above. An empty callsign is still a callsign here: it selects path
  // 16 for a given point and is passed on as an empty label.
  const rules::EndLabels labels = rules::labelsOf(
      c.pathChoice, prediction.callsign.value_or(std::string(rules::transmitterLabel)));
  c.txLabel = labels.transmitter;
  c.rxLabel = labels.receiver;
  c.transmitter = prediction.from.point;
  c.receiver = prediction.to.point;
  c.day = prediction.dateAndActivity.date.day;
  c.month = prediction.dateAndActivity.date.month;
  const SolarActivity& activity = prediction.dateAndActivity.activity;
  c.sunspotNumber = activity.sunspotNumber;
  if (activity.solarFlux) c.solarFlux = *activity.solarFlux;
  c.hardcopy = prediction.print;
  c.flagOn = prediction.flagFrequency.has_value();
  if (prediction.flagFrequency) c.flagFrequency = *prediction.flagFrequency;
}

}  // namespace quorvex::cli
