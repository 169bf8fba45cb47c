// The plan's grid: one row per destination from one station, one column
// per UTC hour, each cell the highest band the hour's MUF opens or, for a
// single band, whether it is open; a key below names each row in full with
// its path both ways round. Fits 80 columns; without colour every cell is
// characters. Pure.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/path_geometry.h"
#include "model/prediction.h"
#include "tables/styled_text.h"

namespace quorvex::tables {

// A row's label is cut to this many characters; the key names it whole.
inline constexpr std::size_t planLabelWidth = 7;

struct PlanRow {
  std::string label;          // "Paris", "JF96ec"
  std::string name;           // "to Paris (JN19aa)"
  bool sameLocation = false;  // the destination is the station itself: no figures
  HourlyMuf muf{};
  PathGeometry geometry;
};

struct PlanGrid {
  std::string from;      // "W1AW (FN42mm)"
  std::string caseText;  // "15 Mar 2027, sunspot number 100 (given)"
  std::string zoneName;
  std::array<std::string, hoursPerDay> localHours;  // "20", the local hour at each UTC hour
  bool localHalfHours = false;                      // the zone's clock is off the hour
  std::optional<int> band;                          // one band only: an index into the bands
  std::vector<PlanRow> rows;
  int colours = 0;  // the terminal's colours for the looks; 0 for none
};

// The hours of the day the band is open on the row's path.
int openHours(const PlanRow& row, int band);

std::vector<StyledLine> planGrid(const PlanGrid& grid);

}  // namespace quorvex::tables
