#include "case/case.h"

#include "rules/months.h"
#include "rules/paths.h"
#include "rules/solar_activity.h"
#include "solar/table.h"

namespace quorvex {

CalendarDate Case::calendarDate() const {
  return CalendarDate{year, rules::wholeMonthOf(month), static_cast<int>(day)};
}

PathInDegrees pathInDegreesOf(const Case& c) {
  return PathInDegrees{c.transmitter, c.receiver, c.day, c.month, c.sunspotNumber};
}

DateAndActivity readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults) {
  if (texts.date.empty() && !defaults) throw UsageError{"--date is required"};
  const bool activityGiven = !texts.sunspotNumber.empty() || !texts.solarFlux.empty();
  if (!activityGiven && !defaults) {
    throw UsageError{"the solar activity is required: --ssn N or --flux F"};
  }
  if (!texts.sunspotNumber.empty() && !texts.solarFlux.empty()) {
    throw UsageError{"--ssn and --flux exclude each other: give one"};
  }
  DateAndActivity result;
  if (texts.date.empty()) {
    result.date.date = defaults->today();
  } else {
    result.date = parseDate(texts.date);
    if (!result.date.yearGiven && defaults) result.date.date.year = defaults->today().year;
  }
  result.source.month = solar::Month{result.date.date.year, result.date.date.month};
  if (activityGiven) {
    result.activity = texts.sunspotNumber.empty() ? parseSolarFlux(texts.solarFlux)
                                                  : parseSunspotNumber(texts.sunspotNumber);
    return result;
  }
  const auto [flux, kind] = defaults->monthFlux(result.source.month.year, result.source.month.month);
  result.source.kind = kind;
  // As if typed: the table's value as its files write it, through the same
  // reading and conversion as --flux.
  const std::string text = solar::numberText(flux);
  try {
    result.activity = parseSolarFlux(text);
  } catch (const BadValue&) {
    throw BadValue{"the solar table's flux for " + solar::monthText(result.source.month) + ", " + text +
                   ", is below 65, which the dialogue refuses; give --ssn N or --flux F"};
  }
  if (result.activity.beyondReliableFlux) {
    defaults->noteFluxBeyondReliable(
        rules::inaccurateFluxNote("the solar table's flux for " + solar::monthText(result.source.month) + ", " + text));
    result.activity.beyondReliableFlux = false;  // noted here, once per run
  }
  return result;
}

std::string pickFrom(const std::string& given, const std::optional<std::string>& station,
                     std::vector<std::string>& words, bool wordsAreDestinations) {
  if (!given.empty()) return given;
  if (wordsAreDestinations && station && !station->empty()) return *station;
  if (words.empty()) return "";
  std::string first = std::move(words.front());
  words.erase(words.begin());
  return first;
}

std::string givenCall(const EntityEnd& end) {
  std::string call = end.word;
  for (char& ch : call) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return call;
}

std::string entityLabel(const EntityEnd& end) {
  return end.given == EntityEnd::Given::callsign ? givenCall(end) : end.entity.name;
}

Case stationCase(const Position& from, const DateAndActivity& dateAndActivity,
                 const std::optional<std::string>& callsign) {
  Case c;
  c.transmitter = from.point;
  c.transmitterSource = from.source;
  c.transmitterEntity = from.entity;
  c.txLabel = callsign ? *callsign
              : from.entity ? entityLabel(*from.entity)
                            : std::string(rules::transmitterLabel);
  c.day = static_cast<Single>(dateAndActivity.date.date.day);
  c.month = static_cast<Single>(dateAndActivity.date.date.month);
  c.year = dateAndActivity.date.date.year;
  c.yearGiven = dateAndActivity.date.yearGiven;
  const SolarActivity& activity = dateAndActivity.activity;
  c.sunspotNumber = activity.sunspotNumber;
  if (activity.solarFlux) c.solarFlux = *activity.solarFlux;
  c.activitySource = dateAndActivity.source;
  c.fluxBeyondReliable = activity.beyondReliableFlux;
  return c;
}

Case caseTo(const Case& station, const Position& to, const std::optional<std::string>& callsign) {
  Case c = station;
  c.pathChoice = static_cast<Single>(to.preset != 0 ? to.preset
                                     : callsign     ? rules::toGivenPointPath
                                                    : rules::betweenGivenPointsPath);
  const rules::EndLabels labels =
      rules::labelsOf(c.pathChoice, callsign.value_or(std::string(rules::transmitterLabel)));
  c.txLabel = labels.transmitter;
  c.rxLabel = labels.receiver;
  // An end of the country file is named by what it was given as.
  if (!callsign && station.transmitterEntity) c.txLabel = entityLabel(*station.transmitterEntity);
  if (to.entity) c.rxLabel = entityLabel(*to.entity);
  c.receiver = to.point;
  c.receiverSource = to.source;
  c.receiverEntity = to.entity;
  return c;
}

Expected<Case> caseFromWords(const CaseWords& words, const CaseWordDefaults& defaults) {
  try {
    return readCase(words, defaults);
  } catch (const BadValue& bad) {
    return Refusal{Refusal::Kind::badValue, bad.message};
  } catch (const UsageError& usage) {
    return Refusal{Refusal::Kind::usage, usage.message};
  }
}

Case readCase(const CaseWords& words, const CaseWordDefaults& defaults) {
  // One word with a station set is TO, seen from the station.
  const bool oneWord = words.to.empty() && !words.from.empty();
  std::vector<std::string> given{words.from};
  if (!oneWord) given.push_back(words.to);
  const bool fromStation = oneWord && defaults.station;
  const std::string from = pickFrom("", defaults.station, given, oneWord);
  const std::string to = given.empty() ? "" : given.front();
  if (from.empty() || to.empty()) {
    throw UsageError{from.empty() ? "FROM and TO are required" : "TO is required"};
  }
  Position fromEnd = parsePosition(from, End::from, defaults.countryFile);
  if (fromStation) fromEnd.source = EndSource::station;
  const Position toEnd = parsePosition(to, End::to, defaults.countryFile);
  const DateAndActivity dateAndActivity = readDateAndActivity(words.dateAndActivity, defaults.caseDefaults);
  std::optional<Single> flag;
  if (!words.flag.empty()) flag = parseFlagFrequency(words.flag);
  std::optional<std::string> callsign;
  // The settings' callsign names the settings' station only; one given
  // with the case names its FROM, whatever that is.
  if (words.callsignGiven) callsign = parseCallsign(words.callsign);
  else if (defaults.callsign && fromStation) callsign = parseCallsign(*defaults.callsign);
  Case c = caseTo(stationCase(fromEnd, dateAndActivity, callsign), toEnd, callsign);
  c.flagOn = flag.has_value();
  if (flag) c.flagFrequency = *flag;
  c.hardcopy = words.print;
  return c;
}

}  // namespace quorvex
