// plan's run: its request, the destinations (listed, then a file's lines),
// each computed and written as it comes (or, with --sort, once all are in),
// into a sink that takes the text and the messages; the run's exit status.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case/case.h"
#include "formats/output_formats.h"
#include "outputs/case_facts.h"

namespace quorvex::plan {

// --sort holds every destination until the last is computed: it orders at
// most this many, and refuses more.
inline constexpr std::size_t sortedDestinationsMost = 10000;

// The words of a run without any destination.
inline constexpr std::string_view noDestination = "no destination: give TO, --presets or --to-file FILE";

// A destination as given, and where it came from for a message.
struct GivenDestination {
  std::string text;
  std::string where;  // "" on the command line, "FILE line 3: " from a file
  std::optional<Position> preset;  // --presets
};

// A plan's case once its options are read: what every destination shares.
struct PlanRequest {
  Case station;  // FROM, the date and the solar activity, to no receiver yet
  std::optional<std::string> callsign;  // PC character set
  std::optional<int> band;              // an index into the bands
  bool sort = false;
  OutputFormat format = OutputFormat::text;
  outputs::OutputClock clock;  // the home station's zone, today
  bool colour = false;  // the text in colour, for a terminal of `colours` colours
  int colours = 0;
  CountryFileSource countryFile;  // for destinations by callsign, prefix or entity
  std::optional<std::size_t> top;  // --top N: the first N destinations written (with --sort, the most open)
};

// The destinations: those listed (the words, the presets), then one a line
// of `file`, named `fileName` in messages (empty lines and # comments
// skipped). With `flushEachDestination` each one's output leaves at once,
// for a file that comes as it is written.
struct PlanDestinations {
  std::vector<GivenDestination> listed;
  std::istream* file = nullptr;
  std::string fileName;
  bool flushEachDestination = false;
};

// Where a run's output and messages go: `write` takes a block of the
// output (false when it could not be written, having said why); `say` one
// message, without the program's name.
struct PlanSink {
  std::function<bool(std::string_view)> write;
  std::function<void(const std::string&)> say;
};

// The plan written destination by destination (with --sort, once all are
// in): the exit status. A bad destination or a fault on its path is said
// and left out; nothing is written before the first good destination.
int runPlan(const PlanRequest& request, const PlanDestinations& destinations, const PlanSink& sink);

}  // namespace quorvex::plan
