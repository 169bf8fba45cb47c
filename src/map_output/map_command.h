// `quorvex map`: the request as the command line gives it, and its run.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "map/map_text.h"
#include "settings/environment.h"

namespace quorvex::map {

struct MapRequest {
  MapDescription description;         // with the path of --to, its figures still to compute
  double gridDegrees = 2;
  std::optional<int> hour;            // 0..23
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

// The projections by name; nothing for another.
inline constexpr const char* projectionNames[] = {"azimuthal", "plate-carree"};

// Exit statuses, as the rest of the command line has them.
inline constexpr int exitOk = 0;
inline constexpr int exitBadValue = 1;
inline constexpr int exitUsage = 2;
inline constexpr int exitOutputFailed = 3;  // an output that cannot be written

// Computes the map and writes or shows it. Messages go to `err`; the exit
// status is returned. `out` is standard output, `outIsTerminal` whether it
// (and standard input) is a terminal.
int runMap(const MapRequest& request, std::ostream& out, std::ostream& err, bool outIsTerminal);

}  // namespace quorvex::map
