// Outside text shown in a message: every byte visible, nothing that acts on
// a terminal, and a long text cut short.
#include <gtest/gtest.h>

#include "console/escaped_text.h"

namespace quorvex {
namespace {

TEST(EscapedText, ControlsAndBytesThatAreNoCharacterAreShownByNumber) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string shown;
  };
  const Case table[] = {
      {"plain words", 60, "plain words"},
      {std::string("nul\0end", 7), 60, "nul\\x00end"},
      {"\x1b[2Jtab\tbell\a", 60, "\\x1b[2Jtab\\tbell\\x07"},
      {"caf\xc3\xa9 \xe2\x82\xac", 60, "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays as it is
      {"bad \xff byte \xc3", 60, "bad \\xff byte \\xc3"},
      {"c1 \xc2\x9b control", 60, "c1 \\xc2\\x9b control"},
      {"del\x7f", 60, "del\\x7f"},
      {"abcdef", 3, "abc..."},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9..."},  // counted in characters
      {"abc", 3, "abc"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(escapedForMessage(c.text, c.limit), c.shown);
  }
  EXPECT_EQ(escapedForMessage("abcdef", 3, "\xe2\x80\xa6"), "abc\xe2\x80\xa6");
}

}  // namespace
}  // namespace quorvex
