// One case: both ends with their labels and where each came from, the date
// with its year, the solar activity with its source, the flag and the
// printed copy. Built from the words of a command line, a batch line or a
// destinations file and the defaults (the settings' station and callsign,
// today, the solar table), or by the dialogue from its answers; every face
// reads it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_defaults.h"
#include "case/case_words.h"
#include "model/earth_point.h"
#include "model/path_prediction.h"
#include "numeric/arith.h"
#include "numeric/calendar_date.h"
#include "outcome/refusal.h"
#include "sky/storm.h"

namespace quorvex {

struct Case {
  Single pathChoice = 0;  // the menu's path: 1..15 a preset, 16 a given point, 17 two given points
  std::string txLabel{};  // the report's labels, PC character set
  std::string rxLabel{};
  EarthPoint transmitter;  // in degrees as typed (west positive)
  EarthPoint receiver{};
  EndSource transmitterSource = EndSource::position;
  EndSource receiverSource = EndSource::position;
  std::optional<EntityEnd> transmitterEntity{};  // an end found in the country file
  std::optional<EntityEnd> receiverEntity{};
  Single day = 0;  // as the dialogue and the model take them
  Single month = 0;
  int year = 0;            // the given one or this year's; 0 in the dialogue, which has none
  bool yearGiven = false;  // --date YYYY-MM-DD
  Single sunspotNumber = 0;
  Single solarFlux = 0;  // 0 when the activity was given as a sunspot number
  ActivitySource activitySource{};
  bool fluxBeyondReliable = false;  // a given flux above 245, for the caller to warn
  // On today's date, the highest planetary K index of the last 12 hours
  // in the kept sky, when there is one.
  std::optional<sky::KpReading> recentKp{};
  // On today's date, the ionosondes' measurements in the kept sky, when
  // there is a copy (shared by a plan's destinations).
  std::shared_ptr<const TodaysIonosondes> ionosondes{};
  bool hardcopy = false;  // the printed copy as well
  bool flagOn = false;    // hours below flagFrequency marked apart
  Single flagFrequency = 0;
  // The far end's standard time less UTC, in hours (east positive), when
  // the end has one (an entity of the country file); without it the far
  // end's clock is its mean solar time.
  std::optional<Single> rxUtcOffsetHours{};

  // The date with its year, as the sun and the clock take it.
  CalendarDate calendarDate() const;
};

// How the last 12 hours' highest Kp bears on the case's short path; none
// when the date is not today or no Kp is kept.
std::optional<sky::PathStorm> pathStormOf(const Case& c);

// The path and date the model predicts for the case.
PathInDegrees pathInDegreesOf(const Case& c);

// The texts of the shared options, as given; empty when not given.
struct DateAndActivityTexts {
  std::string date;
  std::string sunspotNumber;
  std::string solarFlux;
  std::string activity{};  // --activity: month, today or now
};

struct DateAndActivity {
  GivenDate date;  // its year filled in: the given one, or this year's
  SolarActivity activity;
  ActivitySource source;
  std::optional<sky::KpReading> recentKp;  // on today's date: the last 12 hours' highest Kp
  std::shared_ptr<const TodaysIonosondes> ionosondes;  // on today's date, when kept
};

// Reads the options' texts, or refuses them: a usage fault when both of
// --ssn and --flux were given, or --activity with either; a bad value for
// one out of range. A flux above 245 leaves beyondReliableFlux set, for the
// caller to warn. What is left out comes from `defaults` (today; the
// month's flux from the solar table, or the day's flux or effective sunspot
// number as --activity or the setting chooses); without defaults, a missing
// --date or activity is a usage fault. --activity today and now are refused
// for a date that is not today. Only the fatal "Overflow" of a flux's
// conversion is thrown.
Expected<DateAndActivity> readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults = nullptr);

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

// A missing FROM with no station set, as predict, plan and map say it: what
// to give, and the command that sets a station.
inline constexpr std::string_view noHomeStation =
    "no home station: give FROM, or set one with \"quorvex config set station FN31pr\"";

// The one rule that picks FROM: the text given for it (plan's --from), else
// the settings' station where the words name destinations only
// (`wordsAreDestinations`), else the first word, taken off `words`. Empty
// when none of them gives it.
std::string pickFrom(const std::string& given, const std::optional<std::string>& station,
                     std::vector<std::string>& words, bool wordsAreDestinations);

// Reads the words at the case room's boundary: the case, or the refusal
// of its words (a bad value, or a usage fault: a missing FROM, TO or
// option (one word and no station: noHomeStation), options that exclude
// each other). Only the fatal "Overflow" of
// a flux's conversion is thrown.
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

// The warning of a case whose flux is beyond the reliable range
// (fluxBeyondReliable), naming the flux as it was typed: every face's words.
std::string fluxBeyondReliableNote(const DateAndActivityTexts& texts);

}  // namespace quorvex
