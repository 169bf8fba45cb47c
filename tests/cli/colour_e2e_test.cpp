// The command line's text at a terminal: the band table and the report in
// colour, and plain characters alone with NO_COLOR set or --plain, read
// from a tmux pane as a person would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

const std::vector<std::string> bandTable = {"predict", "FN42", "JO01", "--date", "2027-03-15",
                                            "--ssn",   "100",  "--format", "bands", "--tz", "UTC"};
const std::vector<std::string> report = {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100",
                                         "--flag", "14"};

// The cells of every row that shows something in colour.
int colouredCells(const TmuxPane& pane) {
  int coloured = 0;
  for (const std::vector<PaneCell>& row : pane.cells()) {
    for (const PaneCell& cell : row) {
      if (cell.background >= 0 || (cell.foreground >= 0 && cell.foreground != 7)) ++coloured;
    }
  }
  return coloured;
}

// The pane once the program has ended, with its exit status.
struct Shown {
  std::vector<std::string> rows;
  int coloured = 0;
  std::string status;
};

Shown run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 40, environment, arguments);
  Shown shown;
  shown.status = pane.waitForFile("status").value_or("no status");
  shown.rows = pane.rows();
  shown.coloured = colouredCells(pane);
  return shown;
}

TEST(TerminalColours, TheBandTableIsColouredAndReadsTheSameWithout) {
  const Shown coloured = run(bandTable, {});
  ASSERT_EQ(coloured.status, "0\n");
  EXPECT_GT(coloured.coloured, 24 * 4);  // every hour opens 80 m at least
  const Shown noColour = run(bandTable, {"NO_COLOR=1"});
  EXPECT_EQ(noColour.coloured, 0);
  EXPECT_EQ(noColour.rows, coloured.rows);
  std::vector<std::string> withPlain = bandTable;
  withPlain.push_back("--plain");
  const Shown plain = run(withPlain, {});
  EXPECT_EQ(plain.coloured, 0);
  EXPECT_EQ(plain.rows, coloured.rows);
  // An empty NO_COLOR counts as not set.
  EXPECT_GT(run(bandTable, {"NO_COLOR="}).coloured, 0);
}

TEST(TerminalColours, TheReportHonoursNoColourToo) {
  const Shown coloured = run(report, {});
  ASSERT_EQ(coloured.status, "0\n");
  EXPECT_GT(coloured.coloured, 0);  // the marks, the heading
  const Shown plain = run(report, {"NO_COLOR=yes"});
  EXPECT_EQ(plain.coloured, 0);
  EXPECT_EQ(plain.rows, coloured.rows);
}

}  // namespace
}  // namespace quorvex::testing
