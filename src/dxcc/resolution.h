// A callsign, a prefix or an entity's name found in the country file: the
// entity, and its facts with the overrides of the alias that matched. A
// word that finds none, or more than one, is refused with the reason.
//
// A callsign or prefix, in any case, letters, digits and '/':
//  1. /MM and /AM after the call are refused: a maritime or aeronautical
//     mobile has no fixed place (MM/ and AM/ before it are prefixes).
//  2. The whole call as the file lists it (=3D2AG/P, =VE2EM/M), else:
//  3. /P, /M, /A, /B, /QRP, /QRPP and /LH after the call name no place and
//     are set aside (W1AW/P is W1AW; F/W1AW/P is F/W1AW).
//  4. One part: the call as the file lists it, else the longest prefix it
//     begins with (JA1ABC: JA; VK2: VK). A word without a digit is no
//     callsign, so it must be a prefix whole (JA, F, VK).
//  5. A call and one digit: the call moved to that call area, placed by its
//     prefix with the digit in place of its own (W1AW/4: W4; UA3ABC/9: UA9).
//  6. Two parts: the shorter if it is a prefix (the first when they are as
//     long), else the other, as loggers do: F/W1AW, KH6/W1AW, W1AW/KH6 and
//     VP2E/K1ABC are placed by F, KH6, KH6 and VP2E.
//  7. More parts than that are refused.
// A word no prefix covers, but which begins prefixes of the file (VP2), is
// refused with their entities as candidates.
//
// An entity's name is matched by its words (runs of letters and digits, in
// any case; spaces and punctuation only separate them): all its words
// ("south africa", "timor-leste"), else the entities that have the words
// given in a row ("russia": European Russia and Asiatic Russia); one is
// taken, more than one refused with the candidates.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dxcc/country_file.h"

namespace quorvex::dxcc {

enum class MatchedBy { wholeCall, prefix, name };

struct Resolved {
  Entity entity;      // as the file gives it
  EntityFacts facts;  // the entity's, with the overrides of the alias that matched
  MatchedBy matchedBy = MatchedBy::prefix;
  std::string alias;  // the alias that matched ("JA", "3D2AG/P"); empty for a name
};

enum class Refusal {
  notACallsign,  // characters, empty or too many parts, a call area without a call
  noFixedPlace,  // /MM, /AM
  notFound,      // no prefix, call or name of the file
  ambiguous,     // a name, or the start of prefixes, of more than one entity
};

struct Refused {
  Refusal reason = Refusal::notFound;
  std::string words;  // the reason in words, without the word refused
  std::vector<std::string> candidates;  // "European Russia (UA)", for `ambiguous`
};

using Resolution = std::variant<Resolved, Refused>;

// A callsign or a prefix.
Resolution resolveCallsign(const CountryFile& file, std::string_view word);
// An entity's name.
Resolution resolveName(const CountryFile& file, std::string_view name);
// Either, by its form: a word of letters, digits and '/' with a digit or a
// '/' is a callsign or prefix; one of letters alone is a prefix or a call
// when the file has it whole (JA, VERSION), else a name (cuba); any other
// text a name.
Resolution resolveWord(const CountryFile& file, std::string_view word);

// An entity as candidates and listings name it: "Asiatic Russia (UA9)".
std::string nameWithPrefix(const Entity& entity);

}  // namespace quorvex::dxcc
