// The full-screen map in the terminal: the whole window, the hour stepped
// with the keys, the terminal given back on every way out. Built on the
// dialogue's terminal pieces: its key reader (escape sequences read whole),
// its saved terminal modes and its signal catcher.
#pragma once

#include <optional>
#include <string>

#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "map/world.h"
#include "outcome/refusal.h"
#include "settings/environment.h"

namespace quorvex::map {

// Why the full-screen map cannot be drawn here, wherever the dialogue
// would not draw its full screen either: QUORVEX_PLAIN set, standard input
// or output not a terminal, TERM unset, or a type the terminal database
// does not know or that cannot move the cursor (dumb). Nothing when it can.
std::optional<std::string> whyNoTerminalMap(const settings::Environment& environment);

// The words that refuse the terminal map, with the formats that work
// anywhere: "the terminal map needs ... (<why>); give --format png ... or --format csv".
std::string terminalMapRefusal(const std::string& why);

// How the terminal map starts: its projection, the hour, every band or one.
struct TerminalMapStart {
  Projection::Kind projection = Projection::Kind::azimuthal;
  int hour = 0;
  std::optional<int> band;
};

// Shows the map until q or Esc: Left/Right (-/+) step the hour, Home and
// End go to 0 and 23 UTC, b and B step through the bands and every band,
// ? shows the keys. Standard input and output must be the terminal. With
// NO_COLOR set it shows each band by its character alone. Ctrl-C,
// SIGTERM, SIGHUP and SIGQUIT restore the terminal and end the process by
// that signal; Ctrl-Z gives it back until the map is continued. A sequence
// no key has, or Alt and a key, rings the bell. Done once the map was
// shown; a refusal saying why not when the terminal cannot be used.
Expected<Done> showTerminalMap(const MufMap& map, const MapDescription& description, const World& world,
                               const TerminalMapStart& start, const settings::Environment& environment);

}  // namespace quorvex::map
