#include "entry/case_details.h"

#include <cmath>
#include <string>

namespace quorvex {

namespace {

constexpr Single lowestFlux = 65;
constexpr Single highestReliableFlux = 245;

void enterSunspotNumber(Console& console, PathCase& pathCase) {
  for (;;) {
    console.printLine("");
    pathCase.sunspotNumber = console.inputNumber("SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ");
    if (pathCase.sunspotNumber >= 0) return;
    console.printLine("INVALID sunspot number.  Must be non-negative.");
  }
}

void enterSolarFlux(Console& console, PathCase& pathCase) {
  // The flux prompt follows the source question directly, and repeats
  // without a blank line.
  for (;;) {
    pathCase.solarFlux = console.inputNumber("SMOOTHED MEAN 10.7-cm SOLAR FLUX  ");
    if (pathCase.solarFlux >= lowestFlux) break;
    console.printLine("INVALID flux number.  Must be greater than 65.");
  }
  if (pathCase.solarFlux > highestReliableFlux) {
    console.printLine("RESULTS MAY BE INACCURATE FOR FLUX GREATER THAN 245.");
  }
  pathCase.sunspotNumber = fluxToSunspotNumber(pathCase.solarFlux);
  console.printText("A FLUX OF");
  console.printNumber(pathCase.solarFlux);
  console.printText("EQUATES TO A SUNSPOT NUMBER OF");
  console.printNumberLine(pathCase.sunspotNumber);
}

}  // namespace

void enterDate(Console& console, ProgramState& state) {
  PathCase& pathCase = state.pathCase;
  for (;;) {
    console.printLine("");
    const auto [day, month] = console.inputTwoNumbers("DATE (Day, Month),Example 15,3 ");
    pathCase.day = day;
    pathCase.month = month;
    if (pathCase.month < 1 || pathCase.month > 12) {
      console.printLine("INVALID Month.  Must be in range (1 to 12)");
      continue;
    }
    // A fractional month counts as its nearest whole month (2.5 is February).
    const Single length = state.monthLength[static_cast<std::size_t>(nearest(pathCase.month))];
    if (pathCase.day < 1 || pathCase.day > length) {
      console.printText("INVALID Day.  Must be in range (1 to");
      console.printNumber(length);
      console.printLine(")");
      continue;
    }
    return;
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

Single fluxToSunspotNumber(Single flux) {
  // A cubic fit of the smoothed sunspot number to the smoothed flux over
  // 65..245; the terms are added in this order.
  static const Single linear = fromBits(0x3FE61227);     // 1.797429
  static const Single quadratic = fromBits(0x3B5DCC12);  // 0.003384356, subtracted
  static const Single constant = fromBits(0xC2CF8DAC);   // -103.7767
  static const Single cubic = fromBits(0x3697D9E1);      // 4.525515e-06
  const Extended f = flux;
  const Single s = store(linear * f - quadratic * (f * f) + constant + cubic * (f * f * f));
  // To the nearest hundredth, a half hundredth rounding up.
  return store(std::floor(static_cast<Extended>(s) * 100 + 0.5L) / 100);
}

void enterOutputOptions(Console& console, ProgramState& state) {
  PathCase& pathCase = state.pathCase;
  pathCase.hardcopy = askYesNo(console, "Want HARDCOPY printout?  Y/N ");
  pathCase.flagOn = askYesNo(console, "Want FLAG on MUF above given frequency?  Y/N ");
  if (pathCase.flagOn) {
    pathCase.flagFrequency = console.inputNumber("SPECIFY frequency, in MHz ");
  }
}

bool askYesNo(Console& console, std::string_view prompt) {
  for (;;) {
    console.printLine("");
    console.printLine("");
    const std::string answer = console.inputText(prompt);
    if (answer == "Y" || answer == "y") return true;
    if (answer == "N" || answer == "n") return false;
  }
}

}  // namespace quorvex
