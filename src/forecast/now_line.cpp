/*
 * Builds the one-line summary by scanning the bands twice: once across all bands at the current
 * hour for the highest open ones, then through the later hours for the band just above them.
 */
#include "forecast/now_line.h"

#include "bands/amateur_bands.h"

namespace quorvex {

namespace {

// The band's opening at the hour; closed where the figures stop.
BandOpening openingAt(const PathPrediction& prediction, int hour, int band) {
  if (hour >= prediction.hoursComputed()) return BandOpening::closed;
  return bandOpening(prediction.muf[static_cast<std::size_t>(hour)], band);
}

// Holds for 0 to 99 only: 7 gives "07"; a larger value would give a non-digit first.
std::string twoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string nowLine(const Forecast& forecast, int hourUtc, std::string_view localClock) {
  const PathPrediction& prediction = forecast.prediction;
  std::string line = "Now ";
  line += twoDigits(hourUtc);
  line += " UTC (";
  line += localClock;
  line += "): ";
  int mostDays = -1;  // the highest band of each state now; -1 for none
  int someDays = -1;
  // Later bands overwrite earlier ones, so the highest wins even above a closed gap. A band open
  // most days sets both, so someDays is never below mostDays.
  for (int band = 0; band < bandCount; ++band) {
    const BandOpening opening = openingAt(prediction, hourUtc, band);
    if (opening == BandOpening::mostDays) mostDays = band;
    if (opening != BandOpening::closed) someDays = band;
  }
  const auto name = [](int band) { return std::string(amateurBands[static_cast<std::size_t>(band)].name); };
  if (someDays < 0) {
    line += "no band open";
  } else if (mostDays < 0) {
    line += "best " + name(someDays) + " some days";
  } else {
    line += "best " + name(mostDays) + " most days";
    if (someDays > mostDays) line += ", " + name(someDays) + " some days";
  }
  // With no band open this is -1 + 1 = 0, the first band.
  const int above = someDays + 1;
  if (above == bandCount) return line;
  line += "; " + name(above);
  // Wraps past midnight: from 21, later = 15 gives 36 % 24 = 12.
  for (int later = 1; later < hoursPerDay; ++later) {
    const int hour = (hourUtc + later) % hoursPerDay;
    if (openingAt(prediction, hour, above) != BandOpening::closed) return line + " opens " + twoDigits(hour) + " UTC";
  }
  return line + " closed all day";
}

}  // namespace quorvex
