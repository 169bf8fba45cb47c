/*
 * Sends the report's printed copy to the printer channel, adding the paper-only parts (emphasis
 * codes, title and page ejection) to the line layouts shared with the screen.
 */
#include "report/printer_report.h"

#include "report/report_lines.h"

namespace quorvex {

namespace {

constexpr Channel paper = Channel::printer;
constexpr std::string_view escape = "\x1b";

}  // namespace

void printPrinterHeading(Console& console, const Case& c) {
  console.printText(paper, escape);
  console.printText(paper, "E");  // emphasized on; the "E" takes a column
  console.printLine(paper, reportRuleLine);
  console.tabTo(paper, 37);
  console.printLine(paper, "QUORVEX");
  console.printLine(paper, reportRuleLine);
  console.printText(paper, escape);
  console.printText(paper, "F");  // emphasized off
  // The "F" counts as a column too, so this line end puts the DATE line back at column 1.
  console.printLine(paper, "");
  printCaseLines(console, paperWording, c);
  printChartHeader(console, paperWording);
}

void printPrinterHourRow(Console& console, Single pathMuf, Single hour, std::string_view hourMark) {
  printHourRow(console, paperWording, pathMuf, hour, hourMark);
}

void printPrinterClosing(Console& console) { printChartClosing(console, paperWording); }

// The line end is needed: a piped print job ends at the first line feed after a form feed, so a
// bare form feed would leave it open.
void printFormFeed(Console& console) { console.printLine(paper, "\f"); }

}  // namespace quorvex
