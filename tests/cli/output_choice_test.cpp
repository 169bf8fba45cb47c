// Colour or plain text for the text outputs, and how many colours their
// looks may use, from the run's surroundings.
#include "cli/output_choice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace quorvex::cli {
namespace {

using settings::Environment;

TEST(OutputChoice, TheTerminalsColoursFromTermAndColorterm) {
  struct Case {
    Environment environment;
    int colours;
  };
  const Case cases[] = {
      {Environment{{"TERM", "xterm-256color"}}, 256},
      {Environment{{"TERM", "tmux-256color"}}, 256},
      {Environment{{"TERM", "xterm"}, {"COLORTERM", "truecolor"}}, 256},
      {Environment{{"TERM", "xterm"}, {"COLORTERM", "24bit"}}, 256},
      // 16 and 88 colours are taken as 8: the tables' looks have no others.
      {Environment{{"TERM", "xterm-16color"}}, 8},
      {Environment{{"TERM", "xterm-88color"}}, 8},
      {Environment{{"TERM", "xterm"}, {"COLORTERM", "yes"}}, 8},
      {Environment{{"TERM", "vt100"}}, 8},
      {Environment{}, 8},
  };
  // A failure names its row by TERM and COLORTERM, with "-" for a variable that is unset, so the
  // last row reads "- -".
  for (const Case& c : cases) {
    EXPECT_EQ(terminalColours(c.environment), c.colours)
        << c.environment.get("TERM").value_or("-") << " " << c.environment.get("COLORTERM").value_or("-");
  }
}

// A terminal (a pseudo-terminal's end) and a pipe, as standard output.
class ColourChoice : public ::testing::Test {
 protected:
  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
  // grantpt and unlockpt must come before the open of the other end, which cannot be opened while
  // it is still locked.
  void SetUp() override {
    terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    ASSERT_EQ(::grantpt(terminal_), 0);
    ASSERT_EQ(::unlockpt(terminal_), 0);
    const char* name = ::ptsname(terminal_);
    ASSERT_NE(name, nullptr);
    tty_ = ::open(name, O_RDWR | O_NOCTTY);
    ASSERT_GE(tty_, 0);
    ASSERT_EQ(::pipe(pipe_), 0);
  }
  void TearDown() override {
    // googletest runs TearDown even when an ASSERT in SetUp has failed. The descriptors start at
    // -1, so only those that were really opened are closed.
    for (const int fd : {terminal_, tty_, pipe_[0], pipe_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  int terminal_ = -1;
  int tty_ = -1;
  int pipe_[2] = {-1, -1};
};

TEST_F(ColourChoice, ColourOnlyOnATerminalWithoutNoColorOrPlain) {
  struct Case {
    Environment environment;
    bool plain;
    bool toTerminal;
    bool colour;
  };
  // NO_COLOR counts when it is set and not empty. The plain flag and an output that is no terminal
  // each turn colour off by themselves.
  const Case cases[] = {
      {Environment{}, false, true, true},
      {Environment{{"NO_COLOR", "1"}}, false, true, false},
      {Environment{{"NO_COLOR", "no"}}, false, true, false},  // any value but empty
      {Environment{{"NO_COLOR", ""}}, false, true, true},
      {Environment{}, true, true, false},
      {Environment{}, false, false, false},
      {Environment{{"NO_COLOR", ""}}, false, false, false},
  };
  for (const Case& c : cases) {
    // The pipe's write end stands for redirected output. The terminal case passes tty_, the end a
    // program would have as its standard output, not the controlling end in terminal_.
    EXPECT_EQ(colourWanted(c.environment, c.plain, c.toTerminal ? tty_ : pipe_[1]), c.colour)
        << "NO_COLOR " << c.environment.get("NO_COLOR").value_or("unset") << ", plain " << c.plain
        << ", terminal " << c.toTerminal;
  }
}

}  // namespace
}  // namespace quorvex::cli
