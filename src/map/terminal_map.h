// The full-screen map in the terminal (ncurses): the whole window, the
// hour stepped with the keys, the terminal given back on every way out.
#pragma once

#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/world.h"

namespace quorvex::map {

// Shows the map from `hour` until q or Esc. Standard input and output must
// be the terminal. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT restore the terminal
// and end the process by that signal. False, with the reason, when the
// terminal cannot be used.
bool showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                     int hour, std::string& whyNot);

}  // namespace quorvex::map
