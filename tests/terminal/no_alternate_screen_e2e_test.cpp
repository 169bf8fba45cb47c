// A terminal without an alternate screen (TERM=linux): the program's last
// frame stays on the normal screen when it ends, so the session written
// after it must not leave any row in the scrollback twice; with no session
// kept, the last frame stays in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

const std::vector<std::pair<std::string, std::string>> dialogue = {
    {"ENTER YOUR CALLSIGN ?", "W1AW"},
    {"CHOICE?  Select by path number?", "9"},
    {"ENTER LAT AND LONG OF YOUR STATION ?", "42,71"},
    {"DATE (Day, Month),Example 15,3 ?", "15,3"},
    {"STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", "S"},
    {"SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?", "100"},
    {"Want HARDCOPY printout?  Y/N ?", "N"},
    {"Want FLAG on MUF above given frequency?  Y/N ?", "N"},
};
const std::string nextCasePrompt = "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";
const std::string distance = "DISTANCE:  3425  miles.";

// The rows pipe mode writes for the same answers and a quit.
std::vector<std::string> pipeTranscript(const std::string& folder) {
  const std::string input = folder + "/answers";
  {
    std::ofstream out(input);
    for (const auto& [question, answer] : dialogue) out << answer << "\n";
    out << "D\n";
  }
  std::string text;
  if (FILE* run = ::popen(("QUORVEX_CONFIG=/dev/null '" + testing::programUnderTest() + "' < '" + input + "'").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) text.append(buffer, n);
    ::pclose(run);
  }
  std::vector<std::string> rows;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  return rows;
}

struct EndCase {
  const char* name;
  std::vector<std::string> environment;
  const char* key;  // how the run ends at the next-case prompt
  const char* status;
  bool transcript;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class NoAlternateScreen : public ::testing::TestWithParam<EndCase> {};

TEST_P(NoAlternateScreen, EveryRowOfTheSessionIsInTheScrollbackOnce) {
  const EndCase& c = GetParam();
  TmuxPane pane(TmuxPane::Start::shell, "linux", 80, 25, c.environment);
  for (const auto& [prompt, typed] : dialogue) {
    answer(pane, prompt, typed);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_TRUE(pane.waitForRow(23, nextCasePrompt)) << pane.screenText();
  pane.press({c.key});
  EXPECT_EQ(pane.waitForFile("status"), std::string(c.status) + "\n") << pane.screenText();

  const std::vector<std::string> history = pane.history();
  std::string all;
  for (const std::string& row : history) all += row + "\n";
  EXPECT_EQ(std::count(history.begin(), history.end(), distance), 1) << all;
  EXPECT_EQ(std::count(history.begin(), history.end(), nextCasePrompt), 1) << all;
  if (!c.transcript) {
    // The last frame stays in view, the shell's prompt below it.
    const std::vector<std::string> rows = pane.rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), distance), rows.end()) << pane.screenText();
    return;
  }
  // The session as pipe mode writes it, once, and then the shell's prompt.
  const std::vector<std::string> expected = pipeTranscript(pane.folder());
  ASSERT_FALSE(expected.empty());
  const auto first = std::find(history.begin(), history.end(), expected.front());
  ASSERT_NE(first, history.end()) << all;
  EXPECT_EQ(std::count(history.begin(), history.end(), expected.front()), 1) << all;
  ASSERT_GE(history.end() - first, static_cast<std::ptrdiff_t>(expected.size())) << all;
  const auto after = first + static_cast<std::ptrdiff_t>(expected.size());
  EXPECT_EQ(std::vector<std::string>(first, after), expected) << all;
  // The shell may end a line first for a job ended by Ctrl-C.
  const auto shell = std::find_if(after, history.end(), [](const std::string& row) { return !row.empty(); });
  ASSERT_NE(shell, history.end()) << all;
  EXPECT_EQ(shell->rfind("$", 0), 0u) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NoAlternateScreen,
    ::testing::Values(EndCase{"QuitWithD", {}, "D", "0", true},
                      EndCase{"CtrlC", {}, "C-c", "130", true},
                      EndCase{"NoSessionKept", {"QUORVEX_SCROLLBACK=0"}, "D", "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::testing
