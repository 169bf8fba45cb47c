/*
 * Settles how text output looks and which zone its local times use. addTextOutputOptions binds
 * --tz and --plain to the caller's struct, whose values reach homeZone and colourWanted once the
 * command line is parsed. The environment supplies the rest, and homeZone throws BadValue when it
 * can settle on no zone.
 */
#include "cli/output_choice.h"

#include <unistd.h>

#include "case/case_words.h"
#include "cli/command.h"

namespace quorvex::cli {

void addTextOutputOptions(CLI::App& command, TextOutputOptions& options) {
  command.add_option("--tz", options.timeZone, "home time zone (America/New_York); default: setting tz")
      ->type_name("ZONE")
      ->check(valueRequired());
  command.add_flag("--plain", options.plain, "plain text without colours, even on a terminal");
}

bool colourWanted(const settings::Environment& environment, bool plain, int outputFd) {
  return !plain && !environment.nonEmpty(settings::variable::noColour) && ::isatty(outputFd) == 1;
}

int terminalColours(const settings::Environment& environment) {
  const std::string_view term = environment.get(settings::variable::terminal).value_or("");
  const std::string_view colourTerm = environment.get(settings::variable::colourTerminal).value_or("");
  // TERM matches by substring, so xterm-256color gives 256, while COLORTERM has to be exactly
  // truecolor or 24bit. Unset variables read as empty and give 8.
  const bool many = term.find("256color") != std::string_view::npos || colourTerm == "truecolor" ||
                    colourTerm == "24bit";
  return many ? 256 : 8;
}

zone::Zone homeZone(const TextOutputOptions& options, const settings::Environment& environment,
                    const std::optional<std::string>& setting) {
  std::string why;
  // Checked before the three sources, so that this reason is not reported as a bad name.
  if (!zone::Zone::available(why)) throw BadValue{why};
  if (options.timeZone.empty() && setting) {
    std::optional<zone::Zone> zone = zone::Zone::named(*setting, why);
    if (!zone) throw BadValue{"tz \"" + echoed(*setting) + "\": " + why};
    return *zone;
  }
  if (options.timeZone.empty()) {
    const std::string tz(environment.get(settings::variable::timeZone).value_or(""));
    // An empty TZ is handed on as a null pointer, the same as an unset one.
    std::optional<zone::Zone> machine = zone::Zone::machine(tz.empty() ? nullptr : tz.c_str(), why);
    if (!machine) throw BadValue{why};
    return *machine;
  }
  std::optional<zone::Zone> zone = zone::Zone::named(options.timeZone, why);
  if (!zone) {
    throw BadValue{"--tz \"" + echoed(options.timeZone) + "\": not a time zone of the tz database; accepted: "
                   "Area/City, such as America/New_York or Europe/London"};
  }
  return *zone;
}

}  // namespace quorvex::cli
