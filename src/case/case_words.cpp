/*
 * Turns the texts given for a case's ends, date, solar activity, flag frequency and callsign into
 * stored values, or into a message that says why not. Each number is first checked for its form
 * here, then read by the dialogue's own parseInputLine, and most are then tested by the checks in
 * rules. The thrown:: readers report a bad text by throwing BadValue through refuse. The functions
 * of the same names at the end run them inside refusedIfBad, which turns that exception into a
 * Refusal for callers outside.
 */
#include "case/case_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "case/locator.h"
#include "case/thrown_words.h"
#include "console/escaped_text.h"
#include "console/input_line.h"
#include "console/line_keyboard.h"
#include "dxcc/resolution.h"
#include "numeric/text.h"
#include "rules/months.h"
#include "rules/paths.h"
#include "rules/solar_activity.h"

namespace quorvex {

namespace {

constexpr std::string_view positionForms =
    "\n  accepted: latitude and longitude with hemisphere letters, 42.36N,71.06W or"
    "\n  33.9S,18.4E; a Maidenhead locator of 4, 6 or 8 characters, FN42, FN31pr or"
    "\n  JO62qm15";
// Starts with the semicolon that closes positionForms, to which it is appended. countryFileForms
// starts the same way, so it can follow either text.
constexpr std::string_view presetForms =
    ";\n  for TO also a preset destination by name: paris, \"buenos aires\", pretoria";
constexpr std::string_view countryFileForms =
    ";\n  a callsign or prefix (JA1ABC, F/W1AW, VK2) or a DXCC entity's name (\"south\n"
    "  africa\") of the country file; call:WORD or entity:NAME to say which it is";
// Both prefixes must stay in lower case: after() lowers the typed text but compares it with the
// prefix as it stands.
constexpr std::string_view callPrefix = "call:";
constexpr std::string_view entityPrefix = "entity:";

// Every text that refuse puts in a message passes through here, so control characters come out
// escaped and a long argument is shortened.
std::string quoted(std::string_view text) { return "\"" + echoed(text) + "\""; }

// Throws and never returns, so callers use it to end a branch or a whole function without a return
// after it. The parts are copied into the message, which therefore outlives the views. The result
// reads like: TO "xyz": not a position.
[[noreturn]] void refuse(std::string_view argument, std::string_view text, std::string_view why) {
  throw BadValue{std::string(argument) + " " + quoted(text) + ": " + std::string(why)};
}

// Compares with the plain ASCII range, so it does not depend on the locale and takes a negative
// char without the cast that the std:: character tests need.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point, and at least one digit: "42", "42.36", ".5", "7.".
bool isUnsignedDecimal(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (isDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // An empty text and a lone "." get through the loop without a digit and are turned down here.
  return digit;
}

// An optional sign, a decimal and an optional exponent ("1e15", "-2.5E-3").
bool isNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // Splits at the first e or E. The part before it must be a decimal by itself and the part after
  // it whole digits, so "1e", "e5" and "1e2.5" are all turned down.
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return isUnsignedDecimal(text);
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
    exponent.remove_prefix(1);
  }
  return isUnsignedDecimal(text.substr(0, e)) && !exponent.empty() &&
         std::all_of(exponent.begin(), exponent.end(), isDigit);
}

// The value the dialogue stores when this text is typed at a prompt of one
// number.
Single readAsTyped(std::string_view argument, std::string_view shown, const std::string& typed) {
  static const std::vector<FieldKind> oneNumber = {FieldKind::number};
  const InputLineResult read = parseInputLine(typed, oneNumber);
  // Callers have already checked the form with isNumber or splitCoordinate, so a refusal at this
  // point is put down to the size of the number. A new caller must make the same check first, or
  // this message would mislead.
  if (!read.accepted()) refuse(argument, shown, "the number is beyond the single-precision range");
  return std::get<Single>(read.values.front());
}

// `text` is a number within the argument's whole text `shown`.
Single readNumber(std::string_view argument, std::string_view text, std::string_view shown) {
  if (!isNumber(text)) refuse(argument, shown, "not a number");
  return readAsTyped(argument, shown, std::string(text));
}

Single readNumber(std::string_view argument, std::string_view text) {
  return readNumber(argument, text, text);
}

// One coordinate: the decimal text and its hemisphere letter.
struct Coordinate {
  // A view into the argument's text, so it must not outlive it. It never holds a sign, because
  // isUnsignedDecimal lets none through; the letter alone gives the direction.
  std::string_view digits;
  char hemisphere = 0;  // upper case
};

// "42.36n" gives the digits 42.36 and the letter N. "-42N", a bare "N" and " 71.06W" with its
// leading blank give nullopt, since everything before the letter must be an unsigned decimal.
std::optional<Coordinate> splitCoordinate(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  if (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W') return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (!isUnsignedDecimal(digits)) return std::nullopt;
  return Coordinate{digits, letter};
}

// South and east are stored as the dialogue stores a typed minus sign.
Single readCoordinate(std::string_view argument, std::string_view whole, const Coordinate& c,
                      char negative) {
  std::string typed(c.digits);
  // The sign goes into the text before it is read, not onto the value afterwards, so the number
  // reader sees what would have been typed. With `negative` 'E', 18.4E is read as "-18.4", while
  // 71.06W stays "71.06".
  if (c.hemisphere == negative) typed.insert(typed.begin(), '-');
  return readAsTyped(argument, whole, typed);
}

// A preset's name is its label without "to ", in any case, or the part of
// it before a comma: "paris", "Buenos Aires", "lima".
const rules::Preset* findPreset(std::string_view text) {
  struct Names {
    std::string whole;
    std::string first;
  };
  // Built once, on the first call, and in the order of rules::presets: the search below uses an
  // index into this list as an index into that table.
  static const std::vector<Names> names = [] {
    std::vector<Names> all;
    for (const rules::Preset& preset : rules::presets) {
      // Takes off the three characters of "to ". A label shorter than that would make substr
      // throw.
      const std::string name = lowerCase(preset.label.substr(3));
      // Without a comma find gives npos and substr keeps the whole name, so both entries are then
      // equal.
      all.push_back({name, name.substr(0, name.find(','))});
    }
    return all;
  }();
  if (std::any_of(text.begin(), text.end(), isDigit)) return nullptr;  // positions and locators
  const std::string wanted = lowerCase(text);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first match wins, so of two presets with the same part before the comma the short name
    // means the earlier one. The pointer refers into rules::presets and is not the caller's to
    // free.
    if (wanted == names[i].whole || wanted == names[i].first) return &rules::presets[i];
  }
  return nullptr;
}

// The presets' names, indented lines of at most 80 columns.
std::string presetNames() {
  std::string names = "\n ";
  std::size_t lineLength = 1;
  for (std::size_t i = 0; i < rules::presets.size(); ++i) {
    const std::string name = lowerCase(rules::presets[i].label.substr(3));
    // A name with a blank or a comma is shown in quotes, the way it has to be typed to arrive as
    // one argument.
    std::string word = name.find_first_of(" ,") == std::string::npos ? name : quoted(name);
    if (i + 1 < rules::presets.size()) word += ",";
    // The word already carries its comma, and the 1 is the blank before it. On a line of 70
    // columns a word of 9 still fits (70 + 1 + 9 = 80); one of 10 starts a new line.
    if (lineLength + 1 + word.size() > 80) {
      names += "\n ";
      lineLength = 1;
    }
    names += " " + word;
    lineLength += 1 + word.size();
  }
  return names;
}

// Deliberately wider than the real form: lengths of 2 to 10 pass, so that a near miss such as FN4
// gets locatorCentre's exact reason. Callsigns such as JA1ABC pass as well, and parsePosition has
// to sort them out afterwards.
bool looksLikeLocator(std::string_view text) {
  return text.size() >= 2 && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
         std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::isalpha(static_cast<unsigned char>(text[1])) &&
         std::any_of(text.begin(), text.end(), isDigit);
}

Position latitudeAndLongitude(std::string_view argument, std::string_view text,
                              const Coordinate& lat, const Coordinate& lon) {
  // The swapped order is tested first, because 71.06W,42.36N would also fail the next test and get
  // a less helpful reason. Past all three tests the first letter is N or S and the second E or W.
  if ((lat.hemisphere == 'E' || lat.hemisphere == 'W') &&
      (lon.hemisphere == 'N' || lon.hemisphere == 'S')) {
    refuse(argument, text, "the latitude (N or S) comes first, then the longitude (E or W)");
  }
  if (lat.hemisphere != 'N' && lat.hemisphere != 'S') {
    refuse(argument, text, "the latitude needs N or S");
  }
  if (lon.hemisphere != 'E' && lon.hemisphere != 'W') {
    refuse(argument, text, "the longitude needs E or W");
  }
  const Single latitude = readCoordinate(argument, text, lat, 'S');
  // Longitude is stored as positive to the west, so here east is the side that takes the minus
  // sign.
  const Single longitudeWest = readCoordinate(argument, text, lon, 'E');
  const EarthPoint point = EarthPoint::fromWestLongitude(latitude, longitudeWest);
  // The dialogue's point ranges, tested on the stored values.
  if (const auto refusal = rules::checkGivenPoint(point)) {
    refuse(argument, text,
           *refusal == rules::Refusal::latitudeOutOfRange
               ? "the latitude must lie in 0 to 90, N or S"
               : "the longitude must lie in 0 to 360, E or W");
  }
  return Position{point};
}


// The text after `prefix` (in any case), or nullopt when it does not start so.
std::optional<std::string_view> after(std::string_view text, std::string_view prefix) {
  // "CALL:JA1ABC" gives "JA1ABC". A bare "call:" gives an empty view, not nullopt, so an empty
  // word can reach entityPosition.
  if (text.size() < prefix.size() || lowerCase(text.substr(0, prefix.size())) != prefix) return std::nullopt;
  return text.substr(prefix.size());
}

// Two letters of a field (A to R) and two digits: a locator's start, so that
// a word that begins so and is none is a mistyped locator (FN31p), not a
// callsign of the country file.
bool startsAsLocator(std::string_view text) {
  const auto field = [](char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'R';
  };
  // The length is tested first so that the four characters can be indexed. FN31p passes; JA1ABC
  // does not, as its fourth character is a letter.
  return text.size() >= 4 && field(text[0]) && field(text[1]) && isDigit(text[2]) && isDigit(text[3]);
}

// How a word is to be looked up: callsign after call:, name after entity:, and word when no prefix
// was given. It chooses the resolver in entityPosition and the wording of a refusal there.
enum class Reading { word, callsign, name };

// A callsign, not a bare prefix: a '/' (F/W1AW, W1AW/P), or a letter after
// a digit (JA1ABC; VK2 and KH6 are prefixes).
bool isCallsignShaped(std::string_view word) {
  if (word.find('/') != std::string_view::npos) return true;
  const std::size_t digit = word.find_first_of("0123456789");
  return digit != std::string_view::npos &&
         std::any_of(word.begin() + static_cast<std::ptrdiff_t>(digit), word.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The end a word of the country file names, or the word refused with the
// reason, the candidates of an ambiguous one, and the forms accepted.
Position entityPosition(std::string_view argument, std::string_view shown, std::string_view word,
                        Reading reading, const CountryFileSource& countryFile, const std::string& forms) {
  // This call is the only place that asks for the country file, which keeps it unread for texts
  // that parsePosition can settle alone. The result is either the file or a string with the reason
  // there is none.
  const auto& loaded = countryFile();
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    refuse(argument, shown, "not a position or a locator, and " + *why + forms);
  }
  const dxcc::CountryFile& file = std::get<dxcc::CountryFile>(loaded);
  const dxcc::Resolution resolution = reading == Reading::callsign ? dxcc::resolveCallsign(file, word)
                                      : reading == Reading::name   ? dxcc::resolveName(file, word)
                                                                   : dxcc::resolveWord(file, word);
  if (const auto* refused = std::get_if<dxcc::Refused>(&resolution)) {
    switch (refused->reason) {
      case dxcc::Refusal::noFixedPlace:
        // refuse does not return, so this case cannot run on into the next.
        refuse(argument, shown, refused->words);
      case dxcc::Refusal::ambiguous: {
        // The candidates on lines of their own.
        std::string words = refused->words;
        // Only the first ": " is replaced: "a: b, c" becomes "a:" with "b, c" indented on the next
        // line. Words without one stay as they are.
        if (const std::size_t colon = words.find(": "); colon != std::string::npos) words.replace(colon, 2, ":\n  ");
        refuse(argument, shown, words + ";\n  give one by its prefix or its whole name");
      }
      case dxcc::Refusal::notACallsign:
      case dxcc::Refusal::notFound:
        break;
    }
    // Letters and blanks only, so the word may have been meant as a preset. The presets are then
    // listed, but just for TO and for a word without a prefix, since no other case could have
    // matched one. The test relies on parsePosition naming that argument exactly "TO".
    const bool aName = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
    });
    if (argument == "TO" && reading == Reading::word && aName) {
      refuse(argument, shown,
             "no preset destination has this name; the presets:" + presetNames() + ";\n  " + refused->words + forms);
    }
    // "not a position" is said only of a word without a prefix; after call: or entity: the text
    // was never tried as one.
    refuse(argument, shown, (reading == Reading::word ? "not a position;\n  " : "") + refused->words + forms);
  }
  const auto& resolved = std::get<dxcc::Resolved>(resolution);
  EntityEnd end;
  end.word = std::string(word);
  // The order decides: a match by name comes first, then call:, a whole-call match or a callsign's
  // shape, and what remains is a prefix. So VK2 matched as a prefix is given as prefix, but
  // call:VK2 as callsign.
  end.given = resolved.matchedBy == dxcc::MatchedBy::name ? EntityEnd::Given::name
              : reading == Reading::callsign || resolved.matchedBy == dxcc::MatchedBy::wholeCall ||
                      isCallsignShaped(word)
                  ? EntityEnd::Given::callsign
                  : EntityEnd::Given::prefix;
  end.entity = resolved.entity;
  end.facts = resolved.facts;
  // The point is taken from `resolved`, not from `end`, which is moved from in the same
  // expression. The 0 means no preset.
  Position position{resolved.facts.position, 0, EndSource::entity, std::move(end)};
  return position;
}

}  // namespace

std::string echoed(std::string_view value) {
  return escapedForMessage(value, 60, "\xe2\x80\xa6");
}

bool isDestinationOnly(std::string_view text) { return findPreset(text) != nullptr; }

// Tries the readings in a fixed order and stops at the first that fits: a call: or entity: prefix,
// a preset, a pair with a comma, a locator, and last a word of the country file. Moving a step
// changes what some texts mean.
Position thrown::parsePosition(std::string_view text, End end, const CountryFileSource& countryFile) {
  const std::string_view argument = end == End::from ? "FROM" : "TO";
  std::string forms =
      std::string(positionForms) + (end == End::to ? std::string(presetForms) : std::string());
  // An empty source counts as false. The two prefixes then have no meaning, and call:JA1ABC ends
  // as "not a position". With a source they are tested before the presets, so entity:NAME reaches
  // the file even when a preset has that name.
  if (countryFile) {
    forms += countryFileForms;
    if (const auto call = after(text, callPrefix)) {
      return entityPosition(argument, text, *call, Reading::callsign, countryFile, forms);
    }
    if (const auto name = after(text, entityPrefix)) {
      return entityPosition(argument, text, *name, Reading::name, countryFile, forms);
    }
  }

  // Has to come before the split at the comma, because a preset's whole name may contain one.
  if (const rules::Preset* preset = findPreset(text)) {
    if (end == End::from) {
      refuse(argument, text, "a preset destination can only be TO" + std::string(positionForms));
    }
    return Position{preset->point, preset->path, EndSource::preset};
  }

  // Every way through this block returns or refuses, so a text with a comma never reaches the
  // locator or the country file. A second comma stays in the longitude part and makes it fail.
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
    const std::string_view first = text.substr(0, comma);
    const std::string_view second = text.substr(comma + 1);
    const auto lat = splitCoordinate(first);
    const auto lon = splitCoordinate(second);
    if (lat && lon) return latitudeAndLongitude(argument, text, *lat, *lon);
    // 42.36,-71.06 gets its own reason, as the sign could be meant either way. With one letter
    // missing, as in 42.36N,71.06, the first part is no number and the general refusal follows.
    if (isNumber(first) && isNumber(second)) {
      refuse(argument, text,
             "numbers without hemisphere letters\n  (a minus sign means east in the dialogue, "
             "west in most other tools);" +
                 forms);
    }
    refuse(argument, text, "not a position" + forms);
  }

  if (looksLikeLocator(text)) {
    std::string why;
    const auto centre = locatorCentre(text, &why);
    if (centre) return Position{stored(*centre), 0, EndSource::locator};  // computed exactly, stored once
    // With a country file a failed locator may still be a callsign: JA1ABC fails as a locator,
    // does not start as one and goes on to the file. FN31p does start as one and is refused here
    // with locatorCentre's reason.
    if (!countryFile || startsAsLocator(text)) refuse(argument, text, why + forms);
  }

  // entityPosition returns or refuses, so the lines below run only without a country file.
  if (countryFile) return entityPosition(argument, text, text, Reading::word, countryFile, forms);

  // all_of is true of an empty text, so without this test an empty TO would be answered with the
  // list of presets.
  if (end == End::to && !text.empty() &&
      std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
      })) {
    refuse(argument, text, "no preset destination has this name; the presets:" + presetNames());
  }
  refuse(argument, text, "not a position" + forms);
}

GivenDate thrown::parseDate(std::string_view text) {
  constexpr std::string_view argument = "--date";
  constexpr std::string_view forms = "accepted: DAY,MONTH such as 15,3, or YYYY-MM-DD";
  const auto whole = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
  };
  Single day = 0;
  Single month = 0;
  int year = 0;
  const std::size_t comma = text.find(',');
  // The length is tested before text[4] is read. The shortest form is 2024-3-5 with 8 characters,
  // the longest 2024-12-25 with 10.
  const bool iso = text.size() >= 8 && text.size() <= 10 && text[4] == '-' &&
                   std::count(text.begin(), text.end(), '-') == 2 &&
                   std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '-'; });
  if (comma != std::string_view::npos) {
    const std::string_view dayText = text.substr(0, comma);
    const std::string_view monthText = text.substr(comma + 1);
    // Two tests for two reasons: "x,3" is no number and gets the accepted forms, while "1.5,3" is
    // one and is told that whole numbers are needed.
    if (!isNumber(dayText) || !isNumber(monthText)) refuse(argument, text, forms);
    // The dialogue takes fractions and exponents; a command line means a day.
    if (!whole(dayText) || !whole(monthText)) {
      refuse(argument, text, "the day and the month are whole numbers; " + std::string(forms));
    }
    day = readNumber(argument, dayText, text);
    month = readNumber(argument, monthText, text);
  } else if (iso) {
    const std::string_view rest = text.substr(5);
    const std::size_t dash = rest.find('-');
    const std::string_view monthText = rest.substr(0, dash);
    const std::string_view dayText = rest.substr(dash + 1);
    // Also catches a second dash that stands within the first four characters. For 20-4-123 `rest`
    // is "123" with no dash, npos + 1 wraps to 0, both parts become "123" and are too long. Past
    // this test the first four characters are all digits, as stoi below needs.
    if (monthText.empty() || monthText.size() > 2 || dayText.empty() || dayText.size() > 2) {
      refuse(argument, text, forms);
    }
    day = readNumber(argument, dayText, text);
    month = readNumber(argument, monthText, text);
    year = std::stoi(std::string(text.substr(0, 4)));
  } else {
    refuse(argument, text, forms);
  }
  // The dialogue's tests, the month first; a fractional month counts as
  // its nearest whole month.
  if (const auto refusal = rules::checkDate(day, month)) {
    if (*refusal == rules::Refusal::monthOutOfRange) {
      refuse(argument, text, "the month must lie in 1 to 12");
    }
    // The month has passed its own test by now, so it can be looked up to name its length.
    const rules::Month& named = rules::monthOf(month);
    std::string why = "the day must lie in 1 to " + std::to_string(named.days) + " in " +
                      std::string(named.name);
    // Applies to 2024-02-29 too: checkDate is given no year, so a leap year makes no difference.
    if (rules::wholeMonthOf(month) == 2) {
      why += " (no leap years: February always has 28 days)";
    }
    refuse(argument, text, why);
  }
  // Whole numbers in range, held exactly. The ISO form's year 0000 counts
  // as none given.
  return GivenDate{CalendarDate{year, static_cast<int>(month), static_cast<int>(day)}, year != 0};
}

SolarActivity thrown::parseSunspotNumber(std::string_view text) {
  SolarActivity activity;
  activity.sunspotNumber = readNumber("--ssn", text);
  // isNumber lets a minus sign through, so negative values are caught only here. solarFlux stays
  // empty, which tells a number given directly from one converted from a flux.
  if (rules::checkSunspotNumber(activity.sunspotNumber)) {
    refuse("--ssn", text, "the sunspot number must be 0 or more");
  }
  return activity;
}

SolarActivity thrown::parseSolarFlux(std::string_view text) {
  SolarActivity activity;
  const Single flux = readNumber("--flux", text);
  // Tested before the conversion below, so that it never sees a flux under the limit.
  if (rules::checkSolarFlux(flux)) refuse("--flux", text, "the 10.7-cm flux must be 65 or more");
  activity.solarFlux = flux;
  activity.beyondReliableFlux = rules::fluxBeyondReliable(flux);
  // Filled in here as in parseSunspotNumber, so sunspotNumber holds a value whichever flag was
  // used. A flux beyond the reliable range is still converted and merely marked.
  activity.sunspotNumber = rules::sunspotNumberOfFlux(flux);
  return activity;
}

// Only the form and the single-precision range are checked, so zero and negative numbers pass.
Single thrown::parseFlagFrequency(std::string_view text) { return readNumber("--flag", text); }

std::string thrown::parseCallsign(std::string_view text) {
  const std::string line = cleanTypedLine(text);
  // Asks for one text answer. An unquoted comma, as in W1AW,home, would make two answers, hence
  // the reason given below. The refusal quotes the text as given, not the cleaned line.
  const InputLineResult read = parseInputLine(line, {FieldKind::text});
  if (!read.accepted()) {
    refuse("--callsign", text, "a comma needs the whole callsign in double quotes");
  }
  return std::get<std::string>(read.values.front());
}

namespace {

// A reader's BadValue as the boundary's refusal.
template <typename Read>
auto refusedIfBad(Read read) -> Expected<decltype(read())> {
  // Catches BadValue alone; any other exception, such as an overflow raised by the flux
  // conversion, passes through to the caller. The return type follows the reader's, so one
  // returning Position gives Expected<Position>.
  try {
    return read();
  } catch (const BadValue& bad) {
    return Refusal{Refusal::Kind::badValue, bad.message};
  }
}

}  // namespace

Expected<Position> parsePosition(std::string_view text, End end, const CountryFileSource& countryFile) {
  // Capturing by reference is sound because refusedIfBad runs the lambda before it returns and
  // does not keep it.
  return refusedIfBad([&] { return thrown::parsePosition(text, end, countryFile); });
}
Expected<GivenDate> parseDate(std::string_view text) {
  return refusedIfBad([&] { return thrown::parseDate(text); });
}
Expected<SolarActivity> parseSunspotNumber(std::string_view text) {
  return refusedIfBad([&] { return thrown::parseSunspotNumber(text); });
}
Expected<SolarActivity> parseSolarFlux(std::string_view text) {
  return refusedIfBad([&] { return thrown::parseSolarFlux(text); });
}
Expected<Single> parseFlagFrequency(std::string_view text) {
  return refusedIfBad([&] { return thrown::parseFlagFrequency(text); });
}
Expected<std::string> parseCallsign(std::string_view text) {
  return refusedIfBad([&] { return thrown::parseCallsign(text); });
}

}  // namespace quorvex
