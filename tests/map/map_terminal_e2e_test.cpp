// The terminal map of the real program in a tmux pane: what a person sees,
// the keys that step the hour, resizes, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

// The map every pane shows.
const std::vector<std::string> theMap = {"map", "41N,71W", "--date", "15,3", "--ssn", "100"};
const std::string header = "QUORVEX  MUF from 41N,71W  15 MAR  SSN 100  ";

bool headerSays(const TmuxPane& pane, const std::string& hour) {
  return pane.waitUntil([&] {
    const auto rows = pane.rows();
    return !rows.empty() && rows[0].rfind(header + hour, 0) == 0;
  });
}

void expectEndedAndRestored(const TmuxPane& pane, const std::string& status) {
  const auto ended = pane.waitForFile("status");
  ASSERT_TRUE(ended) << "the map did not end; the screen:\n" << pane.screenText();
  EXPECT_EQ(*ended, status + "\n");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1") << "the cursor stays hidden";
}

TEST(TerminalMap, HeaderHourKeysResizeAndQuit) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, {}, theMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  auto rows = pane.rows();
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_NE(rows[0].find("Left/Right: hour  q: quit"), std::string::npos);
  // 41 N, 71 W on a map of 21 rows by 80 columns below the header.
  const auto cells = pane.cells();
  EXPECT_EQ(cells[6][24].text, "@") << pane.screenText();
  EXPECT_NE(rows[23].find("station"), std::string::npos);
  EXPECT_NE(rows[22].find("3.5 MHz"), std::string::npos);
  // The map is in colour, the sea blank and the land shaded.
  EXPECT_GE(cells[10][0].background, 16) << "a colour of the 256-colour palette";
  EXPECT_EQ(cells[3][44].text, "\u2592") << "Scandinavia is land";
  EXPECT_EQ(cells[12][10].text, " ") << "the Pacific is sea";

  const struct {
    const char* key;
    const char* hour;
  } steps[] = {{"Right", "01 UTC"}, {"+", "02 UTC"}, {"-", "01 UTC"}, {"End", "23 UTC"},
               {"Right", "00 UTC"}, {"Left", "23 UTC"}, {"Home", "00 UTC"}};
  for (const auto& step : steps) {
    pane.press({step.key});
    EXPECT_TRUE(headerSays(pane, step.hour)) << step.key << "\n" << pane.screenText();
  }

  pane.resize(60, 20);
  EXPECT_TRUE(pane.waitForText("Make the window at least 80x24 (now 60x20)")) << pane.screenText();
  pane.resize(120, 40);
  ASSERT_TRUE(pane.waitUntil([&] {
    const auto r = pane.rows();
    return r.size() == 40 && r[39].find("station") != std::string::npos &&
           r[0].rfind(header + "00 UTC", 0) == 0;
  })) << pane.screenText();
  // The finer map puts the station at its place on 37 rows by 120 columns.
  EXPECT_EQ(pane.cells()[11][36].text, "@") << pane.screenText();

  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

TEST(TerminalMap, EscAndCtrlCGiveTheTerminalBack) {
  {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, {}, theMap);
    ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
    pane.press({"Escape"});
    expectEndedAndRestored(pane, "0");
  }
  {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, {}, theMap);
    ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
    pane.press({"C-c"});
    expectEndedAndRestored(pane, std::to_string(128 + SIGINT));
  }
}

TEST(TerminalMap, EightColoursStillShowTheBands) {
  TmuxPane pane(TmuxPane::Start::script, "xterm", 80, 24, {}, theMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  const auto cells = pane.cells();
  int coloured = 0;
  for (int r = 1; r < 22; ++r) {
    for (int c = 0; c < 80; ++c) {
      const int background = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].background;
      EXPECT_LT(background, 8);
      coloured += background > 0;
    }
  }
  EXPECT_GT(coloured, 80 * 21 / 2);
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

}  // namespace
}  // namespace quorvex::testing
