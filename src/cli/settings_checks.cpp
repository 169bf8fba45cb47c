#include "cli/settings_checks.h"

#include <string>
#include <string_view>

#include "case/case_words.h"
#include "solar/fetch.h"
#include "zone/local_time.h"

namespace quorvex::cli {

namespace {

// A refusal of the command line's words as one line about a setting: the
// argument's name dropped, its indented continuation lines joined.
std::string asOneLine(std::string text, std::string_view argument) {
  if (text.rfind(argument, 0) == 0) text.erase(0, argument.size());
  for (std::size_t at; (at = text.find("\n  accepted")) != std::string::npos;) {
    // Replaces the line break and two spaces but keeps "accepted": "bad\n  accepted" becomes "bad;
    // accepted", and no second semicolon follows one already there.
    text.replace(at, 3, at > 0 && text[at - 1] == ';' ? " " : "; ");
  }
  for (std::size_t at; (at = text.find('\n')) != std::string::npos;) {
    const std::size_t end = text.find_first_not_of(' ', at + 1);
    // Each remaining line break goes together with the spaces after it, up to the end of the text
    // if nothing else follows.
    text.replace(at, (end == std::string::npos ? text.size() : end) - at, " ");
  }
  return text;
}

}  // namespace

settings::Checks settingsChecks(SolarUrlCheck solarUrl) {
  settings::Checks checks;
  checks.station = [](std::string_view text) -> std::optional<std::string> {
    const Expected<Position> read = parsePosition(text, End::from);
    if (read) return std::nullopt;
    return asOneLine(read.refusal().text, "FROM ");
  };
  checks.callsign = [](std::string_view text) -> std::optional<std::string> {
    const Expected<std::string> read = parseCallsign(text);
    if (read) return std::nullopt;
    return asOneLine(read.refusal().text, "--callsign ");
  };
  checks.timeZone = [](std::string_view text) -> std::optional<std::string> {
    std::string why;
    // Without the database the zone is checked where it is used, which says why.
    if (!zone::Zone::available(why) || zone::Zone::named(text, why)) return std::nullopt;
    return "is not a time zone of the tz database";
  };
  if (solarUrl == SolarUrlCheck::parsed) {
    checks.solarUrl = [](std::string_view text) {
      return solar::addressProblemWithProgramModule(std::string(text));
    };
  }
  return checks;
}

}  // namespace quorvex::cli
