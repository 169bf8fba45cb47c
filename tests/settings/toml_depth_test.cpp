// The depth of a settings text's keys, bounded before toml++ reads it: the
// scan counts what TOML nests (not the brackets and dots of strings,
// comments and quoted keys), and every reader refuses a text past the
// bound with its line instead of overflowing the stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/error.h"
#include "settings/settings.h"
#include "settings/text_edit.h"
#include "settings/toml_depth.h"

namespace quorvex::settings {
namespace {

using ::testing::StartsWith;

// The level of the deepest key, header or array in the text.
int deepest(std::string_view text) {
  int levels = 0;
  while (firstLineTooDeep(text, levels) != 0) ++levels;
  return levels;
}

std::string parts(int count, std::string_view part = "a") {
  std::string key;
  for (int i = 0; i < count; ++i) key += (i ? "." : "") + std::string(part);
  return key;
}

std::string repeated(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

struct DepthCase {
  const char* name;
  std::string text;
  int depth;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class Depth : public ::testing::TestWithParam<DepthCase> {};

// Each text is TOML (toml++ reads it) and lies exactly as deep as said:
// neither a dot in a string nor a bracket in a comment is counted.
TEST_P(Depth, CountsOnlyWhatTomlNests) {
  const DepthCase& c = GetParam();
  EXPECT_NO_THROW(holdsKey(c.text, "paper")) << "not TOML";
  EXPECT_EQ(deepest(c.text), c.depth);
}

INSTANTIATE_TEST_SUITE_P(
    TrickyButValid, Depth,
    ::testing::Values(
        DepthCase{"Nothing", "# only a comment\n", 0},
        DepthCase{"ARootKey", "paper = \"a4\"\n", 1},
        DepthCase{"ATableKey", "[solar]\nurl = \"https://a.example\"\n", 2},
        DepthCase{"AQuotedKeyWithDotsIsOnePart", "\"a.b.c\" = 1\n", 1},
        DepthCase{"QuotedPartsWithDotsAndBrackets", "'a.b[c]' . \"d.\\\"e\\\".f\" = 1\n", 2},
        DepthCase{"BlanksAroundTheDots", "a . b\t. c = 1\n", 3},
        DepthCase{"AHeaderWithBlanksAndAComment", "[ a . \"b.c\" ]  # [x.y.z.w]\nk = 1\n", 3},
        DepthCase{"AnArrayOfTables", "[[a.b]]\nc = 1\n[[a.b]]\nc = 2\n", 3},
        DepthCase{"BracketsAndDotsInStrings", "k = \"[a.b.c] = {x.y.z}\"\nl = 'a.b.c.d.e'\n", 1},
        DepthCase{"AnEscapedQuoteInAString", "k = \"a\\\" [b.c.d] = \\\"\"\n", 1},
        DepthCase{"AMultiLineStringHoldingTomlLines",
                  "k = \"\"\"\n[a.b.c.d]\nx.y.z = [[[1]]]\n\"\"\"\n", 1},
        DepthCase{"AMultiLineLiteralString", "k = '''\n[[a.b.c.d]]\n'''\n", 1},
        DepthCase{"QuotesBeforeTheClosingOnes", "k = \"\"\"a\"\"\"\"\"\nl.m = '''b'''''\n", 2},
        DepthCase{"AnEscapedQuoteBeforeTheClosingOnes", "k = \"\"\"\\\"\"\"\"\nl.m = 1\n", 2},
        DepthCase{"ABackslashAtALineEnd", "k = \"\"\"a \\\n  [b.c.d]\"\"\"\nl.m = 1\n", 2},
        DepthCase{"CommentsWithBracketsAndQuotes", "# [a.b.c] = \"\"\"\nk = 1 # ''' [d.e.f]\n", 1},
        DepthCase{"NestedArraysOverLines", "k = [\n  [1, 2],  # ] [a.b.c]\n  [[3]],\n]\n", 4},
        DepthCase{"AnEmptyArrayIsALevel", "k = []\n", 2},
        DepthCase{"InlineTablesAndArrays", "k = { a.b = { c = [ { d = 1 } ] } }\n", 6},
        DepthCase{"AHeaderThenDottedKeysAndAnArray", "[a.b]\nc.d = [{ e = 1 }]\n", 6},
        DepthCase{"ADateAndTimeWithABlank", "k = 1979-05-27 07:32:00Z  # [a.b.c]\nl.m = 2\n", 2},
        DepthCase{"CrLfLineEnds", "[a.b]\r\nc.d = 1\r\n", 4},
        DepthCase{"TheDeepestOfSeveral", "[a]\nb = 1\n[c.d.e]\nf = 1\n[g]\nh = 1\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundCase {
  const char* name;
  // A text whose deepest level is `levels`, reached on `line`.
  std::string (*text)(int levels);
  int line = 1;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class Bound : public ::testing::TestWithParam<BoundCase> {};

// A text at the bound is read; one level more is refused with the line,
// by toml++'s reader and by the changes alike.
TEST_P(Bound, IsReadAtTheLimitAndRefusedOneLevelPast) {
  const BoundCase& c = GetParam();
  const std::string atTheLimit = "# a comment\n" + c.text(maximumKeyDepth);
  EXPECT_NO_THROW(holdsKey(atTheLimit, "paper"));
  const std::string past = "# a comment\n" + c.text(maximumKeyDepth + 1);
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { parseSettingsText(past, {}); }, [&] { holdsKey(past, "paper"); },
           [&] { withValue(past, "paper", "a4"); }, [&] { withoutKey(past, "paper"); }}) {
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const TextProblem& problem) {
      EXPECT_EQ(problem.line, c.line + 1);
      EXPECT_EQ(problem.what,
                "a key or table nested more than 100 levels deep; accepted: at most 100 levels, a "
                "table's header, the key's dotted parts and the arrays and inline tables around "
                "it counted together");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Bound,
    ::testing::Values(
        BoundCase{"ADottedKey", [](int n) { return parts(n) + " = 1\n"; }},
        BoundCase{"QuotedParts", [](int n) { return parts(n, "\"a.b\"") + " = 1\n"; }},
        BoundCase{"AHeader", [](int n) { return "[" + parts(n) + "]\n"; }},
        BoundCase{"AnArrayOfTablesHeader", [](int n) { return "[[" + parts(n) + "]]\n"; }},
        BoundCase{"AHeaderAndADottedKeyTogether",
                  [](int n) { return "[" + parts(n / 2) + "]\n" + parts(n - n / 2) + " = 1\n"; },
                  2},
        BoundCase{"NestedArrays",
                  [](int n) { return "k = " + repeated("[", n - 1) + repeated("]", n - 1) + "\n"; }},
        BoundCase{"NestedInlineTables", [](int n) {
                    return "k = " + repeated("{ a = ", n - 1) + "1" + repeated(" }", n - 1) + "\n";
                  }},
        BoundCase{"DottedKeysInAnInlineTable",
                  [](int n) { return "k = { " + parts(n - 1) + " = 1 }\n"; }},
        BoundCase{"ArraysOfInlineTablesUnderAHeader",
                  [](int n) {
                    // [h] then k = [{ a = [{ a = ... }] }]: two levels per array and table.
                    const int pairs = (n - 2) / 2;
                    return "[h]\n" + std::string(n % 2 ? "k.k" : "k") + " = " +
                           repeated("[{ a = ", pairs) + "1" + repeated(" }]", pairs) + "\n";
                  },
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

// Some 30,000 levels overflowed toml++'s stack (a 62 KB file, well under
// the size limit): every form of it is refused with its line instead.
TEST(Depth, AFileThatWouldOverflowTheStackIsRefusedWithItsLine) {
  const std::pair<std::string, int> deep[] = {
      {parts(40000) + " = 1\n", 3},
      {"[" + parts(40000) + "]\n", 3},
      {"[[" + parts(40000) + "]]\n", 3},
      {"k = { " + parts(40000) + " = 1 }\n", 3},
      {"[" + parts(99) + "]\n" + parts(40000) + " = 1\n", 4},
  };
  for (const auto& [text, line] : deep) {
    try {
      parseSettingsText("\n\n" + text, {});
      ADD_FAILURE() << "read";
    } catch (const TextProblem& problem) {
      EXPECT_EQ(problem.line, line);
      EXPECT_THAT(problem.what, StartsWith("a key or table nested more than 100 levels deep"));
    }
  }
}

// Past what it can read the scan goes on at the next line, so that a
// fault before a deep key does not let the key through; the faults
// themselves are toml++'s to name.
TEST(Depth, IsScannedPastWhatIsNotToml) {
  EXPECT_EQ(firstLineTooDeep("k = \"unclosed\n" + parts(101) + " = 1\n"), 2);
  EXPECT_EQ(firstLineTooDeep("k = [1, }\n[" + parts(101) + "]\n"), 2);
  EXPECT_EQ(firstLineTooDeep("= 1\n" + parts(101) + " = 1\n"), 2);
  EXPECT_EQ(firstLineTooDeep("k = '''unclosed\n" + parts(101) + " = 1\n"), 0)
      << "the rest is the string's";
  try {
    parseSettingsText("k = \"unclosed\n", {});
    ADD_FAILURE() << "read";
  } catch (const TextProblem& problem) {
    EXPECT_THAT(problem.what, StartsWith("not TOML: "));
  }
}

}  // namespace
}  // namespace quorvex::settings
