// The plan's grid: one row per destination from one station, one column
// per UTC hour, each cell the highest band the hour's MUF opens on most
// days or, for a single band, whether it is open on most days, on some days
// or closed; a key below names each row in full with
// its path both ways round (the first planKeyRows rows, then a count of the
// rest). Fits 80 columns; without colour every cell is characters. Made in
// pieces, so that a plan of any length is written row by row. Pure.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/path_geometry.h"
#include "model/path_prediction.h"
#include "tables/styled_text.h"

namespace quorvex::tables {

// A row's label is cut to this many characters; the key names it whole.
inline constexpr std::size_t planLabelWidth = 7;
// The key names this many rows, enough for a list of every DXCC entity;
// past them it counts the rest, so that its memory does not grow with the
// plan.
inline constexpr std::size_t planKeyRows = 500;

struct PlanRow {
  std::string label;          // "Paris", "JF96ec"
  std::string name;           // "to Paris (JN19aa)"
  bool sameLocation = false;  // the destination is the station itself: no figures
  HourlyMuf muf{};
  PathGeometry geometry;
  bool disturbed = false;  // in a storm, the path passes above 60 degrees geomagnetic
  std::vector<std::string> keyNotes{};  // lines under its key: today's ionosonde
  std::string takenAs = {};  // what a word of the country file was taken as; empty for others
};

// What the lines above the rows say, and what every row shares.
struct PlanGridHead {
  std::string from;      // "W1AW (FN42mm)"
  std::string fromTakenAs;  // what FROM was taken as, when a word of the country file
  std::string caseText;  // "15 Mar 2027, sunspot number 100 (given)"
  std::string zoneName;
  std::array<std::string, hoursPerDay> localHours;  // "20", the local hour at each UTC hour
  bool localHalfHours = false;                      // the zone's clock is off the hour
  std::string localOffsets;  // "UTC+5:30", said where the clock is off the hour
  // The UTC hour now, on today's date: its column marked, ">" before its
  // hour in plain text, its hour reversed and its cells bold on a terminal.
  std::optional<int> currentHour;
  std::string nowLine;  // the heading's last line on today's date, else ""
  std::string nowOf;    // the label of the row whose path the now line is
  std::optional<int> band;                          // one band only: an index into the bands
  std::vector<std::string> skyLines;                // today's sky: a storm, the ionosonde
  int colours = 0;  // the terminal's colours for the looks; 0 for none
};

struct PlanGrid : PlanGridHead {
  std::vector<PlanRow> rows;
};

// The hours of the day the band is open on the row's path.
int openHours(const PlanRow& row, int band);

// The title, the case, what a cell means and the UTC and local hours.
std::vector<StyledLine> planGridHead(const PlanGridHead& head);
// One destination's row of cells.
StyledLine planGridRow(const PlanGridHead& head, const PlanRow& row);

// The key below the rows, taken row by row: the first planKeyRows named,
// the rest counted.
class PlanKey {
 public:
  explicit PlanKey(std::optional<int> band) : band_(band) {}
  void add(const PlanRow& row);
  // A blank line, the key's heading, its lines and the count of the rest.
  std::vector<StyledLine> lines() const;

 private:
  std::optional<int> band_;
  std::vector<std::string> named_;
  std::size_t unnamed_ = 0;  // the rows past the named ones
  std::size_t namedRows_ = 0;  // the rows named_ names (with their notes, more lines)
};

// The whole grid: the head, the rows and the key.
std::vector<StyledLine> planGrid(const PlanGrid& grid);

}  // namespace quorvex::tables
