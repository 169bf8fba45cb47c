/*
 * Declares the continent and zone options on a command and tests entities against what was typed.
 * addOptions() binds them to the filter's own members, so the filter must stay in place until the
 * parse is over; takes() reads them afterwards.
 */
#include "cli/entity_filter.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "case/case_words.h"

namespace quorvex::cli {

namespace {

std::string upperCase(std::string text) {
  // toupper takes only the values of an unsigned char or EOF, so a negative char must be cast
  // first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void EntityFilter::addOptions(CLI::App& command, std::string_view lead) {
  command.add_option("--continent", continent, std::string(lead) + "one continent, AF AN AS EU NA OC SA")
      ->type_name("CODE")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return dxcc::continentFromCode(upperCase(text))
                       ? ""
                       : "the continent is AF, AN, AS, EU, NA, OC or SA, not " + echoed(text);
          },
          "", "continent"));
  command.add_option("--cq-zone", cqZone, std::string(lead) + "one CQ zone, 1 to 40")
      ->type_name("N")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // The length test comes before stoi, which therefore sees one or two digits and cannot
            // throw. 0 is refused, as cqZone keeps it for "every zone".
            const bool whole = !text.empty() && text.size() <= 2 &&
                               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            return whole && std::stoi(text) >= 1 && std::stoi(text) <= dxcc::highestCqZone
                       ? ""
                       : "a CQ zone is a whole number from 1 to 40, not " + echoed(text);
          },
          "", "CQ zone"));
}

bool EntityFilter::takes(const dxcc::Entity& entity) const {
  // The conditions add up: an entity must pass the list, the continent and the zone.
  if (!entity.dxcc && !all) return false;
  if (!continent.empty() && dxcc::continentFromCode(upperCase(continent)) != entity.facts.continent) return false;
  return cqZone == 0 || entity.facts.cqZone == cqZone;
}

}  // namespace quorvex::cli
