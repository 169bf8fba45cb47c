// The report of one case on the screen, which also drives the printed copy.
#pragma once

#include "console/console.h"
#include "model/path_prediction.h"
#include "case/case.h"

namespace quorvex {

// Prints the whole report of the current case from its prediction:
// heading, case lines, the 24 hourly rows, bearing and distance, four
// bells; with a printed copy each printer piece right after its screen
// piece. Where the prediction's arithmetic failed the report stops as the
// computation did, and raises its FatalError: after the rows of the hours
// before the failed one, or after the chart's closing when the great
// circle failed.
// The dialogue and `predict` both print through it: the report is the
// case's and its prediction's alone.
void printScreenReport(Console& console, const Case& c, const PathPrediction& prediction);

// The bearing and distance lines on the screen and, with a printed copy,
// on the printer.
void printBearingLines(Console& console, const Case& pathCase, const GreatCircle& greatCircle);

}  // namespace quorvex
