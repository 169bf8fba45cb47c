// Inside the case room only: the readers of a case's words as the room's
// own code takes them, the value or BadValue thrown. At the room's
// boundary (case_words.h, caseFromWords) each becomes a value or a refusal.
#pragma once

#include <string>
#include <string_view>

#include "case/case.h"
#include "case/case_words.h"

namespace quorvex::thrown {

Position parsePosition(std::string_view text, End end, const CountryFileSource& countryFile = {});
GivenDate parseDate(std::string_view text);
SolarActivity parseSunspotNumber(std::string_view text);
SolarActivity parseSolarFlux(std::string_view text);
Single parseFlagFrequency(std::string_view text);
std::string parseCallsign(std::string_view text);
// UsageError for what is missing or excludes each other, BadValue for a
// value out of range.
DateAndActivity readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults);
Case readCase(const CaseWords& words, const CaseWordDefaults& defaults);

}  // namespace quorvex::thrown
