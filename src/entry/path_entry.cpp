/*
 * Lets the user pick a path by number and then fills in the labels and coordinates of its two
 * ends. The stored pathChoice decides which questions enterLocations asks: two typed points, or
 * the user's own station followed by a receiver that is either a preset or typed. Points typed
 * through enterPoint are range-checked before they reach the case.
 */
#include "entry/path_entry.h"
#include "console/heading.h"

#include <chrono>
#include <cstdint>

#include "rules/paths.h"

namespace quorvex {

namespace {

constexpr std::string_view transmitterPrompt = "Transmitter Lat, Lon (`-' for East and South)";
constexpr std::string_view receiverPrompt = "Receiver Lat, Lon (`-' for East and South)";

// Long enough to read the message; the display decides whether it waits.
void badChoicePause(Console& console) { console.pause(std::chrono::milliseconds(1000)); }

// The preset lines come from rules::presets, the numbers included, so a change to that table shows
// here by itself. The two paths with typed points are not in the table and are added after it.
void printMenu(Console& console, const ProgramState& state) {
  console.printLine("");
  console.printLine("PATH OPTIONS");
  console.printLine("");
  for (const rules::Preset& preset : rules::presets) {
    console.printInteger(static_cast<std::int16_t>(preset.path));
    console.nextZone();
    console.printText(state.callsign);
    console.printLine(preset.menuText);
  }
  console.printInteger(rules::toGivenPointPath);
  console.nextZone();
  console.printText(state.callsign);
  console.printLine(" to a Specified Point");
  console.printInteger(rules::betweenGivenPointsPath);
  console.nextZone();
  console.printLine("Between Specified Points");
  console.printLine("");
}

}  // namespace

void choosePath(Console& console, ProgramState& state) {
  Case& pathCase = state.pathCase;
  for (;;) {
    printScreenHeading(console, state.ruleLine);
    printMenu(console, state);
    pathCase.pathChoice = console.inputNumber("CHOICE?  Select by path number");
    // pathTypeOf gives nothing for a number that is no path. Such a number stays in pathChoice
    // until the next answer replaces it.
    if (rules::pathTypeOf(pathCase.pathChoice)) return;
    console.clearScreen();
    console.locate(12, 30);
    console.printLine("BAD CHOICE NUMBER");
    badChoicePause(console);
    console.clearScreen();
  }
}

void enterLocations(Console& console, ProgramState& state) {
  Case& pathCase = state.pathCase;
  printScreenHeading(console, state.ruleLine);
  const rules::EndLabels labels = rules::labelsOf(pathCase.pathChoice, state.callsign);
  // Here neither end is the user's own station, so both go through enterPoint, and the return
  // skips the station question below.
  if (rules::pathTypeOf(pathCase.pathChoice) == rules::PathType::betweenGivenPoints) {
    pathCase.txLabel = labels.transmitter;
    pathCase.rxLabel = labels.receiver;
    pathCase.transmitter = enterPoint(console, transmitterPrompt);
    pathCase.receiver = enterPoint(console, receiverPrompt);
    return;
  }

  // The own station is taken as typed: no range test.
  const auto [lat, lon] = console.inputTwoNumbers(" ENTER LAT AND LONG OF YOUR STATION ");
  pathCase.transmitter = EarthPoint::fromWestLongitude(lat, lon);
  pathCase.txLabel = labels.transmitter;
  // A preset brings its own coordinates, so the receiver is not asked for.
  if (const rules::Preset* preset = rules::presetOf(pathCase.pathChoice)) {
    pathCase.receiver = preset->point;
    pathCase.rxLabel = labels.receiver;
    return;
  }
  // With any other path type the receiver and its label would keep what an earlier case left in
  // them.
  if (rules::pathTypeOf(pathCase.pathChoice) == rules::PathType::toGivenPoint) {
    pathCase.rxLabel = labels.receiver;
    pathCase.receiver = enterPoint(console, receiverPrompt);
  }
}

// The point is returned only once accepted, so a refused one never reaches the caller. An answer
// of 95,10 gets the latitude message and both numbers are asked for again.
EarthPoint enterPoint(Console& console, std::string_view prompt) {
  for (;;) {
    console.printLine("");
    const auto [latitude, longitude] = console.inputTwoNumbers(prompt);
    const EarthPoint point = EarthPoint::fromWestLongitude(latitude, longitude);
    const auto refusal = rules::checkGivenPoint(point);
    if (!refusal) return point;
    console.printLine(*refusal == rules::Refusal::latitudeOutOfRange
                          ? "INVALID Latitude.  Must be in range (-90 to +90)"
                          : "INVALID Longitude.  Must be in range (-360 to +360)");
  }
}

}  // namespace quorvex
