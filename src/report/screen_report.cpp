#include "report/screen_report.h"

#include "model/great_circle.h"
#include "model/muf_model.h"
#include "report/chart.h"
#include "report/heading.h"
#include "report/printer_report.h"
#include "report/report_lines.h"

namespace quorvex {

void printBearingLines(Console& console, const ProgramState& state) {
  printBearingLinesOn(console, screenWording, state.greatCircle);
  if (state.pathCase.hardcopy) printBearingLinesOn(console, paperWording, state.greatCircle);
}

void printScreenReport(Console& console, ProgramState& state) {
  PathCase& c = state.pathCase;
  console.clearScreen();
  printScreenHeading(console, state.ruleLine);
  console.printLine("");
  printCaseLines(console, screenWording, c);
  printChartHeader(console, screenWording);
  if (c.hardcopy) printPrinterHeading(console, state);

  // From here on the calculations read the coordinates in radians.
  convertToRadians(c, state.constants);

  // Each hour's value is printed as soon as it is computed.
  const HourlyMufModel model(c, state.constants);
  for (Single hour = 0; hour <= 23; hour = store(static_cast<Extended>(hour) + 1)) {
    const Single pathMuf = model.mufAt(hour);
    const std::string_view mark = hourMark(c, pathMuf);
    printHourRow(console, screenWording, pathMuf, hour, mark);
    if (c.hardcopy) printPrinterHourRow(console, pathMuf, hour, mark);
  }

  printChartClosing(console, screenWording);
  if (c.hardcopy) printPrinterClosing(console);

  computeGreatCircle(c, state.constants, state.greatCircle);
  printBearingLines(console, state);
  for (int bell = 0; bell < 4; ++bell) console.beep();
  if (c.hardcopy) printFormFeed(console);
}

}  // namespace quorvex
