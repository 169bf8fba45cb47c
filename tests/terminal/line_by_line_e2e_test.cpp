// Line by line at a terminal: where the screen cannot be drawn (TERM=dumb,
// TERM not set) or where QUORVEX_PLAIN asks for it, each question stands on
// the terminal while the program waits for it, and a whole case reads as
// the pipe-mode transcript of the same answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

// Each question as it stands on the cursor's row, and its answer.
const std::vector<std::pair<std::string, std::string>> dialogue = {
    {"ENTER YOUR CALLSIGN ? ", "W1AW"},
    {"CHOICE?  Select by path number? ", "9"},
    {" ENTER LAT AND LONG OF YOUR STATION ? ", "42,71"},
    {"DATE (Day, Month),Example 15,3 ? ", "15,3"},
    {"STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux ", "S"},
    {"SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ? ", "100"},
    {"Want HARDCOPY printout?  Y/N ? ", "N"},
    {"Want FLAG on MUF above given frequency?  Y/N ? ", "N"},
};
const std::string nextCasePrompt = "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";

// The rows pipe mode writes for the same answers, up to the next-case prompt.
std::vector<std::string> pipeTranscript() {
  std::string input;
  for (const auto& [question, answer] : dialogue) input += answer + "\n";
  const std::string text = runQuorvex(input).out;
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  return rows;
}

struct Way {
  const char* what;
  std::optional<std::string> terminalType;
  std::vector<std::string> environment;
  std::string noteHas;  // in the note on standard error; empty: no note at all
};

TEST(LineByLine, EveryQuestionIsShownWhileWaitingAndAWholeCaseReadsAsThePipeTranscript) {
  const Way ways[] = {
      {"a terminal type that cannot move the cursor", "dumb", {}, "\"dumb\""},
      {"a terminal type without a terminfo entry", "xterm-nosuch", {}, "\"xterm-nosuch\""},
      {"TERM not set", std::nullopt, {}, "quorvex: TERM is not set; going on line by line\n"},
      {"asked for on a terminal the screen could use", "tmux-256color", {"QUORVEX_PLAIN=1"}, ""},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Tall enough to keep the whole case in view.
    TmuxPane pane(TmuxPane::Start::script, way.terminalType, 80, 100, way.environment);
    for (const auto& [question, answer] : dialogue) {
      std::string trimmed = question;
      trimmed.erase(trimmed.find_last_not_of(' ') + 1);
      const bool asked = pane.waitUntil([&, &question = question] {
        const std::vector<std::string> rows = pane.rows();
        const auto y = static_cast<std::size_t>(std::stoi(pane.format("#{cursor_y}")));
        return y < rows.size() && rows[y] == trimmed &&
               std::stoul(pane.format("#{cursor_x}")) == question.size();
      });
      ASSERT_TRUE(asked) << "not waiting at \"" << question << "\"; the terminal:\n" << pane.screenText();
      pane.type(answer);
      pane.press({"Enter"});
    }
    const std::vector<std::string> expected = pipeTranscript();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(expected.back(), nextCasePrompt);
    const bool atNextCase = pane.waitUntil([&] {
      return pane.rows().size() > expected.size() &&
             std::stoul(pane.format("#{cursor_y}")) == expected.size() && pane.format("#{cursor_x}") == "0";
    });
    ASSERT_TRUE(atNextCase) << pane.screenText();
    std::vector<std::string> shown = pane.rows();
    shown.resize(expected.size());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");

    pane.type("d");
    pane.press({"Enter"});
    const std::optional<std::string> status = pane.waitForFile("status");
    ASSERT_TRUE(status) << pane.screenText();
    EXPECT_EQ(*status, "0\n");
    EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
    const std::string note = pane.readFile("stderr");
    if (way.noteHas.empty()) {
      EXPECT_EQ(note, "");
    } else {
      EXPECT_NE(note.find(way.noteHas), std::string::npos) << note;
      EXPECT_NE(note.find("; going on line by line\n"), std::string::npos) << note;
    }
  }
}

// Standard output a log at a terminal (`quorvex | tee log`, `quorvex >
// log`): the log is the transcript pipe mode writes for the same answers,
// byte for byte, and the terminal shows that transcript too (through tee,
// or from the program when nothing shows the log), each question in view
// before its wait and each answer once, where the terminal echoed it.
TEST(LineByLine, WithALogTheLogIsThePipeTranscriptAndEachAnswerShowsOnce) {
  const std::pair<const char*, const char*> ways[] = {
      {"through tee", " | tee "},
      {"into a file", " > "},
  };
  for (const auto& [what, toLog] : ways) {
    SCOPED_TRACE(what);
    TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 100);
    // The shell starts the program on the full screen first; end that run.
    ASSERT_TRUE(pane.waitForRow(1, "ENTER YOUR CALLSIGN ?")) << pane.screenText();
    pane.press({"C-c"});
    ASSERT_EQ(pane.waitForFile("status"), "130\n") << pane.screenText();
    std::remove((pane.folder() + "/status").c_str());

    const std::string log = pane.folder() + "/log";
    pane.type("clear; '" + testing::programUnderTest() + "' 2> '" + pane.folder() + "/stderr'" + toLog + "'" + log + "'");
    pane.press({"Enter"});
    for (const auto& [question, typed] : dialogue) {
      std::string prompt = question;
      prompt.erase(prompt.find_last_not_of(' ') + 1);
      answer(pane, prompt, typed);
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(pane.waitForText(nextCasePrompt)) << pane.screenText();
    pane.type("d");
    pane.press({"Enter"});
    ASSERT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();

    const std::vector<std::string> expected = pipeTranscript();
    ASSERT_FALSE(expected.empty());
    std::string transcript;
    for (const std::string& row : expected) transcript += row + "\n";
    std::ifstream in(log, std::ios::binary);
    const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(logged, transcript);

    const std::vector<std::string> shown = pane.rows();
    ASSERT_GT(shown.size(), expected.size()) << pane.screenText();
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected)
        << pane.screenText();
    EXPECT_EQ(shown[expected.size()], "d");  // the key, as the terminal echoed it
    EXPECT_EQ(pane.readFile("stderr"), "quorvex: standard output is not a terminal; going on line by line\n");
  }
}

// Ctrl-C with a log in a file: the rows still on the screen reach it
// first, as pipe mode writes them when its input ends there.
TEST(LineByLine, CtrlCLeavesTheLogWhole) {
  TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 100);
  ASSERT_TRUE(pane.waitForRow(1, "ENTER YOUR CALLSIGN ?")) << pane.screenText();
  pane.press({"C-c"});
  ASSERT_EQ(pane.waitForFile("status"), "130\n") << pane.screenText();
  std::remove((pane.folder() + "/status").c_str());

  const std::string log = pane.folder() + "/log";
  pane.type("'" + testing::programUnderTest() + "' 2> /dev/null > '" + log + "'");
  pane.press({"Enter"});
  answer(pane, "ENTER YOUR CALLSIGN ?", "W1AW");
  answer(pane, "CHOICE?  Select by path number?", "9");
  ASSERT_TRUE(pane.waitForText(" ENTER LAT AND LONG OF YOUR STATION ?")) << pane.screenText();
  pane.press({"C-c"});
  ASSERT_EQ(pane.waitForFile("status"), "130\n") << pane.screenText();

  std::string expected;
  if (FILE* run = ::popen(("printf 'W1AW\\n9\\n' | QUORVEX_CONFIG=/dev/null '" + testing::programUnderTest() + "' 2> /dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) expected.append(buffer, n);
    ::pclose(run);
  }
  ASSERT_NE(expected.find(" ENTER LAT AND LONG OF YOUR STATION ?"), std::string::npos) << expected;
  std::ifstream in(log, std::ios::binary);
  const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(logged, expected);
}

// A log that cannot be written (`quorvex > log` on a full disk): said at
// once, the terminal shows the dialogue on to its end, and the run ends
// with status 3, not as a success.
TEST(LineByLine, ALogThatCannotBeWrittenIsSaidAtOnceAndTheRunEndsWithStatus3) {
  TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 100);
  ASSERT_TRUE(pane.waitForRow(1, "ENTER YOUR CALLSIGN ?")) << pane.screenText();
  pane.press({"C-c"});
  ASSERT_EQ(pane.waitForFile("status"), "130\n") << pane.screenText();
  std::remove((pane.folder() + "/status").c_str());

  pane.type("clear; '" + testing::programUnderTest() + "' 2> '" + pane.folder() + "/stderr' > /dev/full");
  pane.press({"Enter"});
  const std::string lost = "quorvex: standard output: No space left on device\n";
  // With the first question, before any answer.
  EXPECT_TRUE(pane.waitUntil([&] { return pane.readFile("stderr").find(lost) != std::string::npos; }))
      << pane.readFile("stderr");
  for (const auto& [question, typed] : dialogue) {
    std::string prompt = question;
    prompt.erase(prompt.find_last_not_of(' ') + 1);
    answer(pane, prompt, typed);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_TRUE(pane.waitForText(nextCasePrompt)) << pane.screenText();
  EXPECT_TRUE(pane.waitForText("DISTANCE:  3425  miles.")) << pane.screenText();
  pane.type("d");
  pane.press({"Enter"});
  ASSERT_EQ(pane.waitForFile("status"), "3\n") << pane.screenText();
  EXPECT_EQ(pane.readFile("stderr"), "quorvex: standard output is not a terminal; going on line by line\n" + lost);
}

}  // namespace
}  // namespace quorvex::testing
