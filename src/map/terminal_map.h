// The full-screen map in the terminal: the whole window, the hour stepped
// with the keys, the terminal given back on every way out. Built on the
// dialogue's terminal pieces: its key reader (escape sequences read whole),
// its saved terminal modes and its signal catcher.
#pragma once

#include <optional>
#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/world.h"

namespace quorvex::map {

// Why the full-screen map cannot be drawn here, wherever the dialogue
// would not draw its full screen either: QUORVEX_PLAIN set, standard input
// or output not a terminal, TERM unset, or a type the terminal database
// does not know or that cannot move the cursor (dumb). Nothing when it can.
std::optional<std::string> whyNoTerminalMap();

// The one line that refuses the terminal map, with the formats that work
// anywhere: "quorvex map: ... (<why>); give --format png ... or --format csv".
std::string terminalMapRefusal(const std::string& why);

// Shows the map from `hour` until q or Esc. Standard input and output must
// be the terminal. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT restore the terminal
// and end the process by that signal; Ctrl-Z gives it back until the map
// is continued. A sequence no key has, or Alt and a key, rings the bell.
// False, with the reason, when the terminal cannot be used.
bool showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                     int hour, std::string& whyNot);

}  // namespace quorvex::map
