/*
 * Checks that the key sequences listed for a terminal type stand for the expected PC keys. Each
 * case loads the type's terminfo description, takes the whole table from it and looks up one
 * sequence. The description is held in curses' global cur_term, so the table has to be read after
 * setupterm and before del_curterm. The types named in the cases must be installed where the tests
 * run.
 */
#include "terminal/key_sequences.h"

#include <fcntl.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace quorvex {
namespace {

// The description of a terminal type, loaded as the terminal does.
KeyReader::Table listedFor(const char* type) {
  const int fd = ::open("/dev/null", O_WRONLY);
  int error = 0;
  // Given a place for the error, setupterm returns on failure instead of printing a message and
  // ending the process.
  const bool loaded = setupterm(type, fd, &error) == OK;
  ::close(fd);
  if (!loaded) return {};
  KeyReader::Table table = listedKeySequences();
  del_curterm(cur_term);
  return table;
}

// The text for a missing sequence lets a failure tell it from a wrong key.
std::string keyFor(const KeyReader::Table& table, const std::string& sequence) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const auto& entry) { return entry.first == sequence; });
  return found == table.end() ? std::string("(not listed)") : found->second;
}

struct ListedCase {
  const char* name;
  const char* terminalType;
  std::string sequence;
  std::string key;
};

// GoogleTest prints the case by this, so messages show its name and not raw escape bytes.
void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.name; }

class ListedKeys : public testing::TestWithParam<ListedCase> {};

TEST_P(ListedKeys, GiveThePcKey) {
  const ListedCase& c = GetParam();
  const KeyReader::Table table = listedFor(c.terminalType);
  ASSERT_FALSE(table.empty()) << "no description of " << c.terminalType;
  EXPECT_EQ(keyFor(table, c.sequence), c.key);
}

// Home has a different sequence in xterm and linux, yet gives the same key.
INSTANTIATE_TEST_SUITE_P(
    Terminals, ListedKeys,
    testing::Values(ListedCase{"XtermF1", "xterm-256color", "\x1bOP", pckey::function(1)},
                    ListedCase{"XtermF12", "xterm-256color", "\x1b[24~", pckey::function(12)},
                    ListedCase{"XtermUp", "xterm-256color", "\x1bOA", pckey::up},
                    ListedCase{"XtermHome", "xterm-256color", "\x1bOH", pckey::home},
                    ListedCase{"XtermDelete", "xterm-256color", "\x1b[3~", pckey::del},
                    ListedCase{"XtermKeypadEnter", "xterm-256color", "\x1bOM", pckey::enter},
                    ListedCase{"XtermShiftTab", "xterm-256color", "\x1b[Z", pckey::scan(15)},
                    ListedCase{"LinuxF1", "linux", "\x1b[[A", pckey::function(1)},
                    ListedCase{"LinuxHome", "linux", "\x1b[1~", pckey::home},
                    ListedCase{"LinuxPageDown", "linux", "\x1b[6~", pckey::scan(81)},
                    ListedCase{"Vt100F1", "vt100", "\x1bOP", pckey::function(1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
