// The plan's grid: the cells of each mode, the station itself, labels cut
// to their column, every line within 80 columns, and a key of bounded length.
#include "tables/plan_grid.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvex::tables {
namespace {

using ::testing::HasSubstr;

PlanGrid aGrid() {
  PlanGrid grid;
  grid.from = "W1AW (FN42mm)";
  grid.caseText = "15 Mar 2027, sunspot number 100 (given)";
  grid.zoneName = "UTC";
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    grid.localHours[static_cast<std::size_t>(hour)] = (hour < 10 ? "0" : "") + std::to_string(hour);
  }
  PlanRow paris{"Paris", "to Paris (JN19aa)", false, {}, {{56, 291, 3406, 5481}, {236, 111, 21434, 34495}}};
  paris.muf.fill(13.94f);  // prints 13.9: 30 m, not 20 m
  paris.muf[5] = 13.96f;   // prints 14.0: 20 m
  paris.muf[6] = 3.4f;     // below 80 m
  paris.muf[7] = 50;
  paris.muf[8] = 4.0f;     // 80 m on some days only (0.85 x 4.0 = 3.4)
  PlanRow home{"FN42mm", "FN42 (FN42mm)", true, {}, {}};
  grid.rows = {paris, home};
  return grid;
}

// Gives the first row that begins with start, or "" if none does. The very first line is never
// found, as no line end precedes it. The grid's Paris row comes before the path line that also
// begins with Paris, so the grid's is returned.
std::string rowStarting(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(PlanGrid, EachCellIsTheHighestBandOrWithOneBandWhetherItIsOpen) {
  PlanGrid grid = aGrid();
  std::string text = render(planGrid(grid), false);
  // The highest band open on most days: 0.85 of 14.0 reaches 30 m, of 50.0 10 m.
  EXPECT_EQ(rowStarting(text, "Paris"), "Paris   30 30 30 30 30 30  - 10  ~ 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30");
  EXPECT_EQ(rowStarting(text, "FN42mm"), "FN42mm  same location");
  EXPECT_THAT(text, HasSubstr("\nUTC     00 01 02"));
  EXPECT_THAT(text, HasSubstr("\nParis   to Paris (JN19aa): 56\xc2\xb0 5481 km, long path 236\xc2\xb0\n"));
  grid.band = 4;  // 20 m
  text = render(planGrid(grid), false);
  // 14.0 opens 20 m on some days, 50.0 on most.
  EXPECT_EQ(rowStarting(text, "Paris"), "Paris    -  -  -  -  -  ~  - 20  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -");
  EXPECT_THAT(text, HasSubstr("long path 236\xc2\xb0, 2 h open\n"));
  EXPECT_THAT(text, HasSubstr("FN42 (FN42mm): the station itself\n"));
  EXPECT_EQ(openHours(grid.rows[0], 4), 2);
  EXPECT_EQ(openHours(grid.rows[1], 4), 0);
}

TEST(PlanGrid, EveryLineFits80ColumnsAndLongLabelsAreCut) {
  PlanGrid grid = aGrid();
  grid.from = std::string(100, 'W');
  grid.rows[0].label = "San Francisco";
  grid.rows[0].name = std::string(90, 'x');
  grid.band = 9;
  grid.localHalfHours = true;
  const std::vector<StyledLine> lines = planGrid(grid);
  for (const StyledLine& line : lines) EXPECT_LE(line.width(), 80u) << line.plainText();
  // The label column is 7 characters, six letters and the ellipsis here; 24 cells of 3 bring the
  // row to 79.
  EXPECT_THAT(render(lines, false), HasSubstr("\nSan Fr\xe2\x80\xa6  -  -"));
}

TEST(PlanGrid, InColourEveryOpenCellIsColouredAndTheTextIsTheSame) {
  PlanGrid grid = aGrid();
  grid.colours = 256;
  const std::vector<StyledLine> coloured = planGrid(grid);
  grid.colours = 0;
  const std::vector<StyledLine> plain = planGrid(grid);
  ASSERT_EQ(coloured.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(coloured[i].plainText(), plain[i].plainText());
  EXPECT_THAT(render(coloured, true), HasSubstr("\x1b[0;"));
  // Colour is decided in planGrid: with colours at 0, even a coloured render writes no escape.
  EXPECT_EQ(render(plain, true).find('\x1b'), std::string::npos);
}

// Today the hour now's column is marked: a ">" in plain text, the hour
// reversed and its cells bold on a terminal; the heading ends with the now
// line of the path it names. A clock off the hour says its offsets.
TEST(PlanGrid, TheHourNowsColumnTheNowLineAndTheZonesOffsets) {
  PlanGrid grid = aGrid();
  grid.currentHour = 5;
  grid.nowLine = "Now 05 UTC (05 UTC): best 30 m most days, 20 m some days; 17 m opens 07 UTC";
  grid.nowOf = "Paris";
  std::string text = render(planGrid(grid), false);
  EXPECT_THAT(text, HasSubstr("\"-\": none.\nThe hour now is marked \">\"; now on the path to Paris:\n" +
                              grid.nowLine + "\n\nUTC     00 01 02 03 04>05 06 "));
  EXPECT_THAT(text, HasSubstr("\nLocal   00 01 02 03 04 05 06 "));
  EXPECT_EQ(rowStarting(text, "Paris"), "Paris   30 30 30 30 30 30  - 10  ~ 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30");
  grid.colours = 8;
  const std::vector<StyledLine> coloured = planGrid(grid);
  text = render(coloured, false);
  EXPECT_THAT(text, HasSubstr("The hour now is reversed; now on the path to Paris:\n"));
  EXPECT_THAT(text, HasSubstr("\nUTC     00 01 02 03 04 05 06 "));
  const auto lineStarting = [&](const std::string& start) {
    return *std::find_if(coloured.begin(), coloured.end(),
                         [&](const StyledLine& line) { return line.plainText().rfind(start, 0) == 0; });
  };
  for (const char* header : {"UTC", "Local"}) {
    std::string reversed;
    const StyledLine line = lineStarting(header);
    for (const Part& part : line.parts()) {
      if (part.look.reverse) reversed += part.text;
    }
    EXPECT_EQ(reversed, "05") << header;
  }
  std::string bold;
  const StyledLine paris = lineStarting("Paris");
  for (const Part& part : paris.parts()) {
    if (part.look.bold) bold += part.text;
  }
  EXPECT_EQ(bold, "30");
  // No now line (the first row the station itself): the mark is still said.
  grid.colours = 0;
  grid.nowLine.clear();
  EXPECT_THAT(render(planGrid(grid), false), HasSubstr("\nThe hour now is marked \">\".\n\nUTC "));
  grid.currentHour.reset();
  EXPECT_THAT(render(planGrid(grid), false), ::testing::Not(HasSubstr("hour now")));

  grid.localHalfHours = true;
  grid.localOffsets = "UTC+10:30, then UTC+9:30";
  text = render(planGrid(grid), false);
  EXPECT_THAT(text, HasSubstr("\nLocal hours are UTC+10:30, then UTC+9:30 (the hour as each UTC hour begins).\n"));
}

// However many rows, the key names the first planKeyRows and counts the
// rest.
TEST(PlanGrid, TheKeyNamesItsFirstRowsAndCountsTheRest) {
  const struct {
    std::size_t rows;
    const char* last;  // the key's last line
  } cases[] = {
      {planKeyRows, "Paris   to Paris (JN19aa): 56\xc2\xb0 5481 km, long path 236\xc2\xb0"},
      {planKeyRows + 1, "And 1 more destination: --format json gives the headings of all."},
      {planKeyRows + 2, "And 2 more destinations: --format json gives the headings of all."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    PlanGrid grid = aGrid();
    grid.rows.assign(c.rows, grid.rows[0]);
    const std::vector<StyledLine> lines = planGrid(grid);
    const std::vector<StyledLine> head = planGridHead(grid);
    ASSERT_GT(lines.size(), head.size() + c.rows);
    const std::size_t keyStart = head.size() + c.rows;  // the blank line
    EXPECT_EQ(lines[keyStart + 1].plainText(),
              "Headings from the station: the short path's, its length, the long path's.");
    const std::size_t named = lines.size() - keyStart - 2 - (c.rows > planKeyRows ? 1 : 0);
    EXPECT_EQ(named, planKeyRows);
    EXPECT_EQ(lines.back().plainText(), c.last);
  }
}

}  // namespace
}  // namespace quorvex::tables
