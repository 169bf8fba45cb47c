// The program at a real terminal: run in a tmux pane, typed at and read
// back. Only the callsign prompt, the heading and the next-case prompt are
// relied on, so later dialogue can grow behind them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

const std::string callsignPrompt = "ENTER YOUR CALLSIGN ?";  // and a blank, trimmed by the capture
const std::string nextCasePrompt =
    "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";
const std::string ruleLine(79, '=');
const std::string titleLine = std::string(36, ' ') + "QUORVEX";

// The program has ended with `status` and left the terminal as it found it.
void expectEndedAndRestored(const TmuxPane& pane, const std::string& status) {
  const std::optional<std::string> ended = pane.waitForFile("status");
  ASSERT_TRUE(ended) << "the program did not end; the screen:\n" << pane.screenText();
  EXPECT_EQ(*ended, status + "\n");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.readFile("stderr"), "");
}

bool headingShown(const TmuxPane& pane) {
  const std::vector<std::string> rows = pane.rows();
  return rows.size() >= 3 && rows[0] == ruleLine && rows[1] == titleLine && rows[2] == ruleLine;
}

// Answers the callsign prompt; the heading follows.
void enterCallsign(TmuxPane& pane) {
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1AW");
  pane.press({"Enter"});
  ASSERT_TRUE(pane.waitUntil([&] { return headingShown(pane); })) << pane.screenText();
}

// The dialogue between the callsign and the next-case prompt, which today
// is none: the one place to answer it when the case entry comes in between.
// Returns the prompt's row.
int goOnToNextCasePrompt(TmuxPane& pane) {
  int row = 0;
  const bool shown = pane.waitUntil([&] {
    const std::vector<std::string> rows = pane.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r] == nextCasePrompt) row = static_cast<int>(r) + 1;
    }
    return row != 0;
  });
  EXPECT_TRUE(shown) << pane.screenText();
  return row;
}

TEST(TerminalScreen, CallsignPromptWaitsWithTheCursorAfterIt) {
  TmuxPane pane(TmuxPane::Start::script);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "22,0");
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");
  const std::vector<std::string> rows = pane.rows();
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r], "") << "row " << r + 1;
}

// ---- the heading band's colours on terminals of each kind ---------------

struct BandCase {
  const char* terminalType;
  bool colours;  // else reverse video stands for the light background
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.terminalType; }

class HeadingBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(HeadingBand, IsBlackOnLightGrey79ColumnsWide) {
  const BandCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::script, c.terminalType);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  // Ordinary text is light grey on black, whatever the terminal's own colours.
  const PaneCell prompt = pane.cells()[0][0];
  EXPECT_EQ(prompt.text, "E");
  if (c.colours) {
    EXPECT_EQ(prompt.foreground, 7);
    EXPECT_EQ(prompt.background, 0);
  }
  EXPECT_FALSE(prompt.reverse);

  enterCallsign(pane);
  const std::vector<std::vector<PaneCell>> cells = pane.cells();
  ASSERT_GE(cells.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(cells[r].size(), 80u) << "row " << r + 1;
    for (int col = 0; col < 80; ++col) {
      const PaneCell& cell = cells[r][col];
      const bool band = col < 79;
      SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(col + 1));
      if (c.colours) {
        EXPECT_EQ(cell.foreground, band ? 0 : 7);
        EXPECT_EQ(cell.background, band ? 7 : 0);
        EXPECT_FALSE(cell.reverse);
      } else {
        EXPECT_EQ(cell.reverse, band);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, HeadingBand,
                         ::testing::Values(BandCase{"tmux-256color", true},  // 256 colours
                                           BandCase{"screen", true},         // 8 colours
                                           BandCase{"vt100", false}),        // none
                         [](const auto& info) {
                           std::string name = info.param.terminalType;
                           for (char& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

// ---- editing the callsign line --------------------------------------------

struct EditCase {
  const char* name;
  std::vector<std::string> input;  // "<Key>" a key by tmux's name, else typed text
  std::vector<std::string> rows;   // from row 1 on
  bool bell;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, EchoesTheEditedLine) {
  const EditCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::script);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  for (const std::string& item : c.input) {
    if (item.size() > 2 && item.front() == '<' && item.back() == '>') {
      pane.press({item.substr(1, item.size() - 2)});
    } else {
      pane.type(item);
    }
  }
  const bool shown = pane.waitUntil([&] {
    const std::vector<std::string> rows = pane.rows();
    return std::equal(c.rows.begin(), c.rows.end(), rows.begin());
  });
  EXPECT_TRUE(shown) << pane.screenText();
  EXPECT_EQ(pane.format("#{window_bell_flag}"), c.bell ? "1" : "0");
  // Enter ends the line wherever the cursor is.
  pane.press({"Left", "Enter"});
  EXPECT_TRUE(pane.waitForRow(1, ruleLine)) << pane.screenText();
}

const std::string prompt = callsignPrompt + " ";

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    ::testing::Values(
        EditCase{"InsertInside", {"W1AW", "<Left>", "<Left>", "X"}, {prompt + "W1XAW"}, false},
        EditCase{"HomeAndEnd", {"1AW", "<Home>", "W", "<End>", "/P"}, {prompt + "W1AW/P"}, false},
        EditCase{"BackspaceAndDelete", {"W1AWW", "<BSpace>", "<Home>", "<DC>", "W"}, {prompt + "W1AW"}, false},
        EditCase{"EscapeErasesTheLine", {"XXXX", "<Escape>", "W1AW"}, {prompt + "W1AW"}, false},
        EditCase{"PcCharacters", {"DL1ÄÉ"}, {prompt + "DL1ÄÉ"}, false},
        EditCase{"CharacterOutsideThePcSetRings", {"W1", "€", "AW"}, {prompt + "W1AW"}, true},
        EditCase{"WrapsPastColumn80", {std::string(70, 'A'), "<Home>", "<DC>"},
                 {prompt + std::string(58, 'A'), std::string(11, 'A'), ""}, false},
        EditCase{"RefusesThe256thCharacter", {std::string(260, 'A')},
                 {prompt + std::string(58, 'A'), std::string(80, 'A'), std::string(80, 'A'),
                  std::string(37, 'A'), ""},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- single keys ------------------------------------------------------------

TEST(NextCasePrompt, TakesKeysTypedAheadOneByOneWithoutEnter) {
  TmuxPane pane(TmuxPane::Start::script);
  enterCallsign(pane);
  const int prompt = goOnToNextCasePrompt(pane);
  ASSERT_GT(prompt, 0);
  ASSERT_LE(prompt, 24 - 11) << "no room below the prompt for the answers";
  // A letter and a function key typed together: each is one answer.
  pane.press({"x", "F1"});
  EXPECT_TRUE(pane.waitForRow(prompt + 10, nextCasePrompt)) << pane.screenText();
  const std::vector<std::string> rows = pane.rows();
  EXPECT_EQ(rows[prompt + 1], "Try again.");
  EXPECT_EQ(rows[prompt + 6], "Try again.");
  EXPECT_EQ(rows[prompt + 10], "");  // the keys are not echoed
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "0," + std::to_string(prompt + 10));
  // N goes on to the next case under a fresh heading.
  pane.press({"n"});
  EXPECT_TRUE(pane.waitUntil([&] {
    return headingShown(pane) && pane.screenText().find("Try again.") == std::string::npos;
  })) << pane.screenText();
}

TEST(NextCasePrompt, QuittingGivesTheTerminalBack) {
  TmuxPane pane(TmuxPane::Start::script);
  enterCallsign(pane);
  goOnToNextCasePrompt(pane);
  pane.press({"D"});
  expectEndedAndRestored(pane, "0");
}

// ---- terminal size ----------------------------------------------------------

TEST(TerminalSize, TooSmallShowsANoticeAndKeepsTheTypedKeys) {
  TmuxPane pane(TmuxPane::Start::script);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1");
  ASSERT_TRUE(pane.waitForRow(1, prompt + "W1")) << pane.screenText();

  pane.resize(60, 20);
  EXPECT_TRUE(pane.waitForText("at least 80 columns and 25 rows.")) << pane.screenText();
  EXPECT_TRUE(pane.waitForText("This one has 60 columns and 20 rows.")) << pane.screenText();
  pane.type("AW");
  pane.resize(80, 25);
  EXPECT_TRUE(pane.waitForRow(1, prompt + "W1AW")) << pane.screenText();
  EXPECT_EQ(pane.screenText().find("columns"), std::string::npos) << pane.screenText();
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "26,0");

  // A larger terminal shows the screen at its top left.
  pane.resize(100, 30);
  pane.press({"Enter"});
  EXPECT_TRUE(pane.waitUntil([&] { return headingShown(pane); })) << pane.screenText();
  EXPECT_EQ(pane.rows().size(), 30u);
}

// ---- signals ----------------------------------------------------------------

struct SignalCase {
  const char* name;
  int signal;         // sent by kill, or 0 when typed
  const char* key;    // typed at the terminal
  const char* status;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class Signals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Signals, RestoreTheTerminalAndEndTheProgram) {
  const SignalCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::script);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1");
  ASSERT_TRUE(pane.waitForRow(1, prompt + "W1")) << pane.screenText();
  if (c.signal) {
    const std::optional<std::string> pid = pane.waitForFile("pid");
    ASSERT_TRUE(pid);
    ASSERT_EQ(kill(std::stoi(*pid), c.signal), 0);
  } else {
    pane.press({c.key});
  }
  expectEndedAndRestored(pane, c.status);
}

INSTANTIATE_TEST_SUITE_P(Table, Signals,
                         ::testing::Values(SignalCase{"CtrlC", 0, "C-c", "130"},
                                           SignalCase{"Term", SIGTERM, nullptr, "143"},
                                           SignalCase{"Hangup", SIGHUP, nullptr, "129"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Suspend, CtrlZGivesTheTerminalBackAndFgRedraws) {
  TmuxPane pane(TmuxPane::Start::shell);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1");
  ASSERT_TRUE(pane.waitForRow(1, prompt + "W1")) << pane.screenText();

  pane.press({"C-z"});
  EXPECT_EQ(pane.waitForFile("status"), "148\n") << pane.screenText();  // stopped by SIGTSTP
  std::filesystem::remove(pane.folder() + "/status");
  EXPECT_TRUE(pane.waitForText("Stopped")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  pane.type("fg");
  pane.press({"Enter"});
  EXPECT_TRUE(pane.waitForRow(1, prompt + "W1")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");

  pane.type("AW");
  pane.press({"Enter"});
  ASSERT_TRUE(pane.waitUntil([&] { return headingShown(pane); })) << pane.screenText();
  goOnToNextCasePrompt(pane);
  pane.press({"B"});
  expectEndedAndRestored(pane, "0");
}

}  // namespace
}  // namespace quorvex::testing
