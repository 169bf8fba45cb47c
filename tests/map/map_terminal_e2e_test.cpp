// The terminal map of the real program in a tmux pane: what a person sees,
// the keys that step the hour, resizes, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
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

// ---- key sequences, as terminals of each type send them ------------------

const std::string esc = "\x1b";

struct KeyStep {
  const char* what;
  std::string bytes;
  const char* hour;  // the header's hour after it
  bool bell;
};

class TerminalMapKeys : public ::testing::TestWithParam<const char*> {};

// Each sequence is one key: it steps the hour (or rings, changing nothing),
// the map stays, and no part of it is left for the shell once the map ends.
TEST_P(TerminalMapKeys, StepTheHourAndLeaveNothingForTheShell) {
  TmuxPane pane(TmuxPane::Start::shell, std::string(GetParam()), 80, 24, {}, theMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  const KeyStep steps[] = {
      {"Right as CSI C", esc + "[C", "01 UTC", false},
      {"Ctrl+Right", esc + "[1;5C", "02 UTC", false},
      {"Right as SS3 C", esc + "OC", "03 UTC", false},
      {"End as CSI 4 ~", esc + "[4~", "23 UTC", false},
      {"Home as CSI 1 ~", esc + "[1~", "00 UTC", false},
      {"End as CSI F", esc + "[F", "23 UTC", false},
      {"Home as CSI 7 ~", esc + "[7~", "00 UTC", false},
      {"Left as CSI D", esc + "[D", "23 UTC", false},
      {"an unknown sequence", esc + "[200~", "23 UTC", true},
      {"Alt+q", esc + "q", "23 UTC", true},
  };
  for (const KeyStep& step : steps) {
    SCOPED_TRACE(step.what);
    pane.send(step.bytes);
    // A key after it shows that the sequence has been read whole.
    pane.type("+");
    pane.type("-");
    ASSERT_TRUE(headerSays(pane, step.hour)) << pane.screenText();
    ASSERT_EQ(pane.format("#{alternate_on}"), "1") << "the map has gone";
    if (step.bell) {
      EXPECT_TRUE(pane.waitUntil([&] { return pane.format("#{window_bell_flag}") == "1"; }));
    } else {
      EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
    }
  }
  pane.type("q");
  expectEndedAndRestored(pane, "0");
  // Whatever the map left unread would come before this command.
  std::filesystem::remove(pane.folder() + "/status");
  pane.type("echo clean$((6 * 7))");
  pane.press({"Enter"});
  EXPECT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();
  EXPECT_TRUE(pane.waitForText("\nclean42\n")) << pane.screenText();
  EXPECT_EQ(pane.screenText().find('~'), std::string::npos) << pane.screenText();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalMapKeys,
                         ::testing::Values("xterm-256color", "xterm", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

TEST(TerminalMap, CtrlZGivesTheTerminalBackAndFgRedraws) {
  TmuxPane pane(TmuxPane::Start::shell, "xterm-256color", 80, 24, {}, theMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  pane.press({"Right"});
  ASSERT_TRUE(headerSays(pane, "01 UTC")) << pane.screenText();

  pane.press({"C-z"});
  EXPECT_EQ(pane.waitForFile("status"), "148\n") << pane.screenText();  // stopped by SIGTSTP
  std::filesystem::remove(pane.folder() + "/status");
  EXPECT_TRUE(pane.waitForText("Stopped")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs while stopped";
  pane.type("fg");
  pane.press({"Enter"});
  EXPECT_TRUE(headerSays(pane, "01 UTC")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");
  pane.press({"Right"});
  EXPECT_TRUE(headerSays(pane, "02 UTC")) << pane.screenText();
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

// ---- where the dialogue would go line by line -----------------------------

TEST(TerminalMap, RefusedWhereTheDialogueWouldGoLineByLine) {
  const struct {
    const char* what;
    std::optional<std::string> terminalType;
    std::vector<std::string> environment;
    const char* reason;
  } ways[] = {
      {"TERM not set", std::nullopt, {}, "TERM is not set"},
      {"a type that cannot move the cursor", "dumb", {}, "\"dumb\" cannot move the cursor"},
      {"a type without a terminfo entry", "xterm-nosuch", {}, "\"xterm-nosuch\""},
      {"QUORVEX_PLAIN", "xterm-256color", {"QUORVEX_PLAIN=1"}, "QUORVEX_PLAIN"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    TmuxPane pane(TmuxPane::Start::script, way.terminalType, 80, 24, way.environment, theMap);
    EXPECT_EQ(pane.waitForFile("status"), "2\n") << pane.screenText();
    const std::string error = pane.readFile("stderr");
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_NE(error.find(way.reason), std::string::npos) << error;
    EXPECT_NE(error.find("--format png"), std::string::npos) << error;
    EXPECT_NE(error.find("--format csv"), std::string::npos) << error;
    EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
    EXPECT_EQ(pane.screenText().find("QUORVEX"), std::string::npos) << "a map was drawn";
  }
}

}  // namespace
}  // namespace quorvex::testing
