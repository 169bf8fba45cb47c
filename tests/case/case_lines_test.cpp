// The lines a batch and a destinations file are read in: which are passed
// over, which are refused by their number, and what is kept of the rest.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case/case_lines.h"

namespace quorvex {
namespace {

struct Taken {
  long number;
  std::string text;  // "(too long)" for a refused line
  bool operator==(const Taken&) const = default;
};

std::vector<Taken> taken(const std::string& text) {
  std::istringstream in(text);
  CaseLines lines(in);
  std::vector<Taken> found;
  std::string line;
  for (BoundedLines::Read read; (read = lines.next(line)) != BoundedLines::Read::end;) {
    found.push_back({lines.number(), read == BoundedLines::Read::tooLong ? "(too long)" : line});
  }
  return found;
}

TEST(CaseLines, PassOverEmptyAndCommentLinesAndKeepTheNumbersOfTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Taken> expected;
  };
  const std::string tooLong(longestInputLine + 1, 'x');
  const Case cases[] = {
      {"blank and # lines", "\n  \t\n# a note\n  # indented\nFN42 paris\n", {{5, "FN42 paris"}}},
      {"blanks kept around words", "  FN42 paris  \r\nJO62\n", {{1, "  FN42 paris  "}, {2, "JO62"}}},
      {"a byte-order mark at the start", "\xEF\xBB\xBF# note\n\xEF\xBB\xBFpari\n", {{2, "\xEF\xBB\xBFpari"}}},
      {"a byte-order mark before words", "\xEF\xBB\xBF" "FN42\n", {{1, "FN42"}}},
      {"an over-long line by its number", "FN42\n" + tooLong + "\nparis", {{1, "FN42"}, {2, "(too long)"}, {3, "paris"}}},
      {"the longest line taken", std::string(longestInputLine, 'y'), {{1, std::string(longestInputLine, 'y')}}},
  };
  for (const Case& c : cases) EXPECT_EQ(taken(c.text), c.expected) << c.name;
}

TEST(CaseLines, SayAnOverlongLineInTheCommandsWords) {
  EXPECT_EQ(tooLongLineNote(), "longer than 65536 bytes (64 KiB); skipped");
}

}  // namespace
}  // namespace quorvex
