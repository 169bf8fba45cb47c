// What the terminal database gives for moving back over an echoed answer.
#include "terminal/terminfo_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex {
namespace {

TEST(BackToColumn, UpOneRowThenAcrossToTheColumnWhereTheTypeCan) {
  const std::vector<std::string> xterm = backToColumnSequences("xterm-256color", 1, 80);
  ASSERT_EQ(xterm.size(), 80u);
  EXPECT_EQ(xterm[0], "\x1b[A\r");
  EXPECT_EQ(xterm[21], "\x1b[A\r\x1b[21C");
  EXPECT_EQ(xterm[79], "\x1b[A\r\x1b[79C");
  // A type that cannot move up, one the database lacks, none at all.
  for (const char* type : {"dumb", "xterm-nosuch", ""}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(backToColumnSequences(type, 1, 80).empty());
  }
}

}  // namespace
}  // namespace quorvex
