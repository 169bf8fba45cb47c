// `quorvex plan`: many destinations from one station, hour by hour, as a
// grid of the highest band open (or one band open or closed), CSV or JSON,
// each destination written as it is computed.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outputs/case_facts.h"
#include "cli/command.h"
#include "cli/run_context.h"
#include "formats/output_formats.h"

namespace quorvex::cli {

// The station FROM stands for when neither --from nor a first word gives
// it: the settings' `station`.
using StationSetting = std::function<std::optional<std::string>()>;

std::unique_ptr<Command> makePlanCommand(const RunContext& context);
std::unique_ptr<Command> makePlanCommand(const RunContext& context, StationSetting station);

// --sort holds every destination until the last is computed: it orders at
// most this many, and refuses more.
inline constexpr std::size_t sortedDestinationsMost = 10000;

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

// The plan written to `out` destination by destination (with --sort, once
// all are in): the exit status. A bad destination or a fault on its path is
// said on standard error and left out.
int runPlan(const PlanRequest& request, const PlanDestinations& destinations, std::FILE* out);

}  // namespace quorvex::cli
