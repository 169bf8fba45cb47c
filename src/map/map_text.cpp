/*
 * Puts a map's case into words and dates: the title, the labels of the path to a destination, the
 * sun's date and the number formats they share. pathTo runs the forecast once and keeps its
 * figures in a MapPath; the text functions only format what is stored there. The path texts are
 * empty when the description has no path. The antipode is treated apart throughout, since no
 * single bearing leads to it.
 */
#include "map/map_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "bands/amateur_bands.h"
#include "console/format.h"
#include "forecast/forecast.h"
#include "forecast/model_limits.h"
#include "map/sphere.h"
#include "numeric/text.h"
#include "rules/months.h"

namespace quorvex::map {

namespace {

// A number in the console's standard format without its sign space.
std::string numberText(Single value) {
  std::string text = formatNumber(value);
  // Only a leading blank goes; a minus sign stays.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A day and month stored as the dialogue stores them (perhaps with a
// fraction) as whole ones of the calendar.
int wholeOf(Single value, int lowest, int highest) {
  // Rounds first and clamps after: with limits 1 and 31, 31.6 becomes 32 and then 31, and 0.4
  // becomes 0 and then 1.
  const long rounded = std::lround(double{value});
  return static_cast<int>(std::clamp<long>(rounded, lowest, highest));
}

// Within this many degrees of arc (about 11 m) of the antipode, every
// great circle arrives.
constexpr double antipodeDegrees = 1e-4;

// One way round as the labels say it: "53° 5,270 km".
std::string wayText(const WayRound& way) {
  // Without an azimuth the distance stands alone.
  const std::string km = kilometresText(static_cast<double>(way.kilometres));
  return way.azimuthFromTransmitter ? bearingText(*way.azimuthFromTransmitter) + " " + km : km;
}

}  // namespace

MapPath pathTo(const Case& mapCase, std::string toText, const EarthPoint& to) {
  // Built on the first call and kept for the later ones.
  static const ModelConstants constants = startUpModelConstants();
  const Forecast forecast = forecastOf(caseTo(mapCase, Position{.point = to}, std::nullopt), constants);
  // The MUF starts empty and is filled only for a full day of hours; pathMufText shows an empty
  // one as "no value".
  MapPath result{std::move(toText), to, std::nullopt, forecast.geometry(), forecast.sameLocation()};
  // As a cell's: no figures where the prediction would end before its last row.
  if (forecast.prediction.hoursComputed() == hoursPerDay) result.muf = forecast.prediction.muf;
  return result;
}

GeoPoint stationPoint(const Case& mapCase) { return GeoPoint(mapCase.transmitter); }

GeoPoint destinationPoint(const MapPath& path) { return GeoPoint(path.to); }

bool isAntipode(const Case& mapCase, const MapPath& path) {
  // A tolerance, because a computed arc seldom comes to exactly 180 degrees; from 179.9999 on it
  // counts as the antipode.
  return arcDegrees(stationPoint(mapCase), destinationPoint(path)) >= 180 - antipodeDegrees;
}

CalendarDate sunDate(const MapDescription& description) {
  // Starts on day 1 and takes the real day below, stepping back while the month lacks it: day 31
  // in February becomes 28, or 29 in a leap year. The loop ends at 28, a day that every month has.
  CalendarDate date{description.mapCase.year, wholeOf(description.mapCase.month, 1, 12), 1};
  // The model's calendar has no 29 February; the sun's has, so any day the
  // map takes is a day of its year.
  date.day = wholeOf(description.mapCase.day, 1, 31);
  while (date.day > 28 && !sun::isValid(date)) --date.day;
  return date;
}

// The instant counts minutes from midnight UTC: hour 14 is 840.
sun::UtcInstant sunInstant(const MapDescription& description, int hour) {
  return sun::UtcInstant{sunDate(description), static_cast<Single>(hour * 60)};
}

std::string dateText(const Case& mapCase) {
  // The month's whole part names it.
  const int month = static_cast<int>(mapCase.month);
  // Month 6.7 is cut to 6 and reads entry 5 of the table, which counts from 0. A month outside 1
  // to 12 shows as "?" instead of reading past the table.
  const std::string_view name =
      month >= 1 && month <= 12 ? rules::months[static_cast<std::size_t>(month - 1)].abbreviation
                                : "?";
  return numberText(mapCase.day) + " " + std::string(name);
}

std::string activityText(const MapDescription& description) {
  const std::string ssn = "SSN " + numberText(description.mapCase.sunspotNumber);
  // A flux of 0 stands for none given, so only the sunspot number is shown. With flux 120 and
  // sunspot number 80 the text is "flux 120 (SSN 80)".
  if (description.mapCase.solarFlux == 0) return ssn;
  return "flux " + numberText(description.mapCase.solarFlux) + " (" + ssn + ")";
}

std::string hourText(int hour) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d UTC", hour);
  return text;
}

std::string titleText(const MapDescription& description, int hour, std::optional<int> band) {
  std::string text = (band ? bandWording(*band) : std::string("MUF")) + " from " +
                     description.stationText + "  " + dateText(description.mapCase) + "  " +
                     activityText(description) + "  " + hourText(hour);
  if (description.path) text += "  " + pathMufText(description, hour);
  return text;
}

std::string pathMufText(const MapDescription& description, int hour) {
  if (!description.path) return "";
  const MapPath& path = *description.path;
  // Comes before the test for a MUF, so the antipode is named as such even when figures exist for
  // it.
  if (isAntipode(description.mapCase, path)) {
    return "to " + path.toText + ": the antipode, every great circle";
  }
  if (!path.muf) return "to " + path.toText + ": no value";
  // The hour indexes the day's figures unchecked, so it must be from 0 to 23.
  return "to " + path.toText + " " + mufFigure((*path.muf)[static_cast<std::size_t>(hour)]) + " MHz";
}

std::string pathGeometryText(const MapDescription& description) {
  if (!description.path) return "";
  const MapPath& path = *description.path;
  // Comes before the antipode's case, which needs the geometry for its distance.
  if (!path.geometry) return path.toText + ": no bearing or distance (the arithmetic failed)";
  const PathGeometry& geometry = *path.geometry;
  if (isAntipode(description.mapCase, path)) {
    return path.toText + ": the antipode, " + kilometresText(static_cast<double>(geometry.shortPath.kilometres)) +
           " every way";
  }
  return path.toText + " " + wayText(geometry.shortPath) + " (long path " + wayText(geometry.longPath) + ")";
}

std::string pathLabelText(const MapDescription& description) {
  // Empty at the antipode as well as without a path, so a caller must be ready for no label.
  if (!description.path || isAntipode(description.mapCase, *description.path)) return "";
  const MapPath& path = *description.path;
  if (!path.geometry) return path.toText;
  return path.toText + " " + wayText(path.geometry->shortPath);
}

std::string sunText(const MapDescription& description, int hour) {
  const CalendarDate date = sunDate(description);
  char text[64];
  std::snprintf(text, sizeof text, "sun at %02d:00 UTC on %04d-%02d-%02d", hour, date.year, date.month, date.day);
  std::string result = text;
  if (!description.mapCase.yearGiven) result += " (this year: the date gave none)";
  return result;
}

std::string hopChangeText() {
  return "the figures jump at " + kilometresText(static_cast<double>(hopChangeKilometres())) +
         " from the station (one hop to two)";
}

std::string kilometresText(double km) {
  const std::string digits = std::to_string(std::lround(km));
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: in "5270" three are left at
    // index 1, which gives "5,270". Meant for distances of zero or more, since a minus sign would
    // be counted as a digit.
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + " km";
}

std::string bearingText(double degrees) {
  long whole = std::lround(degrees);
  // The remainder of a negative number is negative in C++, so 360 is added and the remainder taken
  // again: -90 becomes 270. Rounding comes first, so 359.6 becomes 360 and then 0.
  whole = ((whole % 360) + 360) % 360;
  return std::to_string(whole) + "\u00B0";
}

std::string degreesText(double degrees) {
  if (degrees == 0) return "0";  // never "-0"
  char text[32];
  // Gives the shortest digits that read back as the same value, with a point in any locale: 50.5
  // is "50.5" and 50 is "50". These fit well within 32 characters.
  const auto result = std::to_chars(text, text + sizeof text, degrees);
  return std::string(text, result.ptr);
}

}  // namespace quorvex::map
