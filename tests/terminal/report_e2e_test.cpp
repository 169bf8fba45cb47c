// A whole case at a real terminal: the report's last rows as the operator
// sees them when the next-case prompt waits, and the colour of the marks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

TEST(TerminalReport, TheLastRowsOfAWholeCaseAndItsLightGreenMarks) {
  TmuxPane pane(TmuxPane::Start::script);
  const std::vector<std::pair<std::string, std::string>> dialogue = {
      {"ENTER YOUR CALLSIGN ?", "W1AW"},
      {"CHOICE?  Select by path number?", "17"},
      {"Transmitter Lat, Lon (`-' for East and South)?", "40,75"},
      {"Receiver Lat, Lon (`-' for East and South)?", "49,-2"},
      {"DATE (Day, Month),Example 15,3 ?", "15,3"},
      {"STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", "S"},
      {"SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?", "100"},
      {"Want HARDCOPY printout?  Y/N ?", "N"},
      {"Want FLAG on MUF above given frequency?  Y/N ?", "Y"},
      {"SPECIFY frequency, in MHz ?", "14"},
  };
  for (const auto& [prompt, typed] : dialogue) {
    answer(pane, prompt, typed);
    if (::testing::Test::HasFatalFailure()) return;
  }
  const std::string nextCasePrompt =
      "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";
  ASSERT_TRUE(pane.waitForRow(23, nextCasePrompt)) << pane.screenText();

  const std::vector<std::string> rows = pane.rows();
  const std::vector<std::string> last(rows.begin() + 15, rows.begin() + 25);
  const std::vector<std::string> expected = {
      "    15.1       22  |              *",
      "    14.3       23  |             *",
      "                   |====|====|====|====|====|====|====|====|====|====|====|=",
      "                   0    5    10   15   20   25   30   35   40   45   50   55",
      "BEARING:  53  degrees east of true north.",
      "DISTANCE:  3675  miles.",
      "",
      nextCasePrompt,
      "",
      "",
  };
  EXPECT_EQ(last, expected) << pane.screenText();
  EXPECT_EQ(rows[0], "    11.8       7   |           .");  // hours 0 to 6 have scrolled away
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "0,23");

  // Marks in light green, the rest of a row in light grey.
  const std::vector<std::vector<PaneCell>> cells = pane.cells();
  const PaneCell& dot = cells[0][31];    // hour 7's "." at column 32
  const PaneCell& star = cells[16][33];  // hour 23's "*" at column 34
  EXPECT_EQ(dot.text, ".");
  EXPECT_EQ(star.text, "*");
  EXPECT_EQ(dot.foreground, 10);
  EXPECT_EQ(star.foreground, 10);
  const PaneCell& bar = cells[16][19];
  EXPECT_EQ(bar.text, "|");
  EXPECT_TRUE(bar.foreground == 7 || bar.foreground == -1) << bar.foreground;

  pane.type("D");
  ASSERT_TRUE(pane.waitForFile("status"));
}

}  // namespace
}  // namespace quorvex::testing
