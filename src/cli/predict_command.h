// `quorvex predict`: one case from the command line, or a batch of cases
// one per line, written as the report, CSV or JSON.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "batch/batch_run.h"
#include "cli/command.h"
#include "cli/case_options.h"
#include "cli/run_context.h"
#include "console/devices.h"
#include "formats/output_formats.h"

namespace quorvex::cli {

std::unique_ptr<Command> makePredictCommand(const RunContext& context);

// How a run writes its cases: the batch room's.
using batch::BatchOutput;

// Runs every case of a batch read from `in`, writing to `out` (a FILE*
// such as stdout) and messages to standard error, with printed copies on
// `printer`. A line longer than 64 KiB is refused by its number. Nothing is written before the first good case. Returns 0, or 1
// when any line was bad or faulted; 3 when the output could not be written.
int runBatch(std::istream& in, std::FILE* out, const BatchOutput& output, PrinterDevice& printer);

}  // namespace quorvex::cli
