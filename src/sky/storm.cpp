/*
 * Judges one Kp reading, and a path's exposure to it, then words the result for the outputs. The
 * reading is taken as given: the texts call it the last 12 hours' highest, so the caller must have
 * picked it as such.
 */
#include "sky/storm.h"

#include <cstdio>

#include "sky/geomagnetic.h"

namespace quorvex::sky {

namespace {

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

// Compared in thirds: 14 (Kp 4.67) is below a storm, 15 (Kp 5.00) is one.
bool isStorm(const KpReading& kp) { return kp.thirds >= stormKpThirds; }

PathStorm pathStorm(const KpReading& kp, EarthPoint from, EarthPoint to) {
  PathStorm path;
  path.kp = kp;
  path.highestLatitude = highestGeomagneticLatitude(from, to);
  path.storm = isStorm(kp);
  path.disturbed = path.storm && path.highestLatitude > disturbedGeomagneticLatitude;
  return path;
}

std::string kpText(const KpReading& kp) { return fixed(kp.kp(), 2); }

std::string stormWhat(const KpReading& kp) {
  // Characters 0 to 9 are the date and 11 to 15 the hour and minute; substr throws if the text is
  // shorter than 11.
  const std::string iso = isoTime(kp.time);
  return "Kp " + kpText(kp) + " at " + iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC, the last 12 hours' highest";
}

std::string stormLine(const KpReading& kp) { return "Geomagnetic storm: " + stormWhat(kp) + "."; }

std::string disturbedLine(const PathStorm& path) {
  const std::string degrees = fixed(path.highestLatitude, 1) + "\xc2\xb0";
  if (path.disturbed) return "Disturbed: the path reaches " + degrees + " geomagnetic latitude, above 60\xc2\xb0.";
  return "Not disturbed: the path stays below 60\xc2\xb0 geomagnetic latitude (" + degrees + " at most).";
}

}  // namespace quorvex::sky
