/*
 * Runs the prediction model for destinations placed close together, compares the 24 hourly values
 * it returns, and writes the results as a Markdown list or an SVG chart. Every prediction goes
 * through predictTo, which fills in the station, date and sunspot number from the SeamCase. The
 * measuring functions share no state and can run in any order; seamsReport calls all three, while
 * the chart samples its own profile and uses measureHopSeam to place a marker. Longitudes are
 * positive westwards throughout, so an eastward offset has to be subtracted.
 */
#include "validate/seams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "validate/circuit_month_prediction.h"

namespace quorvex::validation {

namespace {

constexpr Extended pi = 3.14159265358979323846264338327950288L;
constexpr Extended radiansPerDegree = pi / 180;
// The data bank's sphere, whose distances its DIST matches.
constexpr Extended earthRadiusKm = 6371;
// The report's distance: 69 miles to the degree of arc.
constexpr Extended milesPerDegree = 69;

using Day = std::array<Single, 24>;

// Takes the destination in Extended so that small offsets are worked out before store narrows them
// to the model's type. The result holds one value for each hour.
Day predictTo(const SeamCase& c, Extended latDeg, Extended lonWestDeg) {
  return predictMuf(PredictionCase{c.stationLatDeg, c.stationLonWestDeg, store(latDeg),
                                   store(lonWestDeg), c.day, c.month, c.sunspotNumber});
}

// Southwards along the station's meridian, `arcDeg` of arc away.
Day predictSouthwards(const SeamCase& c, Extended arcDeg) {
  // The latitude is the station's less the arc, which holds as far as the south pole: from 42°N
  // the arc may reach 132 degrees.
  return predictTo(c, c.stationLatDeg - arcDeg, c.stationLonWestDeg);
}

Single highest(const Day& day) { return *std::max_element(day.begin(), day.end()); }
Single lowest(const Day& day) { return *std::min_element(day.begin(), day.end()); }

// Divides hour by hour and then takes the extremes, which differs from dividing one day's highest
// by the other's. No hour of before may be zero.
HourlyRange ratios(const Day& after, const Day& before) {
  // Starting values that the first ordinary ratio replaces on both sides.
  HourlyRange range{1e9L, 0};
  for (std::size_t h = 0; h < after.size(); ++h) {
    const Extended ratio = static_cast<Extended>(after[h]) / before[h];
    range.lowest = std::min(range.lowest, ratio);
    range.highest = std::max(range.highest, ratio);
  }
  return range;
}

Single largestDifference(const Day& a, const Day& b, int* atHour = nullptr) {
  Single largest = 0;
  for (std::size_t h = 0; h < a.size(); ++h) {
    const Single difference = std::fabs(a[h] - b[h]);
    if (difference > largest) {
      largest = difference;
      if (atHour) *atHour = static_cast<int>(h);
    }
  }
  return largest;
}

std::string fixed(Extended value, int decimals) {
  char text[64];
  // The L in the format means a long double is read, so the value must arrive as Extended; a
  // Single argument is widened by the parameter.
  std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
  return text;
}

std::string latitude(Extended deg, int decimals) {
  // The letter carries the sign, so the number is printed without one. Zero counts as north.
  return fixed(std::fabs(deg), decimals) + "°" + (deg < 0 ? "S" : "N");
}

std::string longitudeWest(Extended westDeg, int decimals) {
  // A negative westward longitude is printed as east: -109 becomes "109°E".
  return fixed(std::fabs(westDeg), decimals) + "°" + (westDeg < 0 ? "E" : "W");
}

std::string range(const HourlyRange& r) {
  const std::string low = fixed(r.lowest, 3);
  const std::string high = fixed(r.highest, 3);
  // Compares the rounded texts, not the numbers, so 0.8001 and 0.8004 print as a single "0.800"
  // and not as a range between two equal figures.
  return low == high ? low : "between " + low + " and " + high;
}

std::string twoDigits(int hour) { return (hour < 10 ? "0" : "") + std::to_string(hour); }

constexpr std::array<std::string_view, 12> monthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The month indexes the name table less one, so it must be 1 to 12.
std::string caseText(const SeamCase& c) {
  return "from " + latitude(c.stationLatDeg, 0) + " " + longitudeWest(c.stationLonWestDeg, 0) +
         " on " + std::to_string(c.day) + " " +
         std::string(monthNames[static_cast<std::size_t>(c.month - 1)]) + " with sunspot number " +
         std::to_string(c.sunspotNumber);
}

}  // namespace

// Walks the range in steps of 0.001 degree and keeps the step with the largest relative fall of
// the day's highest value. If nothing falls, the result stays at its zeros.
HopSeam measureHopSeam(const SeamCase& seamCase) {
  // The single-hop limit lies between 30 and 40 degrees of arc.
  constexpr int steps = 10000;
  constexpr Extended first = 30;
  constexpr Extended step = 0.001L;
  HopSeam seam;
  Extended largestFall = 0;
  Day before = predictSouthwards(seamCase, first);
  for (int i = 1; i <= steps; ++i) {
    // Computed from i each time, since adding the step ten thousand times would let rounding
    // errors build up.
    const Extended arc = first + i * step;
    const Day after = predictSouthwards(seamCase, arc);
    // Relative, so a drop from 20 to 15 counts as 0.25. A rise is negative and can never beat the
    // starting zero.
    const Extended fall = 1 - static_cast<Extended>(highest(after)) / highest(before);
    if (fall > largestFall) {
      largestFall = fall;
      // The break lies somewhere between the two neighbours, so their midpoint is reported: for
      // 35.000 and 35.001 that is 35.0005.
      seam.arcDeg = arc - step / 2;
      seam.ratio = ratios(after, before);
    }
    // Each day serves as the far side of one step and the near side of the next, so a prediction
    // is not made twice for the same arc.
    before = after;
  }
  return seam;
}

EquatorSeam measureEquatorSeam(const SeamCase& c) {
  // The northern day is the divisor of both ratios, which makes them directly comparable.
  const Day north = predictTo(c, 0.01L, c.stationLonWestDeg);
  return EquatorSeam{ratios(predictTo(c, -0.01L, c.stationLonWestDeg), north),
                     ratios(predictTo(c, 0, c.stationLonWestDeg), north)};
}

AntipodeSeam measureAntipodeSeam(const SeamCase& c) {
  AntipodeSeam seam;
  seam.antipodeLatDeg = -c.stationLatDeg;
  // Opposite the default station at 71 west this gives 71 - 180 = -109 west, which is 109 east.
  const Extended antipodeLonWest = static_cast<Extended>(c.stationLonWestDeg) - 180;
  seam.antipodeLonEastDeg = store(-antipodeLonWest);
  // The two destinations are one degree of longitude apart, half a degree on each side of the
  // given meridian. The same measure is used on the comparison meridians, so the figures can be
  // set side by side.
  const auto acrossMeridian = [&](Extended lonWest, Extended lat) {
    return largestDifference(predictTo(c, lat, lonWest - 0.5L), predictTo(c, lat, lonWest + 0.5L));
  };
  // Half degrees from -89.5 to 89.5. The poles are left out, since all longitudes meet there and
  // the two destinations would be one point.
  for (int i = -179; i <= 179; ++i) {
    const Extended lat = i * 0.5L;
    // Near the antipode a small shift in longitude swings the bearing from the station widely,
    // which would swamp the effect of the meridian. For an antipode at 42°S the latitudes from
    // 44°S to 40°S are skipped, on the comparison meridians as well.
    if (std::fabs(lat - seam.antipodeLatDeg) <= 2) continue;
    const Single step = acrossMeridian(antipodeLonWest, lat);
    // A strict comparison, so of equal steps the southernmost latitude is kept.
    if (step > seam.largestStep) {
      seam.largestStep = step;
      seam.largestStepLatDeg = store(lat);
    }
    for (Extended offset : {-20.0L, 20.0L}) {
      seam.largestStep20Away =
          std::max(seam.largestStep20Away, acrossMeridian(antipodeLonWest + offset, lat));
    }
    for (Extended offset : {-60.0L, 60.0L}) {
      seam.largestStep60Away =
          std::max(seam.largestStep60Away, acrossMeridian(antipodeLonWest + offset, lat));
    }
  }

  // One degree from the antipode in 72 directions; the hour of widest spread.
  std::array<Day, 72> around;
  // The trigonometric functions need radians, while predictTo takes degrees, hence the conversions
  // here and back again below.
  const Extended lat1 = seam.antipodeLatDeg * radiansPerDegree;
  const Extended distance = radiansPerDegree;
  for (std::size_t k = 0; k < around.size(); ++k) {
    // 72 bearings are 5 degrees apart, so k = 18 is 90 degrees, due east of the antipode.
    const Extended bearing = static_cast<Extended>(k) * 2 * pi / around.size();
    // The standard great-circle formula for the point reached from a start, a bearing and a
    // distance. Stepping equally in latitude and longitude instead would not keep the points at
    // one distance, because degrees of longitude shrink away from the equator.
    const Extended lat2 = std::asin(std::sin(lat1) * std::cos(distance) +
                                    std::cos(lat1) * std::sin(distance) * std::cos(bearing));
    const Extended eastward = std::atan2(std::sin(bearing) * std::sin(distance) * std::cos(lat1),
                                         std::cos(distance) - std::sin(lat1) * std::sin(lat2));
    // atan2 gives the shift positive to the east, so it is subtracted from a longitude counted to
    // the west.
    around[k] = predictTo(c, lat2 / radiansPerDegree, antipodeLonWest - eastward / radiansPerDegree);
  }
  // Below any possible spread, so hour 0 fills the result even if all directions agree. Later
  // hours replace it only when strictly wider.
  Single widest = -1;
  for (int hour = 0; hour < 24; ++hour) {
    Single low = 1e9f;
    Single high = 0;
    for (const Day& day : around) {
      low = std::min(low, day[static_cast<std::size_t>(hour)]);
      high = std::max(high, day[static_cast<std::size_t>(hour)]);
    }
    if (high - low > widest) {
      widest = high - low;
      seam.spreadHour = hour;
      seam.lowestNear = low;
      seam.highestNear = high;
    }
  }
  return seam;
}

// Runs all the measurements afresh on each call, and the hop search alone makes 10001 predictions.
std::string seamsReport(const SeamCase& c) {
  const HopSeam hop = measureHopSeam(c);
  const EquatorSeam equator = measureEquatorSeam(c);
  const AntipodeSeam antipode = measureAntipodeSeam(c);
  // Arc length is angle in radians times radius: 35 degrees would be 35 * pi / 180 * 6371, about
  // 3892 km. The text also gives the arc at 69 miles to the degree, which makes 2415 miles.
  const Extended hopKm = hop.arcDeg * radiansPerDegree * earthRadiusKm;
  return "Measured " + caseText(c) + ":\n\n" +
         "- One hop to two: southwards along " + longitudeWest(c.stationLonWestDeg, 0) +
         ", the MUF falls at " + fixed(hop.arcDeg, 3) + "° of arc (" + fixed(hopKm, 0) +
         " km on a 6371-km sphere, " + fixed(hop.arcDeg * milesPerDegree, 0) +
         " miles as the report counts them) to " + range(hop.ratio) +
         " of its value just before, at every hour.\n" +
         "- Across the equator: a destination on " + longitudeWest(c.stationLonWestDeg, 0) +
         " at 0.01°S has " + range(equator.acrossEquator) + " times the MUF of one at 0.01°N, " +
         "at every hour; one on the equator itself " + range(equator.onEquator) + " times.\n" +
         "- The antipode's meridian: the antipode is " + latitude(antipode.antipodeLatDeg, 0) + " " +
         longitudeWest(-antipode.antipodeLonEastDeg, 0) +
         ". Destinations 1° of longitude apart across its meridian differ by up to " +
         fixed(antipode.largestStep, 1) + " MHz in one hour (at " +
         latitude(antipode.largestStepLatDeg, 1) + "); across the meridians 20° either side by at most " +
         fixed(antipode.largestStep20Away, 1) + " MHz, 60° either side by at most " +
         fixed(antipode.largestStep60Away, 1) + " MHz. One degree (111 km) from the antipode the MUF at " +
         twoDigits(antipode.spreadHour) + " UTC runs from " + fixed(antipode.lowestNear, 1) + " to " +
         fixed(antipode.highestNear, 1) + " MHz with the direction.\n";
}

std::string meridianProfileSvg(const SeamCase& c) {
  // The plot area in pixels lies inside the image, and the margins hold the title, the axis labels
  // and the tick marks.
  constexpr int width = 640;
  constexpr int height = 360;
  constexpr int left = 56;
  constexpr int right = 620;
  constexpr int top = 34;
  constexpr int bottom = 312;
  constexpr Extended furthestKm = 9000;
  constexpr Extended stepDeg = 0.1L;
  const Extended kmPerDeg = radiansPerDegree * earthRadiusKm;

  std::vector<std::pair<Extended, Day>> profile;
  // Starts one step out, because at zero the destination would be the station itself. A degree is
  // about 111.19 km, so the profile ends near 80.9 degrees, with some 809 points.
  for (Extended arc = stepDeg; arc * kmPerDeg <= furthestKm; arc += stepDeg) {
    profile.emplace_back(arc * kmPerDeg, predictSouthwards(c, arc));
  }
  Single top_muf = 0;
  for (const auto& [km, day] : profile) top_muf = std::max(top_muf, highest(day));
  // Rounds up to a multiple of 5 so that the top grid line is also the top of the plot: 23.4 gives
  // 25, and exactly 25 stays 25.
  const int mhzTop = static_cast<int>(std::ceil(top_muf / 5)) * 5;

  // Linear from the left edge to the right: 0 km is at 56, 4500 km at 56 + 564 / 2 = 338, and 9000
  // km at 620.
  const auto x = [&](Extended km) { return left + (right - left) * km / furthestKm; };
  // SVG counts y downwards, so the value is taken off the bottom edge: 0 MHz is at 312 and mhzTop
  // at 34.
  const auto y = [&](Extended mhz) { return bottom - (bottom - top) * mhz / mhzTop; };
  const auto at = [](Extended v) { return fixed(v, 1); };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<title>The day's highest and lowest MUF southwards along " +
         longitudeWest(c.stationLonWestDeg, 0) + " " + caseText(c) + "</title>\n";
  svg += "<rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" fill=\"white\"/>\n";
  svg += "<text x=\"" + std::to_string(left) + "\" y=\"18\" font-size=\"13\">MUF to points due south, " +
         caseText(c) + "</text>\n";
  for (int mhz = 0; mhz <= mhzTop; mhz += 5) {
    svg += "<line x1=\"" + std::to_string(left) + "\" x2=\"" + std::to_string(right) + "\" y1=\"" +
           at(y(mhz)) + "\" y2=\"" + at(y(mhz)) + "\" stroke=\"#ddd\"/>\n";
    // SVG places text by its baseline, so the label is moved down 4 pixels to sit level with its
    // grid line.
    svg += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + at(y(mhz) + 4) +
           "\" text-anchor=\"end\">" + std::to_string(mhz) + "</text>\n";
  }
  for (int km = 0; km <= furthestKm; km += 1000) {
    svg += "<line x1=\"" + at(x(km)) + "\" x2=\"" + at(x(km)) + "\" y1=\"" + std::to_string(bottom) +
           "\" y2=\"" + std::to_string(bottom + 4) + "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + at(x(km)) + "\" y=\"" + std::to_string(bottom + 17) +
           "\" text-anchor=\"middle\">" + std::to_string(km) + "</text>\n";
  }
  svg += "<path d=\"M" + std::to_string(left) + " " + std::to_string(top) + "V" +
         std::to_string(bottom) + "H" + std::to_string(right) + "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += "<text x=\"" + at((left + right) / 2.0) + "\" y=\"" + std::to_string(height - 8) +
         "\" text-anchor=\"middle\">distance, km</text>\n";
  svg += "<text transform=\"translate(16 " + at((top + bottom) / 2.0) +
         ") rotate(-90)\" text-anchor=\"middle\">MHz</text>\n";

  // Measured separately because the profile's steps of 0.1 degree are a hundred times coarser than
  // the search's.
  const Extended hopKm = measureHopSeam(c).arcDeg * kmPerDeg;
  // Going due south, the distance to the equator is the station's latitude in arc: 42 degrees is
  // about 4670 km.
  const Extended equatorKm = static_cast<Extended>(c.stationLatDeg) * kmPerDeg;
  // The hop step labelled on its left, the equator on its right.
  for (const auto& [km, label, side] :
       {std::tuple<Extended, std::string, int>{hopKm, "one hop to two", -1}, {equatorKm, "equator", 1}}) {
    svg += "<line x1=\"" + at(x(km)) + "\" x2=\"" + at(x(km)) + "\" y1=\"" + std::to_string(top) +
           "\" y2=\"" + std::to_string(bottom) + "\" stroke=\"#555\" stroke-dasharray=\"4 3\"/>\n";
    // side moves the text 4 pixels off the line, and for the left label the end anchor makes it
    // run away from the line and not across it.
    svg += "<text x=\"" + at(x(km) + 4 * side) + "\" y=\"" + std::to_string(top + 12) + "\"" +
           (side < 0 ? " text-anchor=\"end\"" : "") + ">" + label + "</text>\n";
  }

  // Okabe-Ito blue and vermilion, told apart by every eye; the lower line
  // dashed as well.
  struct Curve {
    const char* colour;
    const char* dashes;
    const char* label;
    // Picks one figure out of a day, so both curves are drawn from the same profile by the same
    // loop.
    Single (*of)(const Day&);
  };
  int legendRow = 0;
  for (const Curve& curve : {Curve{"#0072B2", "", "the day's highest", highest},
                             Curve{"#D55E00", " stroke-dasharray=\"6 3\"", "the day's lowest", lowest}}) {
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(curve.colour) +
           "\" stroke-width=\"1.5\"" + curve.dashes + " points=\"";
    for (std::size_t i = 0; i < profile.size(); ++i) {
      if (i > 0) svg += " ";
      svg += at(x(profile[i].first)) + "," + at(y(curve.of(profile[i].second)));
    }
    svg += "\"/>\n";
    // The rows fall at y 272 and 288, just above the axis at 312. The increment moves the second
    // curve's row down.
    const int rowY = bottom - 40 + 16 * legendRow++;
    svg += "<line x1=\"" + std::to_string(right - 150) + "\" x2=\"" + std::to_string(right - 122) +
           "\" y1=\"" + std::to_string(rowY - 4) + "\" y2=\"" + std::to_string(rowY - 4) +
           "\" stroke=\"" + curve.colour + "\" stroke-width=\"1.5\"" + curve.dashes + "/>\n";
    svg += "<text x=\"" + std::to_string(right - 116) + "\" y=\"" + std::to_string(rowY) + "\">" +
           curve.label + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace quorvex::validation
