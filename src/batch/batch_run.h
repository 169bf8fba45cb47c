// predict's run of cases: one case written in its format, and a batch of
// them one a line, each line's words read by the caller (the command line's
// parser), written whole cases at a time.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <string>

#include "case/case.h"
#include "console/devices.h"
#include "formats/output_formats.h"
#include "model/constants.h"
#include "outcome/refusal.h"
#include "outputs/case_facts.h"

namespace quorvex::batch {

// How a run writes its cases.
struct BatchOutput {
  OutputFormat format = OutputFormat::report;
  bool printAll = false;       // every case's printed copy too (--print)
  bool colour = false;         // the report and the band table in a terminal's colours
  int colours = 8;             // the terminal's, for the band table
  bool flushEachCase = false;  // each case written as soon as it is complete
  bool nowcast = false;        // the hour now's figure scaled by the nearest ionosonde's ratio
  outputs::OutputClock clock;  // the home station's zone, today and the hour now
  CaseWordDefaults defaults;   // what a line leaves out: the station, today, the month's flux
};

// The case's words, for naming it in a message: each escaped, quoted where
// it holds a blank, the options as they would be typed.
std::string wordsOf(const CaseWords& words);

// Appends one case in the format to `out` (its printed copy on `printer`
// where it asks for one): `caseNumber` is its line in a batch, 0 alone;
// `first` whether it is the run's first. FatalError when the case fails as
// the dialogue's report would; nothing of it is printed then.
void writeCase(std::string& out, const Case& c, const ModelConstants& constants, const BatchOutput& output,
               PrinterDevice& printer, long caseNumber, bool first);

// A batch line's words (the line and its number), or the refusal of them.
using LineWords = std::function<Expected<CaseWords>(const std::string& line, long number)>;

// Runs every case of a batch read from `in`, writing to `out` (a FILE*
// such as stdout) and messages through `say` (without the program's name),
// with printed copies on `printer`. A line longer than 64 KiB is refused by
// its number. Nothing is written before the first good case. Returns 0, or
// 1 when any line was bad or faulted; 3 when the output could not be written.
int runBatch(std::istream& in, std::FILE* out, const BatchOutput& output, const LineWords& lineWords,
             PrinterDevice& printer, const std::function<void(const std::string&)>& say);

}  // namespace quorvex::batch
