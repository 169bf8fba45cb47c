/*
 * Prints the title band through the console and leaves colours 7 on 0 set for the text that
 * follows.
 */
#include "console/heading.h"

#include <string>

namespace quorvex {

void printScreenHeading(Console& console, std::string_view ruleLine) {
  console.clearScreen();
  console.setColor(0, 7);
  console.printLine(ruleLine);
  console.tabTo(37);
  console.printText("QUORVEX");
  // The title fills columns 37 to 43, and these blanks carry the band to column 79.
  console.printLine(std::string(36, ' '));
  console.printLine(ruleLine);
  console.setColor(7, 0);
}

}  // namespace quorvex
