#include "report/printer_report.h"

#include "report/screen_report.h"

namespace quorvex {

namespace {

constexpr Channel paper = Channel::printer;
constexpr std::string_view escape = "\x1b";

// The scale numbers under their columns; the line stays open at column 78.
void printScale(Console& console) {
  for (int n = 0; n <= 55; n += 5) {
    console.tabTo(paper, n + 19);
    console.printNumber(paper, static_cast<Single>(n));
  }
}

}  // namespace

void printPrinterHeading(Console& console, const ProgramState& state) {
  const PathCase& c = state.pathCase;
  console.printText(paper, escape);
  console.printText(paper, "E");  // emphasized on; the "E" takes a column
  console.printLine(paper, state.ruleLine);
  console.tabTo(paper, 37);
  console.printLine(paper, "QUORVEX");
  console.printLine(paper, state.ruleLine);
  console.printText(paper, escape);
  console.printText(paper, "F");  // emphasized off
  console.printLine(paper, "");

  console.printText(paper, "DATE:");
  console.printNumber(paper, c.day);
  console.printLine(paper, c.monthName);
  console.printLine(paper, "");
  console.printText(paper, c.txLabel);
  console.printText(paper, " LOCATION");
  console.tabTo(paper, 43);
  console.printText(paper, c.rxLabel);
  console.printLine(paper, " LOCATION");
  console.printText(paper, " LATITUDE:");
  console.printNumber(paper, c.txLat);
  console.printText(paper, "  LONGITUDE:");
  console.printNumber(paper, c.txLon);
  console.tabTo(paper, 43);
  console.printText(paper, " LATITUDE:");
  console.printNumber(paper, c.rxLat);
  console.printText(paper, "  LONGITUDE:");
  console.printNumberLine(paper, c.rxLon);
  console.printLine(paper, "");
  console.printText(paper, "SUNSPOT NUMBER =");
  console.printNumberLine(paper, c.sunspotNumber);
  console.printLine(paper, "");

  console.printText(paper, "  MUF(MHz)    UTC");
  printScale(console);
  console.printText(paper, "  ========    ===");  // does not fit: a new line first
  console.tabTo(paper, chartZeroColumn);
  console.printLine(paper, chartAxis);
}

void printPrinterHourRow(Console& console, Single pathMuf, Single hour, std::string_view hourMark) {
  console.printUsing(paper, "    ##.#", pathMuf);
  console.tabTo(paper, 15);
  console.printNumber(paper, hour);
  console.tabTo(paper, chartZeroColumn);
  console.printText(paper, "|");
  console.tabTo(paper, markColumn(pathMuf));
  console.printLine(paper, hourMark);
}

void printPrinterClosing(Console& console) {
  console.tabTo(paper, chartZeroColumn);
  console.printLine(paper, chartAxis);
  printScale(console);
}

void printFormFeed(Console& console) { console.printLine(paper, "\f"); }

}  // namespace quorvex
