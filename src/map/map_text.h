// What the map's outputs say about the case: the station, the date, the
// solar activity, the hour, the path to a destination and the sun, in the
// words of titles, headers and legends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/muf_map.h"
#include "map/world.h"
#include "model/path_geometry.h"
#include "sun/day_numbers.h"

namespace quorvex::map {

// The great circle to a destination (--to) and the one prediction's
// figures for it (see pathTo).
struct MapPath {
  std::string toText;            // the destination as given: "JO01", "paris"
  EarthPoint to;                 // stored as the case entry stores it
  std::optional<DayOfMuf> muf;   // nothing when the path's arithmetic fails
  // Both ways round as predict and plan give them (model/path_geometry);
  // nothing when the arithmetic fails at the great circle.
  std::optional<PathGeometry> geometry;
  bool sameLocation = false;     // the model's great circle found one point
};

// The case of a map as given on the command line.
struct MapDescription {
  // The one case every face reads, from the station to no receiver: FROM,
  // the date with the year the sun is drawn for (the given one, or this
  // year's) and whether it was given, the activity with its flux (0 when
  // given as a sunspot number).
  Case mapCase;
  std::string stationText;          // the station as given: "42.36N,71.06W", "FN42"
  std::optional<MapPath> path;
  // Today, in a geomagnetic storm: what the legend says of it.
  std::vector<std::string> stormNotes;
};

// The station and a path's destination as points of the Earth (east positive).
GeoPoint stationPoint(const Case& mapCase);
GeoPoint destinationPoint(const MapPath& path);

// The path from the map's station to `to`: its 24 figures, both ways
// round and whether both ends are one point, all read from the one
// forecast of that case (forecastOf), as the other faces have them.
MapPath pathTo(const Case& mapCase, std::string toText, const EarthPoint& to);

// Whether the destination is the station's antipode, where every great
// circle from the station arrives: within a few metres of it, on the
// sphere the map is drawn on.
bool isAntipode(const Case& mapCase, const MapPath& path);

// The calendar day and the instant the sun is drawn for: the map's day and
// month in the description's year, at the start of the UTC hour.
CalendarDate sunDate(const MapDescription& description);
sun::UtcInstant sunInstant(const MapDescription& description, int hour);

// "15 MAR"
std::string dateText(const Case& mapCase);
// "SSN 100" or "flux 150 (SSN 97.3)"
std::string activityText(const MapDescription& description);
// "07 UTC"
std::string hourText(int hour);
// "MUF from 42.36N,71.06W  15 MAR  SSN 100  07 UTC", or with one band
// (an index of the bands) "20 m (14 MHz) from ...", and the path's MUF at
// the end: "  to JO01 21.3 MHz" (see pathMufText).
std::string titleText(const MapDescription& description, int hour,
                      std::optional<int> band = std::nullopt);
// "to JO01 21.3 MHz", "to JO01: no value", "to 41S,109E: the antipode, every
// great circle"; empty without a path.
std::string pathMufText(const MapDescription& description, int hour);
// The short path's bearing and distance, and the long path's, from the
// station: "JO01 53° 5,270 km (long path 233° 34,700 km)"; at the
// antipode "41S,109E: the antipode, 19,988 km every way".
std::string pathGeometryText(const MapDescription& description);
// The short path alone, beside the destination on the map: "JO01 53° 5,270 km".
std::string pathLabelText(const MapDescription& description);
// Where the sun is drawn for and why that year: "sun at 14:00 UTC on
// 2027-03-15", with "(this year: the date gave none)" when no year was given.
std::string sunText(const MapDescription& description, int hour);

// The legend's note of the ring where the model's figures jump: "the
// figures jump at 4,001 km from the station (one hop to two)".
std::string hopChangeText();

// Whole kilometres with thousands marked: "2,500 km".
std::string kilometresText(double km);
// Whole degrees of bearing, 0..359: "53°".
std::string bearingText(double degrees);

// Degrees as the shortest decimal that reads back the same: "-89.75", "179", "0".
std::string degreesText(double degrees);

}  // namespace quorvex::map
