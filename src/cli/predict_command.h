// `quorvex predict`: one case from the command line, or a batch of cases
// one per line, written as the report, CSV or JSON.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "outputs/case_facts.h"
#include "cli/command.h"
#include "cli/case_options.h"
#include "cli/run_context.h"
#include "console/devices.h"
#include "formats/output_formats.h"

namespace quorvex::cli {

std::unique_ptr<Command> makePredictCommand(const RunContext& context);

// How a run writes its cases.
struct BatchOutput {
  OutputFormat format = OutputFormat::report;
  bool printAll = false;       // every case's printed copy too (--print)
  bool colour = false;         // the report and the band table in a terminal's colours
  int colours = 8;             // the terminal's, for the band table
  bool flushEachCase = false;  // each case written as soon as it is complete
  bool nowcast = false;        // the hour now's figure scaled by the nearest ionosonde's ratio
  outputs::OutputClock clock;           // the home station's zone, today and the hour now
  CaseWordDefaults defaults;  // what a line leaves out: the station, today, the month's flux
};

// Runs every case of a batch read from `in`, writing to `out` (a FILE*
// such as stdout) and messages to standard error, with printed copies on
// `printer`. A line longer than 64 KiB is refused by its number. Nothing is written before the first good case. Returns 0, or 1
// when any line was bad or faulted; 3 when the output could not be written.
int runBatch(std::istream& in, std::FILE* out, const BatchOutput& output, PrinterDevice& printer);

}  // namespace quorvex::cli
