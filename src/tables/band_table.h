// The band table of one path: a row per UTC hour with the home station's
// local time, the MUF and a cell per amateur band from 80 m to 6 m, open on
// most days, on some days or closed by the hour's printed figure
// (bandOpening); where the model's limits bite, a line says so; the grey line at
// either end and the current hour marked; above it the case, both ways
// round with their azimuths and distances, and the sun at both ends. Fits
// 80 columns, every heading line whole (wrapped, never cut); without colour every cell is characters, so that it reads
// line by line. Pure: the caller gives every time already read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/path_geometry.h"
#include "model/path_prediction.h"
#include "sun/sun_times.h"
#include "tables/styled_text.h"

namespace quorvex::tables {

inline constexpr std::size_t tableColumns = 80;

// A moment as the heading shows it: UTC, and the home station's clock.
struct ClockReading {
  std::string utc;    // "10:59 UTC", or "21:15 UTC 14 Mar" on another day than the case's
  std::string local;  // "06:59 EDT", the same way
  std::string far = {};  // "15:59", the far end's clock, the same way; "" when not known
};

// The sun at one end on the case's date there.
struct SunAtEnd {
  sun::SunDayKind kind = sun::SunDayKind::risesAndSets;
  std::optional<ClockReading> sunrise;
  std::optional<ClockReading> sunset;
};

enum class EndOfPath { home, far };

struct BandTableCase {
  std::string path;      // "W1AW (FN42mm) to Paris (JN19aa)"
  std::vector<std::string> takenAs;  // what words of the country file were taken as, a line each
  std::string caseText;  // "15 Mar 2027, sunspot number 100 (given)"
  std::string zoneName;  // "America/New_York"
  PathGeometry geometry;
  std::array<SunAtEnd, 2> sun;                    // by EndOfPath
  std::array<sun::GreyLineHours, 2> greyLine{};   // by EndOfPath
  HourlyMuf muf{};
  std::array<std::string, hoursPerDay> localTimes;  // "20:00"
  // The far end's clock: what it is ("UTC+9, its standard time (country
  // file; no summer time)") and its time at each UTC hour; the column is
  // left out while farTimes is empty.
  std::string farClock;
  std::array<std::string, hoursPerDay> farTimes;
  std::string nowLine;  // "Now 21 UTC (17 EDT): ..." on today's date only, else ""
  std::optional<int> currentHour;                   // on today's date only
  std::vector<std::string> skyLines;  // today's sky on the path: a storm
  // Under the now line: the nearest ionosonde's measured MUF beside the
  // model's, and the now-cast made from it.
  std::vector<std::string> nowLines;
  bool nowcast = false;  // the current hour's figure is a now-cast
  int colours = 0;  // the terminal's colours for the looks; 0 for none
  // Where the model's limits bite (forecast/model_limits.h): the low bands
  // read open in daylight on a long path; the hop change's length when the
  // path is near it.
  bool lowBandsOpenInDaylight = false;
  std::optional<long> hopChangeKilometres;
};

// The sentence of the sun at an end, "rises 10:59 UTC (06:59 EDT), sets
// 22:52 UTC (18:52 EDT)", with the far end's clock where it is known
// ("(06:59 EDT, 15:59 far)"), polar day and night named.
std::string sunSentence(const SunAtEnd& sun);

std::vector<StyledLine> bandTable(const BandTableCase& table);
// The same lines as renderInto(out, bandTable(table), colour) appends them;
// plain, written straight into `out` without the lines in between.
void appendBandTable(std::string& out, const BandTableCase& table, bool colour);

}  // namespace quorvex::tables
