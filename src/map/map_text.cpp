#include "map/map_text.h"

#include <cstdio>

#include "console/format.h"
#include "numeric/text.h"
#include "rules/calendar.h"

namespace quorvex::map {

namespace {

// A number in the console's standard format without its sign space.
std::string numberText(Single value) {
  std::string text = formatNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string dateText(const MapCase& mapCase) {
  // The month's whole part names it.
  const int month = static_cast<int>(mapCase.month);
  const std::string_view name =
      month >= 1 && month <= 12 ? rules::months[static_cast<std::size_t>(month - 1)].abbreviation
                                : "?";
  return numberText(mapCase.day) + " " + std::string(name);
}

std::string activityText(const MapDescription& description) {
  const std::string ssn = "SSN " + numberText(description.mapCase.sunspotNumber);
  if (!description.solarFlux) return ssn;
  return "flux " + numberText(*description.solarFlux) + " (" + ssn + ")";
}

std::string hourText(int hour) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d UTC", hour);
  return text;
}

std::string titleText(const MapDescription& description, int hour) {
  return "MUF from " + description.stationText + "  " + dateText(description.mapCase) + "  " +
         activityText(description) + "  " + hourText(hour);
}

std::string degreesText(double degrees) {
  if (degrees == 0) return "0";  // never "-0"
  return shortestDecimal(degrees);
}

}  // namespace quorvex::map
