/*
 * Sends the paper side of a report to the printer channel: the heading is composed here with its
 * escape sequences, while the case lines, rows and chart parts go through the shared routines with
 * paperWording.
 */
#include "report/printer_report.h"

#include "report/report_lines.h"

namespace quorvex {

namespace {

constexpr Channel paper = Channel::printer;
constexpr std::string_view escape = "\x1b";

}  // namespace

void printPrinterHeading(Console& console, const ProgramState& state) {
  console.printText(paper, escape);
  console.printText(paper, "E");  // emphasized on; the "E" takes a column
  console.printLine(paper, state.ruleLine);
  console.tabTo(paper, 37);
  console.printLine(paper, "QUORVEX");
  console.printLine(paper, state.ruleLine);
  console.printText(paper, escape);
  console.printText(paper, "F");  // emphasized off
  // Ends the line that holds only the escape sequence.
  console.printLine(paper, "");
  printCaseLines(console, paperWording, state.pathCase);
  printChartHeader(console, paperWording);
}

void printPrinterHourRow(Console& console, Single pathMuf, Single hour, std::string_view hourMark) {
  printHourRow(console, paperWording, pathMuf, hour, hourMark);
}

void printPrinterClosing(Console& console) { printChartClosing(console, paperWording); }

// The line end matters: JobBoundary ends a piped job only at the line feed after a form feed.
void printFormFeed(Console& console) { console.printLine(paper, "\f"); }

}  // namespace quorvex
