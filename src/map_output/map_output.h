// The map's run, its options checked: the coastline data read where the map
// is drawn, the map computed and written in its format (a file replaced
// whole, a device written in place, standard output) or shown on the
// terminal. How a run fails is a value in the map's words, for the command
// line to say and end with its status.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "formats/output_formats.h"
#include "map/map_text.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "settings/environment.h"

namespace quorvex::map {

// The map to make, as the checked options ask for it.
struct MapOrder {
  MapDescription description;        // with the path of --to and its figures
  MapGrid grid;
  OutputFormat format = OutputFormat::csv;
  std::optional<int> hour;           // 0..23; every hour without it (pictures: 0)
  bool sheet = false;                // the day's 24 hours on one sheet (pictures)
  Projection::Kind projection = Projection::Kind::azimuthal;
  std::optional<int> band;           // one band, an index of the bands
  bool cells = false;                // GeoJSON: a polygon per cell, not per band
  unsigned threads = 0;              // 0: every core
  std::optional<std::string> output; // a file; standard output without it
  // What the terminal map reads of the environment (TERM, NO_COLOR,
  // QUORVEX_PLAIN): the run's own, taken once at its start.
  settings::Environment environment;
};

// Why a map was not made.
struct MapFailure {
  enum class Kind {
    cannotMake,   // the coastline data, a module or its library failed
    cannotShow,   // the terminal could not be taken for the terminal map
    cannotWrite,  // the output could not be written
  };
  Kind kind = Kind::cannotMake;
  std::string text;    // what the message says
  int writeError = 0;  // errno of a failed write to standard output, if any
};

// Says a note as the run goes (the cells without a value), in the map's words.
using MapNote = std::function<void(const std::string&)>;

// The map the order asks for, written to its file or to `standardOutput`
// or shown on the terminal; nothing when done. A file that cannot be
// written is found before any work, and is left as it was by any failure.
std::optional<MapFailure> makeMap(const MapOrder& order, std::ostream& standardOutput, const MapNote& note);

}  // namespace quorvex::map
