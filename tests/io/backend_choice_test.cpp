/*
 * Checks how the program picks between full screen, line by line and pipe mode. chooseBackend gets
 * the terminal facts as arguments, so no real terminal is needed, and BackendOptions::from
 * supplies the operator's request from the environment.
 */
#include "io/backend_choice.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(BackendChoice, APersonAtATerminalGetsTheFullScreenOrLinesAndIsToldWhy) {
  struct Case {
    bool lineByLineAsked;
    bool inputIsTerminal;
    bool outputIsTerminal;
    const char* term;
    Backend backend;
    const char* why;
  };
  // The rows fix the precedence. Input that is not a terminal means pipe mode even when lines were
  // asked for. A request for lines comes next and gives no reason, even if output is no terminal
  // either. Only an unrequested fallback explains itself.
  const Case cases[] = {
      {false, true, true, "xterm", Backend::fullScreen, ""},
      {false, true, true, "dumb", Backend::fullScreen, ""},  // the terminal says why it cannot
      {true, true, true, "xterm", Backend::lineByLine, ""},
      {false, true, true, nullptr, Backend::lineByLine, "TERM is not set"},
      {false, true, true, "", Backend::lineByLine, "TERM is not set"},
      {false, true, false, "xterm", Backend::lineByLine, "standard output is not a terminal"},
      {true, true, false, nullptr, Backend::lineByLine, ""},
      // A script: pipe mode, whatever else holds.
      {false, false, true, "xterm", Backend::pipe, ""},
      {true, false, true, "xterm", Backend::pipe, ""},
      {false, false, false, nullptr, Backend::pipe, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lineByLineAsked << c.inputIsTerminal << c.outputIsTerminal << " TERM="
                                      << (c.term ? c.term : "(unset)"));
    const BackendChoice choice =
        chooseBackend(BackendOptions{c.lineByLineAsked}, c.inputIsTerminal, c.outputIsTerminal, c.term);
    EXPECT_EQ(choice.backend, c.backend);
    EXPECT_EQ(choice.whyNotFullScreen, c.why);
  }
  EXPECT_EQ(lineByLineNote("TERM is not set"), "quorvex: TERM is not set; going on line by line\n");
}

TEST(BackendChoice, QuorvexPlainAsksForLinesUnlessEmptyOrZero) {
  const struct {
    const char* value;
    bool lineByLine;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // Named outside the array because the array keeps only a pointer into it.
    const std::string entry = std::string("QUORVEX_PLAIN=") + (c.value ? c.value : "");
    // A null pointer ends the list, as in environ. With no value the second slot ends it early, so
    // the variable is absent, not blank.
    const char* entries[] = {"TERM=xterm", c.value ? entry.c_str() : nullptr, nullptr};
    EXPECT_EQ(BackendOptions::from(settings::Environment::fromEntries(entries)).lineByLine, c.lineByLine);
  }
}

}  // namespace
}  // namespace quorvex
