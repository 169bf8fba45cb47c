/*
 * Builds a Case from the texts a user gives and whatever CaseDefaults can fill in. readCase sorts
 * the words into FROM and TO, parses both ends and has the date and activity read; stationCase
 * then fills the sender's half, and caseTo copies that and adds the receiver, the menu path and
 * the labels. The readers in thrown report faults by throwing BadValue or UsageError, and their
 * counterparts outside it turn those into a Refusal. Values from the solar table or today's sky
 * are written as text and parsed like typed options, so both go through one conversion.
 */
#include "case/case.h"

#include "case/thrown_words.h"
#include "rules/months.h"
#include "rules/paths.h"
#include "rules/solar_activity.h"
#include "solar/table.h"

namespace quorvex {

CalendarDate Case::calendarDate() const {
  // The day is held as a Single for the model, and the cast drops any fraction: 15.5 would give
  // 15.
  return CalendarDate{year, rules::wholeMonthOf(month), static_cast<int>(day)};
}

std::optional<sky::PathStorm> pathStormOf(const Case& c) {
  if (!c.recentKp) return std::nullopt;
  return sky::pathStorm(*c.recentKp, c.transmitter, c.receiver);
}

PathInDegrees pathInDegreesOf(const Case& c) {
  // The month and day go on as the Singles they are, not through calendarDate(), and the year is
  // left out.
  return PathInDegrees{c.transmitter, c.receiver, c.day, c.month, c.sunspotNumber};
}

namespace {

// "4 January".
std::string dayText(const CalendarDate& date) {
  // The month table starts at index 0, so month 1 reads entry 0. The month must be at least 1: a 0
  // would become a huge index once cast to size_t.
  return std::to_string(date.day) + " " + std::string(rules::months[static_cast<std::size_t>(date.month - 1)].name);
}

// "today" or "now", as --activity names them.
const char* choiceWord(ActivityChoice choice) { return choice == ActivityChoice::today ? "today" : "now"; }

// The day's flux or the effective sunspot number, as if typed: through
// the same reading (and, for the flux, conversion) as --flux and --ssn.
DateAndActivity withTodaysActivity(DateAndActivity result, ActivityChoice choice, CaseDefaults& defaults) {
  // today() has already turned 29 February into the 28th, so on a leap day a case dated 28
  // February of that year passes this test. The year is compared too, which is why the caller
  // fills it in first.
  const CalendarDate today = defaults.today();
  if (result.date.date != today) {
    throw BadValue{std::string("--activity ") + choiceWord(choice) + " is today's sky, for " + dayText(today) +
                   " only, not " + dayText(result.date.date) + "; give --activity month, --ssn N or --flux F"};
  }
  if (choice == ActivityChoice::today) {
    const SkyValue flux = defaults.dayFlux();
    // The value is parsed from its text, not used as a double, so the day's flux gives the same
    // case as the same digits typed after --flux.
    const std::string text = solar::numberText(flux.value);
    try {
      result.activity = thrown::parseSolarFlux(text);
    } catch (const BadValue&) {
      // The parser's own message is replaced, since the user typed no flux and has to be told
      // where the number came from.
      throw BadValue{"the day's 10.7 cm flux, " + text +
                     ", is below 65, which the dialogue refuses; give --activity month, --ssn N or --flux F"};
    }
    // The flag is cleared once the note is given. Left set, it would ask the caller to warn as
    // well, and fluxBeyondReliableNote would quote a --flux text that is empty on this path.
    if (result.activity.beyondReliableFlux) {
      defaults.noteFluxBeyondReliable(rules::inaccurateFluxNote("the day's 10.7 cm flux, " + text));
      result.activity.beyondReliableFlux = false;  // noted here, once per run
    }
    result.source.kind = ActivitySource::Kind::dailyFlux;
    result.source.valueTime = flux.time;
    return result;
  }
  const SkyValue sunspots = defaults.effectiveSunspotNumber();
  result.activity = thrown::parseSunspotNumber(solar::numberText(sunspots.value));
  result.source.kind = ActivitySource::Kind::effective24h;
  result.source.valueTime = sunspots.time;
  return result;
}

}  // namespace

// All conflicts between options are refused before a text is parsed or a default is read, so a
// usage fault is reported ahead of a bad value or a missing solar table.
DateAndActivity thrown::readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults) {
  if (texts.date.empty() && !defaults) throw UsageError{"--date is required"};
  const bool activityGiven = !texts.sunspotNumber.empty() || !texts.solarFlux.empty();
  if (!activityGiven && !defaults) {
    throw UsageError{"the solar activity is required: --ssn N or --flux F"};
  }
  if (!texts.sunspotNumber.empty() && !texts.solarFlux.empty()) {
    throw UsageError{"--ssn and --flux exclude each other: give one"};
  }
  // --activity chooses among the defaults, so it has no meaning beside a typed value. One of the
  // two texts is known to be set here, and the empty one tells which option to name.
  if (activityGiven && !texts.activity.empty()) {
    throw UsageError{texts.sunspotNumber.empty() ? "--activity and --flux exclude each other: give one"
                                                 : "--activity and --ssn exclude each other: give one"};
  }
  DateAndActivity result;
  if (texts.date.empty()) {
    result.date.date = defaults->today();
  } else {
    result.date = thrown::parseDate(texts.date);
    // Only the year is completed; yearGiven stays false, so later code can still tell that the
    // year was not typed.
    if (!result.date.yearGiven && defaults) result.date.date.year = defaults->today().year;
  }
  // The month is recorded before the branches below, so a typed activity carries it as well; the
  // table lookup further down reads it from here.
  result.source.month = solar::Month{result.date.date.year, result.date.date.month};
  // The Kp and the ionosondes depend on the date alone, so they are fetched even when the activity
  // was typed.
  if (defaults && defaults->isToday(result.date.date)) {
    result.recentKp = defaults->recentKp();
    result.ionosondes = defaults->todaysIonosondes();
  }
  if (activityGiven) {
    result.activity = texts.sunspotNumber.empty() ? thrown::parseSolarFlux(texts.solarFlux)
                                                  : thrown::parseSunspotNumber(texts.sunspotNumber);
    // A typed value returns with source.kind still at given and beyondReliableFlux untouched,
    // leaving the warning to the caller.
    return result;
  }
  // The option wins over the setting, and the setting over month. defaults cannot be null from
  // here on: without it, a missing activity was refused above.
  const ActivityChoice choice = !texts.activity.empty() ? parseActivityChoice(texts.activity)
                                 : defaults                ? defaults->activityChoice()
                                                           : ActivityChoice::month;
  // result goes in by value with its date, month and kept-sky readings already filled; the call
  // adds only the activity and its source.
  if (choice != ActivityChoice::month) return withTodaysActivity(result, choice, *defaults);
  const auto [flux, kind] = defaults->monthFlux(result.source.month.year, result.source.month.month);
  result.source.kind = kind;
  // As if typed: the table's value as its files write it, through the same
  // reading and conversion as --flux.
  const std::string text = solar::numberText(flux);
  try {
    result.activity = thrown::parseSolarFlux(text);
  } catch (const BadValue&) {
    throw BadValue{"the solar table's flux for " + solar::monthText(result.source.month) + ", " + text +
                   ", is below 65, which the dialogue refuses; give --ssn N or --flux F"};
  }
  // The note goes through defaults, which lets one through per run, so a plan with many cases does
  // not repeat it.
  if (result.activity.beyondReliableFlux) {
    defaults->noteFluxBeyondReliable(
        rules::inaccurateFluxNote("the solar table's flux for " + solar::monthText(result.source.month) + ", " + text));
    result.activity.beyondReliableFlux = false;  // noted here, once per run
  }
  return result;
}

std::string pickFrom(const std::string& given, const std::optional<std::string>& station,
                     std::vector<std::string>& words, bool wordsAreDestinations) {
  // The order of these tests is the rule. Only the last source changes words: from {"FN31pr",
  // "JA1ABC"} it returns "FN31pr" and leaves {"JA1ABC"} for the destinations. A station that is
  // set but empty counts as none.
  if (!given.empty()) return given;
  if (wordsAreDestinations && station && !station->empty()) return *station;
  if (words.empty()) return "";
  std::string first = std::move(words.front());
  words.erase(words.begin());
  return first;
}

std::string givenCall(const EntityEnd& end) {
  std::string call = end.word;
  // Only the letters a to z are changed, whatever the locale, so digits and signs such as a slash
  // stay: "ja1abc" becomes "JA1ABC".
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
  // The receiver, its label and pathChoice keep their initial values until caseTo sets them, so
  // the result is not yet a complete case.
  Case c;
  c.transmitter = from.point;
  c.transmitterSource = from.source;
  c.transmitterEntity = from.entity;
  // A callsign wins over the country file's name, and the general label serves when there is
  // neither.
  c.txLabel = callsign ? *callsign
              : from.entity ? entityLabel(*from.entity)
                            : std::string(rules::transmitterLabel);
  c.day = static_cast<Single>(dateAndActivity.date.date.day);
  c.month = static_cast<Single>(dateAndActivity.date.date.month);
  c.year = dateAndActivity.date.date.year;
  c.yearGiven = dateAndActivity.date.yearGiven;
  const SolarActivity& activity = dateAndActivity.activity;
  c.sunspotNumber = activity.sunspotNumber;
  // Without a flux the field keeps 0, which marks an activity given as a sunspot number.
  if (activity.solarFlux) c.solarFlux = *activity.solarFlux;
  c.activitySource = dateAndActivity.source;
  c.fluxBeyondReliable = activity.beyondReliableFlux;
  c.recentKp = dateAndActivity.recentKp;
  c.ionosondes = dateAndActivity.ionosondes;
  return c;
}

Case caseTo(const Case& station, const Position& to, const std::optional<std::string>& callsign) {
  // Working on a copy leaves the station's case unchanged, so one station case can serve many
  // destinations.
  Case c = station;
  // A preset number other than 0 is itself the path, even with a callsign. Otherwise a callsign
  // gives 16 and its absence 17.
  c.pathChoice = static_cast<Single>(to.preset != 0 ? to.preset
                                     : callsign     ? rules::toGivenPointPath
                                                    : rules::betweenGivenPointsPath);
  const rules::EndLabels labels =
      rules::labelsOf(c.pathChoice, callsign.value_or(std::string(rules::transmitterLabel)));
  // This overwrites the label stationCase chose, so a sender from the country file must have its
  // name put back below. With a callsign, the label from labelsOf stands.
  c.txLabel = labels.transmitter;
  c.rxLabel = labels.receiver;
  // An end of the country file is named by what it was given as.
  if (!callsign && station.transmitterEntity) c.txLabel = entityLabel(*station.transmitterEntity);
  if (to.entity) c.rxLabel = entityLabel(*to.entity);
  c.receiver = to.point;
  c.receiverSource = to.source;
  // An entity also sets the far end's clock. The division is done in Extended, so 330 minutes
  // become 5.5 hours and the half hour is kept.
  c.receiverEntity = to.entity;
  // An entity's clock is the country file's standard time for it.
  if (to.entity) c.rxUtcOffsetHours = store(static_cast<Extended>(to.entity->facts.offsetMinutes) / 60);
  return c;
}

namespace {

// The room's BadValue and UsageError as the boundary's refusal.
template <typename Read>
auto refusedIfWrong(Read read) -> Expected<decltype(read())> {
  // Just these two types become refusals; an exception of another type passes through to the
  // caller.
  try {
    return read();
  } catch (const BadValue& bad) {
    return Refusal{Refusal::Kind::badValue, bad.message};
  } catch (const UsageError& usage) {
    return Refusal{Refusal::Kind::usage, usage.message};
  }
}

}  // namespace

Expected<DateAndActivity> readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults) {
  return refusedIfWrong([&] { return thrown::readDateAndActivity(texts, defaults); });
}

Expected<Case> caseFromWords(const CaseWords& words, const CaseWordDefaults& defaults) {
  return refusedIfWrong([&] { return thrown::readCase(words, defaults); });
}

// The order of the reads decides which fault is told first: missing ends, then FROM, TO, date and
// activity, flag and callsign.
Case thrown::readCase(const CaseWords& words, const CaseWordDefaults& defaults) {
  // One word with a station set is TO, seen from the station.
  const bool oneWord = words.to.empty() && !words.from.empty();
  std::vector<std::string> given{words.from};
  if (!oneWord) given.push_back(words.to);
  // With station FN31pr and the single word JA1ABC, pickFrom returns the station and JA1ABC stays
  // in given as TO. With no station, pickFrom takes the word itself, given is left empty, and the
  // empty TO leads to the noHomeStation message.
  const bool fromStation = oneWord && defaults.station;
  const std::string from = pickFrom("", defaults.station, given, oneWord);
  const std::string to = given.empty() ? "" : given.front();
  // One word and no station: the word is TO (it reads as one), FROM missing.
  if (oneWord && to.empty()) throw UsageError{std::string(noHomeStation)};
  if (from.empty() || to.empty()) {
    throw UsageError{from.empty() ? "FROM and TO are required" : "TO is required"};
  }
  Position fromEnd = thrown::parsePosition(from, End::from, defaults.countryFile);
  // parsePosition sees only text, so the fact that this end came from the settings has to be
  // written over its source.
  if (fromStation) fromEnd.source = EndSource::station;
  const Position toEnd = thrown::parsePosition(to, End::to, defaults.countryFile);
  const DateAndActivity dateAndActivity = thrown::readDateAndActivity(words.dateAndActivity, defaults.caseDefaults);
  std::optional<Single> flag;
  if (!words.flag.empty()) flag = thrown::parseFlagFrequency(words.flag);
  std::optional<std::string> callsign;
  // The settings' callsign names the settings' station only; one given
  // with the case names its FROM, whatever that is.
  if (words.callsignGiven) callsign = thrown::parseCallsign(words.callsign);
  else if (defaults.callsign && fromStation) callsign = thrown::parseCallsign(*defaults.callsign);
  // Both calls must get the same callsign: stationCase uses it for the label, and caseTo for the
  // choice between paths 16 and 17.
  Case c = caseTo(stationCase(fromEnd, dateAndActivity, callsign), toEnd, callsign);
  // flagOn carries whether a frequency was given, since flagFrequency is 0 without one.
  c.flagOn = flag.has_value();
  if (flag) c.flagFrequency = *flag;
  c.hardcopy = words.print;
  return c;
}

// Fits only a case whose flux was typed, because it quotes the option's text and not the parsed
// number.
std::string fluxBeyondReliableNote(const DateAndActivityTexts& texts) {
  return rules::inaccurateFluxNote("--flux " + echoed(texts.solarFlux));
}

}  // namespace quorvex
