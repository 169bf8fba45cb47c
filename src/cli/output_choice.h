// What the command line's text outputs choose from the run's surroundings:
// colour or plain text, the terminal's colours, and the home station's
// time zone (--tz, else the machine's).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "settings/environment.h"
#include "zone/local_time.h"

namespace quorvex::cli {

// The options every command with local times and coloured text takes.
struct TextOutputOptions {
  std::string timeZone;  // --tz; empty: the machine's zone
  bool plain = false;    // --plain
};
void addTextOutputOptions(CLI::App& command, TextOutputOptions& options);

// Colour only on a terminal, without NO_COLOR (set and not empty) and
// without --plain.
bool colourWanted(const settings::Environment& environment, bool plain, int outputFd);

// The colours the terminal shows, for the tables' looks: 256 where TERM or
// COLORTERM say so, else 8.
int terminalColours(const settings::Environment& environment);

// The zone --tz names, else the settings' tz, else the machine's (TZ, then
// /etc/localtime). A name the tz database does not have is a BadValue
// naming --tz (the setting is checked as the settings are read).
zone::Zone homeZone(const TextOutputOptions& options, const settings::Environment& environment,
                    const std::optional<std::string>& setting = std::nullopt);

}  // namespace quorvex::cli
