/*
 * Prints a case's report on the screen and, when hardcopy is on, each piece on paper right after
 * its screen counterpart. The prediction arrives already computed, and a fault recorded in it is
 * thrown only after the results that precede it are printed.
 */
#include "report/screen_report.h"

#include "report/chart.h"
#include "console/heading.h"
#include "report/printer_report.h"
#include "report/report_lines.h"

namespace quorvex {

void printBearingLines(Console& console, const Case& pathCase, const GreatCircle& greatCircle) {
  printBearingLinesOn(console, screenWording, greatCircle);
  if (pathCase.hardcopy) printBearingLinesOn(console, paperWording, greatCircle);
}

void printScreenReport(Console& console, const Case& c, const PathPrediction& prediction) {
  console.clearScreen();
  printScreenHeading(console, reportRuleLine);
  console.printLine("");
  printCaseLines(console, screenWording, c);
  printChartHeader(console, screenWording);
  if (c.hardcopy) printPrinterHeading(console, c);

  for (int hour = 0; hour < prediction.hoursComputed(); ++hour) {
    const Single pathMuf = prediction.muf[static_cast<std::size_t>(hour)];
    // Chosen once so that both copies agree: with flags on at 14 MHz, 13.9 gives "." and 14 gives
    // "*".
    const std::string_view mark = hourMark(c, pathMuf);
    printHourRow(console, screenWording, pathMuf, static_cast<Single>(hour), mark);
    if (c.hardcopy) printPrinterHourRow(console, pathMuf, static_cast<Single>(hour), mark);
  }
  // With five hours computed, rows 0 to 4 are out by now, and the throw leaves the chart without
  // its closing axis.
  if (prediction.fault && prediction.fault->stage == FaultStage::hour) {
    throw prediction.fault->error;
  }

  printChartClosing(console, screenWording);
  if (c.hardcopy) printPrinterClosing(console);

  // A fault of another stage still gets a closed chart. Past this line greatCircle is dereferenced
  // unchecked, so a prediction without a fault must hold one.
  if (prediction.fault) throw prediction.fault->error;
  printBearingLines(console, c, *prediction.greatCircle);
  for (int bell = 0; bell < 4; ++bell) console.beep();
  if (c.hardcopy) printFormFeed(console);
}

}  // namespace quorvex
