#include "report/screen_report.h"

#include <algorithm>

#include "model/great_circle.h"
#include "model/muf_model.h"
#include "report/printer_report.h"

namespace quorvex {

namespace {

constexpr int markColour = 10;  // light green: chart labels and marks
constexpr int textColour = 7;   // light grey: everything else

bool wantsHardcopy(const ProgramState& state) { return state.pathCase.hardcopy == 1; }

void printCaseLines(Console& console, const ProgramState& state) {
  const PathCase& c = state.pathCase;
  console.printLine("");
  console.printText("DATE:");
  console.printNumber(c.day);
  console.printLine(c.monthName);
  console.printLine("");
  console.printText(c.txLabel);
  console.printText(" Location");
  console.tabTo(43);
  console.printText(c.rxLabel);
  console.printLine(" Location");
  console.printText(" LATITUDE:");
  console.printNumber(c.txLat);
  console.printText("  LONGITUDE:");
  console.printNumber(c.txLon);
  console.tabTo(43);
  console.printText(" LATITUDE:");
  console.printNumber(c.rxLat);
  console.printText("  LONGITUDE:");
  console.printNumberLine(c.rxLon);
  console.printLine("");
  console.printText("SUNSPOT NUMBER = ");
  console.printNumberLine(c.sunspotNumber);
  console.printLine("");
}

void printChartHeader(Console& console) {
  console.setColor(markColour);
  console.printText("  MUF(MHz)    UTC");
  for (int n = 0; n <= 55; n += 5) {
    console.setColor(textColour);
    console.locate(std::nullopt, n + 19);
    console.printNumber(static_cast<Single>(n));
  }
  // The scale leaves the cursor at column 78, so the label starts a new row.
  console.setColor(markColour);
  console.printText("  ========    ===");
  console.setColor(textColour);
  console.locate(std::nullopt, chartZeroColumn);
  console.printLine(chartAxis);
}

void printHourRow(Console& console, const ProgramState& state, const HourlyMufModel& model,
                  Single hour) {
  const PathCase& c = state.pathCase;
  const Single pathMuf = model.mufAt(hour);
  const std::string_view hourMark = c.flagOn == 1 && pathMuf < c.flagFrequency ? "." : "*";
  console.printUsing("    ##.#", pathMuf);
  console.tabTo(15);
  console.printNumber(hour);
  console.tabTo(chartZeroColumn);
  console.printText("|");
  console.locate(std::nullopt, markColumn(pathMuf));
  console.setColor(markColour);
  console.printLine(hourMark);
  console.setColor(textColour);
  if (wantsHardcopy(state)) printPrinterHourRow(console, pathMuf, hour, hourMark);
}

void printBearingLinesOn(Console& console, Channel channel, const GreatCircleResult& result) {
  const auto distance = [&] {
    console.printText(channel, "DISTANCE: ");
    console.printNumber(channel, result.distanceMiles);
    console.printLine(channel, " miles.");
  };
  switch (static_cast<int>(result.pathKind)) {
    case GreatCircleResult::sameLocation:
      console.printLine(channel, "Transmitter and receiver at same location.");
      break;
    case GreatCircleResult::dueSouth:
    case GreatCircleResult::dueNorth:
      console.printText(channel, static_cast<int>(result.pathKind) == GreatCircleResult::dueSouth
                                     ? "BEARING: Due South"
                                     : "BEARING: Due North");
      console.tabTo(channel, 40);
      distance();
      break;
    default:
      console.printText(channel, "BEARING: ");
      console.printNumber(channel, result.bearingDegrees);
      console.printText(channel, " degrees ");
      console.printLine(channel, result.bearingSide);
      distance();
      break;
  }
}

}  // namespace

int markColumn(Single pathMuf) {
  return std::min(chartZeroColumn + nearest(pathMuf), static_cast<int>(screenColumns));
}

void printChartScale(Console& console) {
  for (int n = 0; n <= 55; n += 5) {
    console.locate(std::nullopt, n + 19);
    console.printNumber(static_cast<Single>(n));
  }
}

void printBearingLines(Console& console, const ProgramState& state) {
  printBearingLinesOn(console, Channel::screen, state.greatCircle);
  if (wantsHardcopy(state)) printBearingLinesOn(console, Channel::printer, state.greatCircle);
}

void printScreenReport(Console& console, ProgramState& state) {
  PathCase& c = state.pathCase;
  console.clearScreen();
  const int position = nearest(3 * static_cast<Extended>(c.month) - 2);
  c.monthName = state.monthAbbreviations.substr(static_cast<std::size_t>(position - 1), 3);
  printScreenHeading(console, state);
  printCaseLines(console, state);
  printChartHeader(console);
  if (wantsHardcopy(state)) printPrinterHeading(console, state);

  // From here on the calculations read the coordinates in radians.
  convertToRadians(c, state.constants);

  // Each hour's value is printed as soon as it is computed.
  const HourlyMufModel model(c, state.constants);
  for (Single hour = 0; hour <= 23; hour = store(static_cast<Extended>(hour) + 1)) {
    printHourRow(console, state, model, hour);
  }

  console.locate(std::nullopt, chartZeroColumn);
  console.printLine(chartAxis);
  printChartScale(console);
  if (wantsHardcopy(state)) printPrinterClosing(console);

  computeGreatCircle(c, state.constants, state.greatCircle);
  printBearingLines(console, state);
  for (int bell = 0; bell < 4; ++bell) console.beep();
  if (wantsHardcopy(state)) printFormFeed(console);
}

}  // namespace quorvex
