/*
 * Asks for the date, the solar activity and the output options on the console and puts the answers
 * into state.pathCase. The date, sunspot number and flux are stored before the rules check them,
 * so a refused value stays in the case until the next answer overwrites it. Both ways through the
 * solar question end with sunspotNumber set, either typed or worked out from the flux.
 */
#include "entry/case_details.h"

#include <string>

#include "rules/months.h"
#include "rules/solar_activity.h"

namespace quorvex {

namespace {

void enterSunspotNumber(Console& console, Case& pathCase) {
  for (;;) {
    console.printLine("");
    pathCase.sunspotNumber = console.inputNumber("SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ");
    if (!rules::checkSunspotNumber(pathCase.sunspotNumber)) return;
    console.printLine("INVALID sunspot number.  Must be non-negative.");
  }
}

void enterSolarFlux(Console& console, Case& pathCase) {
  // The flux prompt follows the source question directly, and repeats
  // without a blank line.
  for (;;) {
    pathCase.solarFlux = console.inputNumber("SMOOTHED MEAN 10.7-cm SOLAR FLUX  ");
    if (!rules::checkSolarFlux(pathCase.solarFlux)) break;
    console.printLine("INVALID flux number.  Must be greater than 65.");
  }
  // This only warns: the flux has already been accepted and is converted all the same.
  if (rules::fluxBeyondReliable(pathCase.solarFlux)) {
    console.printLine(rules::inaccurateFluxWarning);
  }
  // The flux route leaves both values set, while enterSunspotNumber leaves solarFlux as it was.
  pathCase.sunspotNumber = rules::sunspotNumberOfFlux(pathCase.solarFlux);
  console.printText("A FLUX OF");
  console.printNumber(pathCase.solarFlux);
  console.printText("EQUATES TO A SUNSPOT NUMBER OF");
  console.printNumberLine(pathCase.sunspotNumber);
}

}  // namespace

void enterDate(Console& console, ProgramState& state) {
  Case& pathCase = state.pathCase;
  for (;;) {
    console.printLine("");
    const auto [day, month] = console.inputTwoNumbers("DATE (Day, Month),Example 15,3 ");
    pathCase.day = day;
    pathCase.month = month;
    const auto refusal = rules::checkDate(pathCase.day, pathCase.month);
    if (!refusal) return;
    if (*refusal == rules::Refusal::monthOutOfRange) {
      console.printLine("INVALID Month.  Must be in range (1 to 12)");
    } else {
      // Every refusal but the month's is reported as a bad day. The upper limit depends on the
      // month typed, so the month has to be ruled out as the cause before monthOf looks it up.
      console.printText("INVALID Day.  Must be in range (1 to");
      console.printNumber(static_cast<Single>(rules::monthOf(pathCase.month).days));
      console.printLine(")");
    }
  }
}

void enterSolarActivity(Console& console, ProgramState& state) {
  for (;;) {
    console.printLine("");
    const std::string source = console.inputText(
        "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux ", false);
    if (source == "S" || source == "s") {
      enterSunspotNumber(console, state.pathCase);
      return;
    }
    if (source == "F" || source == "f") {
      enterSolarFlux(console, state.pathCase);
      return;
    }
  }
}

void enterOutputOptions(Console& console, ProgramState& state) {
  Case& pathCase = state.pathCase;
  pathCase.hardcopy = askYesNo(console, "Want HARDCOPY printout?  Y/N ");
  pathCase.flagOn = askYesNo(console, "Want FLAG on MUF above given frequency?  Y/N ");
  // Without flags flagFrequency keeps its earlier value, so it means something only while flagOn
  // is true. The number typed is not checked here.
  if (pathCase.flagOn) {
    pathCase.flagFrequency = console.inputNumber("SPECIFY frequency, in MHz ");
  }
}

bool askYesNo(Console& console, std::string_view prompt) {
  for (;;) {
    console.printLine("");
    console.printLine("");
    const std::string answer = console.inputText(prompt);
    // The whole answer is compared, so "YES" is not taken and the question comes again.
    if (answer == "Y" || answer == "y") return true;
    if (answer == "N" || answer == "n") return false;
  }
}

}  // namespace quorvex
