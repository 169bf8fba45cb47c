#include "entry/path_entry.h"
#include "report/heading.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace quorvex {

const std::array<PresetDestination, 15> presetDestinations = {{
    {1, " to San Francisco", "to San Francisco", 38, 122},
    {2, " to Rio de Janeiro", "to Rio de Janeiro", -23, 44},
    {3, " to Buenos Aires", "to Buenos Aires", -35, 58},
    {4, " to Lima, Peru", "to Lima, Peru", -12, 77},
    {5, " to Hawaii", "to Hawaii", 22, 158},
    {6, " to Japan", "to Japan", 36, -140},
    {7, " to Sydney, Australia", "to Sydney, Australia", -34, -151},
    {8, " to Calcutta, India", "to Calcutta, India", 22, -88},
    {9, " to Paris", "to Paris", 49, -2},
    {10, " to Warsaw", "to Warsaw", 52, -21},
    {11, " to Moscow", "to Moscow", 56, -38},
    {12, " to Tunis", "to Tunis", 37, -10},
    {13, " to Liberia", "to Liberia", 6, 8},
    {14, " to Kenya", "to Kenya", -2, -37},
    // The menu names the country; the report's label stays short.
    {15, " to Pretoria, U of SA", "to Pretoria", -26, -28},
}};

namespace {

constexpr int specifiedPointPath = 16;
constexpr int betweenPointsPath = 17;

constexpr std::string_view transmitterPrompt = "Transmitter Lat, Lon (`-' for East and South)";
constexpr std::string_view receiverPrompt = "Receiver Lat, Lon (`-' for East and South)";

// Long enough to read the message; the display decides whether it waits.
void badChoicePause(Console& console) { console.pause(std::chrono::milliseconds(1000)); }

// A choice such as 2.5 lies inside the range but names no path, so it is
// refused like one outside it.
bool isPathNumber(Single choice) {
  return choice >= 1 && choice <= betweenPointsPath && choice == std::floor(choice);
}

void printMenu(Console& console, const ProgramState& state) {
  console.printLine("");
  console.printLine("PATH OPTIONS");
  console.printLine("");
  for (const PresetDestination& preset : presetDestinations) {
    console.printInteger(static_cast<std::int16_t>(preset.path));
    console.nextZone();
    console.printText(state.callsign);
    console.printLine(preset.menuText);
  }
  console.printInteger(specifiedPointPath);
  console.nextZone();
  console.printText(state.callsign);
  console.printLine(" to a Specified Point");
  console.printInteger(betweenPointsPath);
  console.nextZone();
  console.printLine("Between Specified Points");
  console.printLine("");
}

}  // namespace

void choosePath(Console& console, ProgramState& state) {
  PathCase& pathCase = state.pathCase;
  for (;;) {
    printScreenHeading(console, state.ruleLine);
    printMenu(console, state);
    pathCase.pathChoice = console.inputNumber("CHOICE?  Select by path number");
    if (isPathNumber(pathCase.pathChoice)) return;
    console.clearScreen();
    console.locate(12, 30);
    console.printLine("BAD CHOICE NUMBER");
    badChoicePause(console);
    console.clearScreen();
  }
}

void enterLocations(Console& console, ProgramState& state) {
  PathCase& pathCase = state.pathCase;
  printScreenHeading(console, state.ruleLine);
  if (pathCase.pathChoice == betweenPointsPath) {
    pathCase.txLabel = "Transmitter";
    pathCase.rxLabel = "Receiver";
    const EarthPoint tx = enterPoint(console, transmitterPrompt);
    pathCase.txLat = tx.latitude();
    pathCase.txLon = tx.westLongitude();
    const EarthPoint rx = enterPoint(console, receiverPrompt);
    pathCase.rxLat = rx.latitude();
    pathCase.rxLon = rx.westLongitude();
    return;
  }

  // The own station is taken as typed: no range test.
  const auto [lat, lon] = console.inputTwoNumbers(" ENTER LAT AND LONG OF YOUR STATION ");
  pathCase.txLat = lat;
  pathCase.txLon = lon;
  pathCase.txLabel = state.callsign;
  for (const PresetDestination& preset : presetDestinations) {
    if (pathCase.pathChoice == preset.path) {
      pathCase.rxLat = static_cast<Single>(preset.latitude);
      pathCase.rxLon = static_cast<Single>(preset.longitude);
      pathCase.rxLabel = preset.label;
      return;
    }
  }
  if (pathCase.pathChoice == specifiedPointPath) {
    pathCase.rxLabel = "Receiver";
    const EarthPoint rx = enterPoint(console, receiverPrompt);
    pathCase.rxLat = rx.latitude();
    pathCase.rxLon = rx.westLongitude();
  }
}

EarthPoint enterPoint(Console& console, std::string_view prompt) {
  for (;;) {
    console.printLine("");
    const auto [latitude, longitude] = console.inputTwoNumbers(prompt);
    if (latitude < -90 || latitude > 90) {
      console.printLine("INVALID Latitude.  Must be in range (-90 to +90)");
    } else if (longitude < -360 || longitude > 360) {
      console.printLine("INVALID Longitude.  Must be in range (-360 to +360)");
    } else {
      return EarthPoint::fromWestLongitude(latitude, longitude);
    }
  }
}

}  // namespace quorvex
