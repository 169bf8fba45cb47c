// Where the model's figures change abruptly for a small move of the
// destination, measured with the model itself: the step where a path goes
// from one hop to two, the factor across the equator, and the break along
// the meridian of the station's antipode. Pure: text out.
#pragma once

#include <string>

#include "numeric/arith.h"

namespace quorvex::validation {

// The station and the day the seams are measured from: degrees, latitude
// north positive, longitude WEST positive.
struct SeamCase {
  Single stationLatDeg = 42;
  Single stationLonWestDeg = 71;
  int day = 15;
  int month = 3;
  int sunspotNumber = 100;
};

// The lowest and highest of a ratio over the 24 hours.
struct HourlyRange {
  Extended lowest = 0;
  Extended highest = 0;
};

// Southwards along the station's meridian: the arc (degrees) at which the
// day's highest MUF falls most between neighbours 0.001 degree apart, and
// the ratio of the MUF just beyond to the MUF just before, hour by hour.
struct HopSeam {
  Extended arcDeg = 0;
  HourlyRange ratio;
};
HopSeam measureHopSeam(const SeamCase& seamCase);

// On the station's meridian, a destination 0.01 degree south of the equator
// against one 0.01 degree north of it (`onEquator`: one exactly on it).
struct EquatorSeam {
  HourlyRange acrossEquator;
  HourlyRange onEquator;
};
EquatorSeam measureEquatorSeam(const SeamCase& seamCase);

// Destinations half a degree of longitude either side of the antipode's
// meridian, every half degree of latitude more than two degrees from the
// antipode: the largest difference of an hour's MUF, where it is, and the
// largest on the meridians 20 and 60 degrees either side for comparison. Then the
// spread by direction of an hour's MUF one degree from the antipode.
struct AntipodeSeam {
  Single antipodeLatDeg = 0;
  Single antipodeLonEastDeg = 0;
  Single largestStep = 0;
  Single largestStepLatDeg = 0;
  Single largestStep20Away = 0;
  Single largestStep60Away = 0;
  int spreadHour = 0;
  Single lowestNear = 0;
  Single highestNear = 0;
};
AntipodeSeam measureAntipodeSeam(const SeamCase& seamCase);

// The three measured, as a Markdown list.
std::string seamsReport(const SeamCase& seamCase);

// A small SVG chart: the day's highest and lowest MUF against the distance
// southwards along the station's meridian, the hop step and the equator
// marked.
std::string meridianProfileSvg(const SeamCase& seamCase);

}  // namespace quorvex::validation
