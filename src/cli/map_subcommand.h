// `quorvex map`: the world MUF map from one station, on the command line.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "cli/command.h"
#include "cli/run_context.h"
#include "map/map_text.h"
#include "map_output/map_output.h"
#include "settings/environment.h"

namespace quorvex::cli {

// The names --projection takes, in lower case: the default first.
inline constexpr std::array<std::string_view, 2> projectionNames{"azimuthal", "plate-carree"};

// The map's options as the command line gives them.
struct MapRequest {
  map::MapDescription description;    // with the path of --to and its figures (map::pathTo)
  double gridDegrees = 2;
  std::optional<int> hour;            // 0..23
  // The UTC hour now when the map's date is today: where the terminal map
  // and a picture start without --hour.
  std::optional<int> hourNow;
  std::optional<std::string> hours;   // "all": the day on one sheet
  std::optional<std::string> format;  // a map format's name, in either case
  std::optional<std::string> output;  // a file; standard output without it
  std::optional<std::string> projection;  // azimuthal (the default), plate-carree
  std::optional<int> band;            // one band, an index of the bands
  unsigned threads = 0;               // 0: every core
  bool cells = false;                 // GeoJSON: a polygon per cell, not per band
  // What the terminal map reads of the environment (TERM, NO_COLOR,
  // QUORVEX_PLAIN): the run's own, taken once at its start.
  settings::Environment environment;
};

// Options that do not make a map together, and the words that say why.
struct MapOptionsRefusal {
  ExitStatus status = exitUsage;
  std::string text;
};

// The map the options ask for, or the first of their faults in the order
// the command has always checked them. The format is the one asked for,
// else the output file's, else the terminal map when standard input and
// output are a terminal (`outIsTerminal`) and CSV when not.
// `whyNoTerminalMap` is asked only when the terminal map is chosen.
std::variant<map::MapOrder, MapOptionsRefusal> checkMapRequest(
    const MapRequest& request, bool outIsTerminal,
    const std::function<std::optional<std::string>()>& whyNoTerminalMap);

std::unique_ptr<Command> makeMapCommand(const RunContext& context);

// The same command ending in `run` instead of the map's own run: it is
// handed the request as the options were read, and gives the exit status.
// It has no settings and no defaults: FROM, --date and the activity are
// required.
using MapRunner = std::function<int(const MapRequest&)>;
std::unique_ptr<Command> makeMapCommand(MapRunner run);

}  // namespace quorvex::cli
