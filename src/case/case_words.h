// The words of a case on the command line, read into the values the
// dialogue would have stored for the same answers. Pure functions: each
// returns the value or a refusal whose words name the argument, the text
// given and the forms that are accepted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <string_view>

#include "dxcc/country_file.h"
#include "model/earth_point.h"
#include "numeric/calendar_date.h"
#include "outcome/refusal.h"

namespace quorvex {

// A value outside what the dialogue accepts, or a text that is none of the
// accepted forms, as the case room's own code throws it (its boundary gives
// a refusal). The message has no program name and no line end.
struct BadValue {
  std::string message;
};

// A value as a message echoes it: controls, NUL and bytes that are not
// UTF-8 escaped, and cut to 60 characters with "…".
std::string echoed(std::string_view value);

// A command line's words that are missing or exclude each other: a wrong
// command line, as CLI11 reports one (usage line, reason, exit 2).
struct UsageError {
  std::string message;
};

// Where an end of a case came from.
enum class EndSource { position, locator, preset, station, entity };

// An end found in the country file: what was given and what it was taken as.
struct EntityEnd {
  enum class Given { callsign, prefix, name };
  std::string word;  // as given, without call: or entity: ("JA1ABC", "south africa")
  Given given = Given::callsign;
  dxcc::Entity entity;      // as the file gives it
  dxcc::EntityFacts facts;  // the entity's, with the overrides of the alias that matched

  bool operator==(const EntityEnd&) const = default;
};

// One end of a path, as the dialogue stores it.
struct Position {
  EarthPoint point;
  int preset = 0;  // 1..15 when it is a preset destination of the menu
  EndSource source = EndSource::position;
  std::optional<EntityEnd> entity = std::nullopt;  // for EndSource::entity
};

// The country file a word may need, read on its first need; else why not.
using CountryFileSource = std::function<const std::variant<dxcc::CountryFile, std::string>&()>;

enum class End { from, to };

// "42.36N,71.06W" or "33.9S,18.4E" (letters in either case), a Maidenhead
// locator of 4, 6 or 8 characters (its square's centre), or, for TO only,
// a preset destination by name ("paris", "Buenos Aires", "lima").
// The decimal text is read by the dialogue's own number reader, so the
// stored value is the one the same text typed at its prompt gives; E and S
// are stored as the typed minus sign would store them.
//
// With a country file, any other word is looked up in it, in this order:
//  1. a position or a locator by its form stays one (FN42, JN19);
//  2. a preset's name keeps its meaning (japan: the preset, for TO);
//  3. call:WORD is a callsign or prefix, entity:NAME an entity's name;
//  4. else a callsign (JA1ABC, F/W1AW, W1AW/P), a prefix (JA, VK2) or an
//     entity's name ("south africa"), by dxcc::resolveWord.
// A word that starts as a locator does (two letters A to R, two digits) but
// is none is refused as a locator: FN31p is a mistyped locator, not France;
// call:FN31P takes it as a callsign. The file is asked for only when a word
// needs it.
Expected<Position> parsePosition(std::string_view text, End end, const CountryFileSource& countryFile = {});

// Whether a word can stand only for TO (a preset destination): given as
// FROM because no station is set, it means the station is missing.
bool isDestinationOnly(std::string_view text);

// A date as given: the ISO form's year, or none for DAY,MONTH (its year 0
// until the case's defaults give this year).
struct GivenDate {
  CalendarDate date{0, 1, 1};
  bool yearGiven = false;
};

// "DAY,MONTH" in whole numbers, or ISO "YYYY-MM-DD", whose year chooses the
// month's solar activity (the model's calendar has none). The dialogue's
// ranges: month 1..12, day 1..the month's length, February always 28. (The
// dialogue itself also takes fractions; the command line does not.)
Expected<GivenDate> parseDate(std::string_view text);

struct SolarActivity {
  Single sunspotNumber = 0;
  std::optional<Single> solarFlux;  // when given as a flux
  bool beyondReliableFlux = false;  // a flux above 245: warn, as the dialogue does
};

// --ssn N (0 or more) or --flux F (65 or more, converted as the dialogue
// converts it). A flux so large that the conversion overflows raises the
// run's fatal "Overflow", as in the dialogue.
Expected<SolarActivity> parseSunspotNumber(std::string_view text);
Expected<SolarActivity> parseSolarFlux(std::string_view text);

// The flag frequency in MHz: any number, as the dialogue takes it.
Expected<Single> parseFlagFrequency(std::string_view text);

// The callsign as the dialogue's text answer would hold it (PC character
// set, blanks trimmed); a comma needs the whole callsign in double quotes.
Expected<std::string> parseCallsign(std::string_view text);

}  // namespace quorvex
