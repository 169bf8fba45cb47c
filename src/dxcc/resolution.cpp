/*
 * Resolves a word to an entity and its facts, or refuses it with a reason and words to show.
 * resolveWord chooses the way: a word of call characters that has a digit or a slash, or that is
 * itself a listed prefix or call, goes to resolveCallsign, any other to resolveName.
 * resolveCallsign looks for the whole call, then sets aside the parts that do not place it and
 * resolves one of the rest by its prefix. The functions keep no state and only read the file.
 */
#include "dxcc/resolution.h"

#include <algorithm>
#include <array>
#include <optional>

#include "numeric/text.h"

namespace quorvex::dxcc {

namespace {

// The parts after a call that say how it is worked, not where.
constexpr std::array<std::string_view, 7> placelessParts = {"P", "M", "A", "B", "QRP", "QRPP", "LH"};
// A list of candidates in words is cut after this many.
constexpr std::size_t candidatesInWords = 10;

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool hasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), isAsciiDigit); }

// Changes ASCII letters only. The file's aliases are in capitals and compared exactly, so text
// must pass through here before a lookup.
std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

Refused refused(Refusal reason, std::string words) { return {reason, std::move(words), {}}; }

// The alias must come from this same file, as its entity is an index into the file's list. The
// text reported is the alias's, not the call's: JA for JA1ABC.
Resolved resolvedBy(const CountryFile& file, const Alias& alias) {
  const Entity& entity = file.entities()[alias.entity];
  return {entity, withOverrides(entity.facts, alias.overrides),
          alias.wholeCall ? MatchedBy::wholeCall : MatchedBy::prefix, alias.text};
}

// The candidates in words, the first few of them, and a count of the rest.
std::string listed(const std::vector<std::string>& candidates) {
  std::string words;
  for (std::size_t i = 0; i < candidates.size() && i < candidatesInWords; ++i) {
    if (i > 0) words += ", ";
    words += candidates[i];
  }
  // With 13 candidates the first ten are written out, followed by " and 3 more".
  if (candidates.size() > candidatesInWords) {
    words += " and " + std::to_string(candidates.size() - candidatesInWords) + " more";
  }
  return words;
}

std::vector<std::string> candidateNames(const CountryFile& file, const std::vector<std::size_t>& entities) {
  std::vector<std::string> names;
  for (const std::size_t entity : entities) names.push_back(nameWithPrefix(file.entities()[entity]));
  return names;
}

// The alias that is a part of a call, as a prefix: whole when the part has
// no digit (F, JA), else the longest one it begins with (KH6, VK2).
const Alias* prefixOfPart(const CountryFile& file, std::string_view part) {
  // Without the digit test any word would resolve by its first letters: FRANCE, for one, through
  // the prefix F.
  return hasDigit(part) ? file.longestPrefixOf(part) : file.prefix(part);
}

// One part that places the call: the whole call, else its prefix; a word
// no prefix covers but that begins some is refused with their entities.
Resolution placedBy(const CountryFile& file, std::string_view part) {
  // A listed whole call goes before any prefix, since it is the more exact entry.
  if (const Alias* alias = file.wholeCall(part)) return resolvedBy(file, *alias);
  if (const Alias* alias = prefixOfPart(file, part)) return resolvedBy(file, *alias);
  std::vector<std::size_t> entities;
  for (const Alias* alias : file.prefixesStartingWith(part)) {
    // An entity often has several prefixes that begin alike; it is counted once, so that alone
    // does not make the word ambiguous.
    if (std::find(entities.begin(), entities.end(), alias->entity) == entities.end()) {
      entities.push_back(alias->entity);
    }
  }
  if (entities.empty()) {
    return refused(Refusal::notFound, hasDigit(part) ? "no prefix of the country file begins it"
                                                     : "not a prefix of the country file, and a callsign has a digit");
  }
  // A single entity is still notFound: the word only begins its prefixes and is none of them, but
  // the entity is named as a candidate. The words are filled in afterwards because they are made
  // from the candidates.
  Refused refusal{entities.size() > 1 ? Refusal::ambiguous : Refusal::notFound, "", candidateNames(file, entities)};
  refusal.words = (entities.size() > 1 ? "the start of the prefixes of more than one entity: "
                                       : "no prefix of the country file begins it; the prefixes of ") +
                  listed(refusal.candidates) + (entities.size() > 1 ? "" : " begin with it");
  return refusal;
}

// The call's prefix in another call area: the digits before its last
// letters replaced by the area's (W1AW and 4: W4; 2E0ABC and 1: 2E1).
std::optional<std::string> inCallArea(std::string_view call, std::string_view area) {
  // Found by walking back from the end. In 2E0ABC digitsEnd stops at 3 and digitsStart at 2, which
  // leaves "2E" for the area to follow; the leading 2 stays because the letter E ends the run.
  std::size_t digitsEnd = call.size();
  while (digitsEnd > 0 && !isAsciiDigit(call[digitsEnd - 1])) --digitsEnd;
  if (digitsEnd == 0) return std::nullopt;
  std::size_t digitsStart = digitsEnd;
  while (digitsStart > 0 && isAsciiDigit(call[digitsStart - 1])) --digitsStart;
  if (digitsStart == 0) return std::nullopt;  // digits alone: no prefix to move
  return std::string(call.substr(0, digitsStart)) + std::string(area);
}

// A name's words: runs of letters and digits (and the bytes of other
// scripts), in lower case.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    // Bytes from 0x80 up belong to UTF-8 letters outside ASCII; taken as separators they would
    // break a word in two.
    if (isAsciiLetter(c) || isAsciiDigit(c) || static_cast<unsigned char>(c) >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(lowerCase(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(lowerCase(word));
  return words;
}

// The wanted words must be whole, adjacent and in order: "russia" is found in "european russia",
// "rus" is not. An empty list would be found in every name, so resolveName refuses it first.
bool hasInARow(const std::vector<std::string>& words, const std::vector<std::string>& wanted) {
  return std::search(words.begin(), words.end(), wanted.begin(), wanted.end()) != words.end();
}

}  // namespace

std::string nameWithPrefix(const Entity& entity) { return entity.name + " (" + entity.primaryPrefix + ")"; }

Resolution resolveCallsign(const CountryFile& file, std::string_view word) {
  const std::string call = upperCase(trimmed(word));
  if (call.empty()) return refused(Refusal::notACallsign, "no callsign or prefix");
  if (!std::all_of(call.begin(), call.end(), [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '/'; })) {
    return refused(Refusal::notACallsign, "a callsign or prefix has only letters, digits and '/'");
  }
  std::vector<std::string_view> parts;
  for (std::string_view rest = call;;) {
    const std::size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    // Tested before the loop can end, so that a slash at the end is caught as well as one at the
    // start or two together.
    if (parts.back().empty()) return refused(Refusal::notACallsign, "a callsign has no empty part before or after a '/'");
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  // Starts at the second part, since a first part of MM or AM is no suffix. This comes before the
  // lookup of the whole call, so a listed call cannot give a mobile station a place.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "MM") return refused(Refusal::noFixedPlace, "a maritime mobile (/MM) has no fixed place");
    if (parts[i] == "AM") return refused(Refusal::noFixedPlace, "an aeronautical mobile (/AM) has no fixed place");
  }
  // Done before any part is set aside: the file may list 3D2AG/P with a place of its own, which
  // would be lost without the /P.
  if (const Alias* alias = file.wholeCall(call)) return resolvedBy(file, *alias);

  // The first part is kept whatever it is, so the M of M/W1AW counts as a prefix and not as a
  // suffix.
  std::vector<std::string_view> placing{parts.front()};
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (std::find(placelessParts.begin(), placelessParts.end(), parts[i]) == placelessParts.end()) {
      placing.push_back(parts[i]);
    }
  }
  if (placing.size() > 2) {
    return refused(Refusal::notACallsign, "a callsign has at most two parts besides /P, /M, /A, /B, /QRP, /QRPP and /LH");
  }
  if (placing.size() == 1) return placedBy(file, placing.front());

  const std::string_view first = placing[0];
  const std::string_view second = placing[1];
  // A single digit moves the call to another area: W1AW/4 is looked up as W4.
  if (std::all_of(second.begin(), second.end(), isAsciiDigit) && second.size() == 1) {
    const auto areaPrefix = inCallArea(first, second);
    if (!areaPrefix) return refused(Refusal::notACallsign, "a call area (/" + std::string(second) + ") must follow a call");
    return placedBy(file, *areaPrefix);
  }
  // Of two parts the shorter is taken as the prefix that gives the place, on either side of the
  // slash: KH6 in both KH6/W1AW and W1AW/KH6. At equal length it is the first.
  const bool firstIsShorter = first.size() <= second.size();
  const std::string_view shorter = firstIsShorter ? first : second;
  const std::string_view longer = firstIsShorter ? second : first;
  if (const Alias* alias = prefixOfPart(file, shorter)) return resolvedBy(file, *alias);
  // The longer part decides only when the shorter has no prefix in the file, and a refusal then
  // speaks of the longer one.
  return placedBy(file, longer);
}

Resolution resolveName(const CountryFile& file, std::string_view name) {
  const std::vector<std::string> wanted = wordsOf(name);
  if (wanted.empty()) return refused(Refusal::notFound, "no entity's name");
  std::vector<std::size_t> whole;
  std::vector<std::size_t> inARow;
  for (std::size_t i = 0; i < file.entities().size(); ++i) {
    const std::vector<std::string> words = wordsOf(file.entities()[i].name);
    // Kept apart so that a full name wins: "Ireland" is not made ambiguous by "Northern Ireland".
    if (words == wanted) whole.push_back(i);
    else if (hasInARow(words, wanted)) inARow.push_back(i);
  }
  const std::vector<std::size_t>& found = whole.empty() ? inARow : whole;
  if (found.size() == 1) {
    const Entity& entity = file.entities()[found.front()];
    // No alias was involved, so the facts are the entity's own, without overrides.
    return Resolved{entity, entity.facts, MatchedBy::name, ""};
  }
  if (found.empty()) return refused(Refusal::notFound, "no entity of the country file has that name");
  Refused refusal{Refusal::ambiguous, "", candidateNames(file, found)};
  refusal.words = "the name of more than one entity: " + listed(refusal.candidates);
  return refusal;
}

Resolution resolveWord(const CountryFile& file, std::string_view word) {
  const std::string_view text = trimmed(word);
  if (text.empty()) return refused(Refusal::notFound, "no callsign, prefix or name");
  const bool callCharacters = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '/';
  });
  if (callCharacters && (hasDigit(text) || text.find('/') != std::string_view::npos)) {
    return resolveCallsign(file, text);
  }
  // Letters alone could be a prefix or a name. A listed prefix or call wins, and only then is the
  // word kept from resolveName.
  if (callCharacters && (file.prefix(upperCase(text)) || file.wholeCall(upperCase(text)))) {
    return resolveCallsign(file, text);
  }
  Resolution byName = resolveName(file, text);
  // Only a plain notFound is reworded, to say that all three readings failed; an ambiguous name
  // keeps its candidates. Text with other characters, such as a blank, was tried as a name alone
  // and keeps that answer.
  if (const auto* refusal = std::get_if<Refused>(&byName);
      callCharacters && refusal && refusal->reason == Refusal::notFound) {
    return refused(Refusal::notFound, "neither a callsign, a prefix nor an entity's name of the country file");
  }
  return byName;
}

}  // namespace quorvex::dxcc
