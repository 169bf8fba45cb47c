// Any bytes as a country file, then as words to resolve: never a crash or
// an exception. An accepted file holds entities whose facts are in range,
// aliases sorted and each text once, pointing at an entity; a resolved
// word names an entity of the file, with facts in range. The words after
// a NUL are resolved against the file (or, when it is refused, a small one).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dxcc/resolution.h"

using namespace quorvex::dxcc;

namespace {

constexpr std::string_view smallFile =
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,W,W0(4)[7],=W1AW/KH6;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    KH6,=VER20230502;\n"
    "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
    "    UA,LH<1/2>{AS}~3~;\n";

void checkFacts(const EntityFacts& facts) {
  if (facts.cqZone < 1 || facts.cqZone > highestCqZone) std::abort();
  if (facts.ituZone < 1 || facts.ituZone > highestItuZone) std::abort();
  if (continentCode(facts.continent).empty()) std::abort();
  if (!(std::fabs(facts.position.latitude()) <= 90) || !(std::fabs(facts.position.eastLongitude()) <= 180)) {
    std::abort();
  }
  if (std::abs(facts.offsetMinutes) > 14 * 60) std::abort();
}

void checkAliases(const CountryFile& file, const std::vector<Alias>& aliases, bool wholeCalls) {
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    const Alias& alias = aliases[i];
    if (alias.wholeCall != wholeCalls || alias.text.empty() || alias.entity >= file.entities().size()) std::abort();
    if (i > 0 && !(aliases[i - 1].text < alias.text)) std::abort();
    checkFacts(withOverrides(file.entities()[alias.entity].facts, alias.overrides));
  }
}

void checkResolution(const CountryFile& file, const Resolution& resolution) {
  if (const auto* resolved = std::get_if<Resolved>(&resolution)) {
    if (std::find(file.entities().begin(), file.entities().end(), resolved->entity) == file.entities().end()) {
      std::abort();
    }
    checkFacts(resolved->facts);
  } else if (std::get<Refused>(resolution).words.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string text = input.substr(0, split);
  const std::string words = split == std::string::npos ? input : input.substr(split + 1);

  auto parsed = parseCountryFile(text);
  if (!std::holds_alternative<CountryFile>(parsed)) {
    if (std::get<CountryFileFault>(parsed).what.empty()) std::abort();
    parsed = parseCountryFile(smallFile);
  }
  const CountryFile& file = std::get<CountryFile>(parsed);
  if (file.entities().empty()) std::abort();
  for (const Entity& entity : file.entities()) checkFacts(entity.facts);
  checkAliases(file, file.wholeCalls(), true);
  checkAliases(file, file.prefixes(), false);

  std::size_t start = 0;
  while (start <= words.size()) {
    const std::size_t end = std::min(words.find('\n', start), words.size());
    const std::string_view word(words.data() + start, end - start);
    checkResolution(file, resolveWord(file, word));
    checkResolution(file, resolveCallsign(file, word));
    checkResolution(file, resolveName(file, word));
    start = end + 1;
  }
  return 0;
}
