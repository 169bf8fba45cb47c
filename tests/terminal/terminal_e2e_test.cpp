// The program at a real terminal: run in a tmux pane, typed at and read
// back. Beyond the callsign prompt, the heading and the next-case prompt,
// the dialogue is only answered (see caseEntry), not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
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

// The heading band's rows that are still on the screen (a long menu
// scrolls the first one away): at least its title.
std::vector<int> bandRows(const std::vector<std::string>& rows) {
  std::vector<int> band;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == ruleLine || rows[r] == titleLine) band.push_back(static_cast<int>(r) + 1);
  }
  const bool titled = std::find(rows.begin(), rows.end(), titleLine) != rows.end();
  return titled ? band : std::vector<int>{};
}

bool headingShown(const TmuxPane& pane) { return !bandRows(pane.rows()).empty(); }

// Answers the callsign prompt; the heading follows.
void enterCallsign(TmuxPane& pane) {
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1AW");
  pane.press({"Enter"});
  ASSERT_TRUE(pane.waitUntil([&] { return headingShown(pane); })) << pane.screenText();
}

// The case entry between the callsign and the next-case prompt, answered
// by the prompt that waits on the cursor's row: Paris from 42 N 71 W on
// 15 March, sunspot number 100, no printed copy, no flags. Prompts that
// never come cost nothing, so this is the one place to adjust when the
// dialogue changes.
const std::vector<std::pair<std::string, std::string>> caseEntry = {
    {"CHOICE?  Select by path number?", "9"},
    {"ENTER LAT AND LONG OF YOUR STATION ?", "42,71"},
    {"DATE (Day, Month),Example 15,3 ?", "15,3"},
    {"STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", "S"},
    {"SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?", "100"},
    {"Want HARDCOPY printout?  Y/N ?", "N"},
    {"Want FLAG on MUF above given frequency?  Y/N ?", "N"},
};

// Goes through the case entry and the report to the next-case prompt and
// returns the prompt's row (0 when it did not come).
int goOnToNextCasePrompt(TmuxPane& pane) {
  for (std::size_t answered = 0; answered <= caseEntry.size(); ++answered) {
    int promptRow = 0;
    const std::pair<std::string, std::string>* question = nullptr;
    const bool waiting = pane.waitUntil([&] {
      const std::vector<std::string> rows = pane.rows();
      const std::size_t cursor = static_cast<std::size_t>(std::stoi(pane.format("#{cursor_y}")));
      if (cursor >= rows.size()) return false;
      if (cursor > 0 && rows[cursor - 1] == nextCasePrompt && rows[cursor].empty()) {
        promptRow = static_cast<int>(cursor);
        return true;
      }
      for (const auto& entry : caseEntry) {
        const std::string& row = rows[cursor];
        const std::string asked = entry.first.substr(0, entry.first.find_last_not_of(' ') + 1);
        if (row.size() >= asked.size() && row.compare(row.size() - asked.size(), asked.size(), asked) == 0) {
          question = &entry;
          return true;
        }
      }
      return false;
    });
    if (!waiting) {
      ADD_FAILURE() << "no next-case prompt and no known question:\n" << pane.screenText();
      return 0;
    }
    if (promptRow) return promptRow;
    const std::string before = pane.screenText();
    pane.type(question->second);
    pane.press({"Enter"});
    if (!pane.waitUntil([&] { return pane.screenText() != before; })) {
      ADD_FAILURE() << "the answer " << question->second << " did not show:\n" << pane.screenText();
      return 0;
    }
  }
  ADD_FAILURE() << "the case entry did not end:\n" << pane.screenText();
  return 0;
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
  const std::vector<int> band = bandRows(pane.rows());
  const std::vector<std::vector<PaneCell>> cells = pane.cells();
  ASSERT_FALSE(band.empty()) << pane.screenText();
  for (int row : band) {
    const std::vector<PaneCell>& line = cells[static_cast<std::size_t>(row - 1)];
    ASSERT_EQ(line.size(), 80u) << "row " << row;
    for (int col = 0; col < 80; ++col) {
      const PaneCell& cell = line[static_cast<std::size_t>(col)];
      const bool inBand = col < 79;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col + 1));
      if (c.colours) {
        EXPECT_EQ(cell.foreground, inBand ? 0 : 7);
        EXPECT_EQ(cell.background, inBand ? 7 : 0);
        EXPECT_FALSE(cell.reverse);
      } else {
        EXPECT_EQ(cell.reverse, inBand);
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
  // "<Key>" a key by tmux's name, "<erased>" a wait until the line shows
  // empty (an Esc stands alone only when nothing follows it at once), else
  // typed text.
  std::vector<std::string> input;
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
    if (item == "<erased>") {
      ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[0] == callsignPrompt; })) << pane.screenText();
    } else if (item.size() > 2 && item.front() == '<' && item.back() == '>') {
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
  // Enter ends the line wherever the cursor is, and the dialogue goes on
  // on a cleared screen.
  pane.press({"Left", "Enter"});
  EXPECT_TRUE(pane.waitUntil([&] { return pane.rows()[0].rfind(callsignPrompt, 0) != 0; }))
      << pane.screenText();
}

const std::string prompt = callsignPrompt + " ";

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    ::testing::Values(
        EditCase{"InsertInside", {"W1AW", "<Left>", "<Left>", "X"}, {prompt + "W1XAW"}, false},
        EditCase{"HomeAndEnd", {"1AW", "<Home>", "W", "<End>", "/P"}, {prompt + "W1AW/P"}, false},
        EditCase{"BackspaceAndDelete", {"W1AWW", "<BSpace>", "<Home>", "<DC>", "W"}, {prompt + "W1AW"}, false},
        EditCase{"EscapeErasesTheLine", {"XXXX", "<Escape>", "<erased>", "W1AW"}, {prompt + "W1AW"}, false},
        EditCase{"PcCharacters", {"DL1ÄÉ"}, {prompt + "DL1ÄÉ"}, false},
        EditCase{"PcGraphicsBelowTheSpace", {"DL1§¶"}, {prompt + "DL1§¶"}, false},
        EditCase{"CharacterOutsideThePcSetIsAQuestionMark", {"W1", "€", "AW"}, {prompt + "W1?AW"}, false},
        EditCase{"ControlCharactersRingAndStayOut", {"W1", "<C-a>", "<C-g>", "<C-x>", "AW"},
                 {prompt + "W1AW"}, true},
        EditCase{"WrapsPastColumn80", {std::string(70, 'A'), "<Home>", "<DC>"},
                 {prompt + std::string(58, 'A'), std::string(11, 'A'), ""}, false},
        EditCase{"RefusesThe256thCharacter", {std::string(260, 'A')},
                 {prompt + std::string(58, 'A'), std::string(80, 'A'), std::string(80, 'A'),
                  std::string(37, 'A'), ""},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- key sequences ----------------------------------------------------------

// Sequences as terminals of each type send them, typed into the callsign
// line: each is one key, never text.
struct SequenceCase {
  const char* name;
  const char* terminalType;
  std::string before;    // typed first
  std::string sequence;  // the bytes of the key
  std::string after;     // typed next
  std::string line;      // the callsign line that results
  bool bell;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class KeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, AreOneKeyEach) {
  const SequenceCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::script, c.terminalType);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type(c.before);
  ASSERT_TRUE(pane.waitForRow(1, prompt + c.before)) << pane.screenText();
  pane.send(c.sequence);
  pane.type(c.after);
  EXPECT_TRUE(pane.waitForRow(1, prompt + c.line)) << pane.screenText();
  EXPECT_EQ(pane.format("#{window_bell_flag}"), c.bell ? "1" : "0");
}

const std::string esc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequences,
    ::testing::Values(
        // PuTTY, rxvt and the linux console at an xterm-256color setting.
        SequenceCase{"HomeAsCsi1Tilde", "xterm-256color", "W1AW", esc + "[1~", "X", "XW1AW", false},
        SequenceCase{"HomeAsCsi7Tilde", "xterm-256color", "W1AW", esc + "[7~", "X", "XW1AW", false},
        SequenceCase{"HomeAsCsiH", "xterm-256color", "W1AW", esc + "[H", "X", "XW1AW", false},
        SequenceCase{"EndAsCsi8Tilde", "xterm-256color", "W1AW", esc + "[H" + esc + "[8~", "X", "W1AWX",
                     false},
        SequenceCase{"DeleteOnAVt100", "vt100", "W1AWX", esc + "[D" + esc + "[3~", "", "W1AW", false},
        SequenceCase{"KeypadDigitsInTmux", "tmux-256color", "W", esc + "Oq", "AW", "W1AW", false},
        SequenceCase{"F1OfTheLinuxConsole", "linux", "W1", esc + "[[A", "AW", "W1AW", false},
        SequenceCase{"AltLetterRings", "xterm-256color", "W1AW", esc + "n", "", "W1AW", true},
        SequenceCase{"UnknownSequenceRings", "xterm-256color", "W1AW", esc + "[200~", "", "W1AW", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeySequences, KeypadEnterEndsTheLineInScreen) {
  TmuxPane pane(TmuxPane::Start::script, "screen");
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1AW");
  pane.send(esc + "OM");
  EXPECT_TRUE(pane.waitUntil([&] { return headingShown(pane); })) << pane.screenText();
}

// A slow link delivers the Esc and the rest of Home apart.
struct SplitCase {
  const char* name;
  std::vector<std::string> environment;
  std::chrono::milliseconds gap;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitSequences : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSequences, StayOneKey) {
  const SplitCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::script, "xterm-256color", 80, 25, c.environment);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1AW");
  ASSERT_TRUE(pane.waitForRow(1, prompt + "W1AW")) << pane.screenText();
  pane.sendApart(esc, c.gap, "[H");
  pane.type("X");
  EXPECT_TRUE(pane.waitForRow(1, prompt + "XW1AW")) << pane.screenText();
  EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SplitSequences,
    ::testing::Values(SplitCase{"By150ms", {}, 150ms},
                      // Longer than the usual delay, within the one asked for.
                      SplitCase{"By700msUnderEscdelay1500", {"ESCDELAY=1500"}, 700ms}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- single keys ------------------------------------------------------------

TEST(NextCasePrompt, TakesKeysTypedAheadOneByOneWithoutEnter) {
  TmuxPane pane(TmuxPane::Start::script);
  enterCallsign(pane);
  const int first = goOnToNextCasePrompt(pane);
  ASSERT_GT(first, 0);
  // A letter and a function key typed together: each is one answer,
  // "Try again." and the prompt again, scrolling if need be.
  pane.press({"x", "F1"});
  int last = 0;
  EXPECT_TRUE(pane.waitUntil([&] {
    const std::vector<std::string> rows = pane.rows();
    last = static_cast<int>(std::find(rows.rbegin(), rows.rend(), nextCasePrompt) - rows.rbegin());
    last = static_cast<int>(rows.size()) - last;  // its row, counted from 1
    return last > 10 && rows[last - 4] == "Try again." && rows[last - 9] == "Try again." &&
           rows[last - 11] == nextCasePrompt && rows[last].empty();
  })) << pane.screenText();
  // The keys are not echoed, and the cursor waits below the prompt.
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "0," + std::to_string(last));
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

TEST(NextCasePrompt, TakesASequenceAsOneKeyAndAltAsNone) {
  TmuxPane pane(TmuxPane::Start::script, "xterm-256color");
  enterCallsign(pane);
  const int first = goOnToNextCasePrompt(pane);
  ASSERT_GT(first, 0);
  // Alt+N is not N: the bell, and the prompt still waits.
  pane.send(esc + "n");
  ASSERT_TRUE(pane.waitUntil([&] { return pane.format("#{window_bell_flag}") == "1"; }));
  // Home in PuTTY's form is one key: one "Try again.".
  pane.send(esc + "[1~");
  EXPECT_TRUE(pane.waitUntil([&] {
    const std::vector<std::string> rows = pane.rows();
    return std::count(rows.begin(), rows.end(), "Try again.") == 1 &&
           std::count(rows.begin(), rows.end(), nextCasePrompt) == 2;
  })) << pane.screenText();
  // And no more come of it: the session, which the terminal keeps once
  // the program has quit, holds that one answer.
  pane.press({"D"});
  ASSERT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();
  const std::vector<std::string> session = pane.history();
  std::string all;
  for (const std::string& row : session) all += row + "\n";
  EXPECT_EQ(std::count(session.begin(), session.end(), "Try again."), 1) << all;
  EXPECT_EQ(std::count(session.begin(), session.end(), nextCasePrompt), 2) << all;
}

// ---- terminal size ----------------------------------------------------------

TEST(TerminalSize, TooSmallShowsANoticeAndKeepsTheTypedKeys) {
  TmuxPane pane(TmuxPane::Start::script);
  ASSERT_TRUE(pane.waitForRow(1, callsignPrompt)) << pane.screenText();
  pane.type("W1");
  ASSERT_TRUE(pane.waitForRow(1, prompt + "W1")) << pane.screenText();

  pane.resize(60, 20);
  EXPECT_TRUE(pane.waitForText("at least 80 columns and 24 rows.")) << pane.screenText();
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

TEST(TerminalSize, EightyByTwentyFourHoldsAWholeCaseWithoutTheNotice) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24);
  enterCallsign(pane);
  ASSERT_GT(goOnToNextCasePrompt(pane), 0);
  EXPECT_EQ(pane.screenText().find("columns"), std::string::npos) << pane.screenText();
  pane.press({"D"});
  expectEndedAndRestored(pane, "0");
}

// ---- what the run leaves behind ---------------------------------------------

// A solar flux so large that its sunspot number overflows: the fatal report.
void answerUpToAnOverflow(TmuxPane& pane) {
  enterCallsign(pane);
  answer(pane, "CHOICE?  Select by path number?", "9");
  answer(pane, "ENTER LAT AND LONG OF YOUR STATION ?", "42,71");
  answer(pane, "DATE (Day, Month),Example 15,3 ?", "15,3");
  answer(pane, "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", "F");
  answer(pane, "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ?", "1E15");
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system")) << pane.screenText();
}

// Keys typed during the report's pause are forgotten: a key until one counts.
void hitAnyKey(TmuxPane& pane) {
  pane.waitUntil([&] {
    pane.press({"x"});
    return std::filesystem::exists(pane.folder() + "/status");
  });
}

TEST(FatalReport, LeavesItsMessageLineOnStandardErrorOnceTheTerminalIsBack) {
  TmuxPane pane(TmuxPane::Start::script);
  answerUpToAnOverflow(pane);
  hitAnyKey(pane);
  const std::optional<std::string> ended = pane.waitForFile("status");
  ASSERT_TRUE(ended) << pane.screenText();
  EXPECT_EQ(*ended, "255\n");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
  const std::string error = pane.readFile("stderr");
  const std::string line = "quorvex: Overflow in module QUORVEX  at address ";
  EXPECT_EQ(error.substr(0, line.size()), line) << error;
  EXPECT_EQ(error.size(), line.size() + 10) << error;  // "XXXX:XXXX" and the line end
}

// The session stays in the terminal's scrollback: once the shell's prompt
// is back, the pane's history holds the transcript, however the run ended.
struct ScrollbackCase {
  const char* name;
  std::vector<std::string> environment;
  enum class End { quitKey, ctrlC, fatalReport } end;
  int cases;               // whole cases before the end
  const char* status;
  int reports;             // reports in the history
  bool transcript;         // the session is there at all
};

void PrintTo(const ScrollbackCase& c, std::ostream* os) { *os << c.name; }

class Scrollback : public ::testing::TestWithParam<ScrollbackCase> {};

TEST_P(Scrollback, HoldsTheSessionAfterTheShellPromptReturns) {
  const ScrollbackCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 25, c.environment);
  if (c.end == ScrollbackCase::End::fatalReport) {
    answerUpToAnOverflow(pane);
    hitAnyKey(pane);
  } else {
    enterCallsign(pane);
    for (int i = 0; i < c.cases; ++i) {
      if (i > 0) {
        pane.press({"N"});
        ASSERT_TRUE(pane.waitUntil([&] {
          const std::vector<std::string> rows = pane.rows();
          return std::find(rows.begin(), rows.end(), nextCasePrompt) == rows.end();
        })) << pane.screenText();
      }
      ASSERT_GT(goOnToNextCasePrompt(pane), 0);
    }
    pane.press({c.end == ScrollbackCase::End::quitKey ? "D" : "C-c"});
  }
  EXPECT_EQ(pane.waitForFile("status"), std::string(c.status) + "\n") << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");

  const std::vector<std::string> history = pane.history();
  auto rowsStarting = [&](const std::string& text) {
    return std::count_if(history.begin(), history.end(),
                         [&](const std::string& row) { return row.rfind(text, 0) == 0; });
  };
  const std::string all = [&] {
    std::string joined;
    for (const std::string& row : history) joined += row + "\n";
    return joined;
  }();
  EXPECT_EQ(rowsStarting("DISTANCE: "), c.reports) << all;
  EXPECT_EQ(rowsStarting(prompt + "W1AW"), c.transcript ? 1 : 0) << all;
  if (c.transcript && c.end == ScrollbackCase::End::fatalReport) {
    EXPECT_EQ(rowsStarting("Overflow in module QUORVEX  at address "), 1) << all;
    EXPECT_EQ(rowsStarting("Hit any key to return to system"), 1) << all;
  }
  if (c.transcript && c.end != ScrollbackCase::End::fatalReport) {
    EXPECT_EQ(rowsStarting(nextCasePrompt), c.cases) << all;
  }
  // The shell's prompt comes after it all (keys typed after the end may
  // have been echoed before it).
  const auto lastPrompt = std::find_if(history.rbegin(), history.rend(), [](const std::string& row) {
    return row.find("$") != std::string::npos;
  });
  const auto lastReportRow = std::find_if(history.rbegin(), history.rend(), [](const std::string& row) {
    return row.rfind("DISTANCE: ", 0) == 0 || row.rfind("Hit any key", 0) == 0;
  });
  ASSERT_NE(lastPrompt, history.rend()) << all;
  if (lastReportRow != history.rend()) {
    EXPECT_LT(lastPrompt, lastReportRow) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, Scrollback,
    ::testing::Values(
        ScrollbackCase{"TwoCasesQuitWithD", {}, ScrollbackCase::End::quitKey, 2, "0", 2, true},
        ScrollbackCase{"CtrlCAtTheNextCasePrompt", {}, ScrollbackCase::End::ctrlC, 1, "130", 1, true},
        ScrollbackCase{"TheFatalReport", {}, ScrollbackCase::End::fatalReport, 0, "255", 0, true},
        ScrollbackCase{"TurnedOff", {"QUORVEX_SCROLLBACK=0"}, ScrollbackCase::End::quitKey, 1, "0", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalModes, EveryModeSwitchedOnIsSwitchedOffAtTheEnd) {
  TmuxPane pane(TmuxPane::Start::recorded, "xterm-256color");
  enterCallsign(pane);
  ASSERT_GT(goOnToNextCasePrompt(pane), 0);
  pane.press({"D"});
  const std::optional<std::string> ended = pane.waitForFile("status");
  ASSERT_TRUE(ended) << pane.screenText();
  EXPECT_EQ(*ended, "0\n");
  const std::string sent = pane.readFile("output");
  ASSERT_NE(sent.find("W1AW"), std::string::npos) << "nothing recorded";
  struct Mode {
    const char* name;
    std::string on;
    std::string off;
  };
  const Mode modes[] = {
      {"meta mode (smm, rmm)", "\x1b[?1034h", "\x1b[?1034l"},
      {"keypad transmit mode (smkx, rmkx)", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>"},
      {"the alternate screen (smcup, rmcup)", "\x1b[?1049h", "\x1b[?1049l"},
      {"the hidden cursor (civis, cnorm)", "\x1b[?25l", "\x1b[?25h"},
  };
  for (const Mode& mode : modes) {
    const std::size_t on = sent.rfind(mode.on);
    if (on == std::string::npos) continue;
    const std::size_t off = sent.rfind(mode.off);
    EXPECT_TRUE(off != std::string::npos && off > on) << mode.name << ": switched on and left on";
  }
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
