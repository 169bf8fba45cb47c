// One case: both ends with their labels and where each came from, the date
// with its year, the solar activity with its source, the flag and the
// printed copy. Built from the words of a command line, a batch line or a
// destinations file and the defaults (the settings' station and callsign,
// today, the solar table), or by the dialogue from its answers; every face
// reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "case/case_defaults.h"
#include "case/case_words.h"
#include "model/earth_point.h"
#include "model/path_prediction.h"
#include "numeric/arith.h"
#include "numeric/calendar_date.h"
#include "outcome/refusal.h"

namespace quorvex {

struct Case {
  Single pathChoice = 0;  // the menu's path: 1..15 a preset, 16 a given point, 17 two given points
  std::string txLabel;    // the report's labels, PC character set
  std::string rxLabel;
  EarthPoint transmitter;  // in degrees as typed (west positive)
  EarthPoint receiver;
  EndSource transmitterSource = EndSource::position;
  EndSource receiverSource = EndSource::position;
  std::optional<EntityEnd> transmitterEntity;  // an end found in the country file
  std::optional<EntityEnd> receiverEntity;
  Single day = 0;  // as the dialogue and the model take them
  Single month = 0;
  int year = 0;            // the given one or this year's; 0 in the dialogue, which has none
  bool yearGiven = false;  // --date YYYY-MM-DD
  Single sunspotNumber = 0;
  Single solarFlux = 0;  // 0 when the activity was given as a sunspot number
  ActivitySource activitySource;
  bool fluxBeyondReliable = false;  // a given flux above 245, for the caller to warn
  bool hardcopy = false;  // the printed copy as well
  bool flagOn = false;    // hours below flagFrequency marked apart
  Single flagFrequency = 0;

  // The date with its year, as the sun and the clock take it.
  CalendarDate calendarDate() const;
};

// The path and date the model predicts for the case.
PathInDegrees pathInDegreesOf(const Case& c);

// The texts of the shared options, as given; empty when not given.
struct DateAndActivityTexts {
  std::string date;
  std::string sunspotNumber;
  std::string solarFlux;
};

struct DateAndActivity {
  GivenDate date;  // its year filled in: the given one, or this year's
  SolarActivity activity;
  ActivitySource source;
};

// Reads the options' texts: UsageError when both of --ssn and --flux were
// given, BadValue for a value out of range. A flux above 245 leaves
// beyondReliableFlux set, for the caller to warn. What is left out comes
// from `defaults` (today; the month's flux from the solar table); without
// defaults, a missing --date or activity is a UsageError.
DateAndActivity readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults = nullptr);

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

// What a case's words may leave out: the settings' station (FROM, when only
// TO is given) and callsign, today's date and the month's solar activity.
struct CaseWordDefaults {
  CaseDefaults* caseDefaults = nullptr;
  std::optional<std::string> station;
  std::optional<std::string> callsign;  // the station's: the label of FROM when it is the station
  CountryFileSource countryFile;  // for callsigns, prefixes and entities; none: positions only
};

// The one rule that picks FROM: the text given for it (plan's --from), else
// the settings' station where the words name destinations only
// (`wordsAreDestinations`), else the first word, taken off `words`. Empty
// when none of them gives it.
std::string pickFrom(const std::string& given, const std::optional<std::string>& station,
                     std::vector<std::string>& words, bool wordsAreDestinations);

// Reads the words: UsageError for a missing FROM, TO or option, BadValue
// for a value the dialogue would refuse. A flux large enough to overflow
// its conversion raises the fatal "Overflow".
Case readCase(const CaseWords& words, const CaseWordDefaults& defaults = {});
// The same at the case room's boundary: the case, or the refusal of its
// words (a bad value, or a usage fault: what is missing or excludes each
// other). Only the fatal "Overflow" of a flux's conversion is thrown.
Expected<Case> caseFromWords(const CaseWords& words, const CaseWordDefaults& defaults = {});

// An end of the country file as labels name it: the callsign given, in
// capitals ("JA1ABC"), else the entity's name ("Japan").
std::string entityLabel(const EntityEnd& end);
// A callsign or prefix as given, in capitals ("JA1ABC", "VK2").
std::string givenCall(const EntityEnd& end);

// The case from the station's end, the date and the activity, to no
// receiver yet; `callsign` (PC character set) names the station, else an
// end of the country file is named by entityLabel.
Case stationCase(const Position& from, const DateAndActivity& dateAndActivity,
                 const std::optional<std::string>& callsign);
// The station's case to `to`: the menu's path the ends name and their
// labels, as the dialogue would have them. A preset is seen from the own
// station (paths 1 to 15), a given point from the callsign's station (path
// 16) or, without a callsign, between two given points (path 17).
Case caseTo(const Case& station, const Position& to, const std::optional<std::string>& callsign);

}  // namespace quorvex
