/*
 * Fills the tables and constants that stay the same from case to case, and draws the title banner.
 */
#include "driver/state.h"

namespace quorvex {

void setStartUpConstants(ProgramState& state) {
  constexpr Single lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Indexed by month number from 1, so element 0 is not set here.
  for (int m = 1; m <= 12; ++m) state.monthLength[m] = lengths[m - 1];
  // Three letters a month: month m starts at offset 3 * (m - 1), so March is at 6.
  state.monthAbbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  state.constants = startUpModelConstants();
  state.ruleLine.assign(79, '=');
}

void printScreenHeading(Console& console, const ProgramState& state) {
  console.clearScreen();
  console.setColor(0, 7);
  console.printLine(state.ruleLine);
  console.tabTo(37);
  console.printText("QUORVEX");
  // 36 columns before the 7-letter title and 36 after make 79, the width of the rule lines.
  console.printLine(std::string(36, ' '));
  console.printLine(state.ruleLine);
  console.setColor(7, 0);
}

}  // namespace quorvex
