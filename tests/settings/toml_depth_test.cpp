// The depth of a settings text's keys, bounded before toml++ reads it: the
// scan counts what TOML nests (not the brackets and dots of strings,
// comments and quoted keys), and every reader refuses a text past the
// bound with its line instead of overflowing the stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// Documents of every construct the scan must read right, random but the
// same on every run, each with the depth it was made with: keys bare and
// quoted (dots, brackets, quotes and escapes in them), strings of all four
// kinds holding lines that look like headers and keys, comments, arrays
// over lines, inline tables, headers of tables and of arrays of tables.
class TomlMaker {
 public:
  explicit TomlMaker(unsigned seed) : random_(seed) {}

  // A document and its deepest level.
  std::pair<std::string, int> document() {
    std::string text;
    int depth = 0;
    pairs(0, text, depth);
    for (int i = below(4); i > 0; --i) {
      const int parts = 1 + below(4);
      const std::string name = key(parts);
      const std::string blank = pick({"", " "});
      text += below(3) == 0 ? "[[" + blank + name + blank + "]]" : "[" + blank + name + blank + "]";
      text += pick({"", "  # ]] x.y = [[", "#"}) + std::string("\n");
      depth = std::max(depth, parts);
      pairs(parts, text, depth);
    }
    return {text + pick({"", "\n", "\r\n"}), depth};
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + below(static_cast<int>(choices.size())));
  }
  // Pieces a string may hold: those of a literal string have no escapes.
  std::string tricky(int count, bool literal) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += literal ? pick({"[", "]", "[[", ".", "=", "#", "{", "}", ",", "\"", " ", "\\", "a.b"})
                      : pick({"[", "]", "]]", ".", "=", "#", "{", ",", "'", "\\\\", "\\\"", "\\t",
                              "\\u00e9", "\xc3\xa9", " ", "a.b"});
    }
    return text;
  }

  std::string keyPart() {
    const std::string name = "k" + std::to_string(++keys_);
    switch (below(4)) {
      case 0: return name;
      case 1: return "\"" + name + tricky(below(4), false) + "\"";
      case 2: return "'" + name + tricky(below(4), true) + "'";
      default: return "\"" + std::to_string(keys_) + "\"";
    }
  }
  std::string key(int parts) {
    const std::string dot = pick({".", " . ", "\t.", "."});
    std::string text = keyPart();
    for (int i = 1; i < parts; ++i) text += dot + keyPart();
    return text;
  }

  std::string string(bool oneLine) {
    switch (below(oneLine ? 2 : 4)) {
      case 0: return "\"" + tricky(below(6), false) + "\"";
      case 1: return "'" + tricky(below(6), true) + "'";
      case 2:
        return "\"\"\"" + tricky(below(6), false) +
               pick({"", "\n[a.b.c]\n", "\n# x\n", "\"\"x", "\\\n  more", "\nk = 1\n"}) +
               pick({"", "\"", "\"\""}) + "\"\"\"";
      default:
        return "'''" + tricky(below(6), true) + pick({"", "\n[a.b.c]\n", "''x", "\n x = [1\n"}) +
               pick({"", "'", "''"}) + "'''";
    }
  }

  // A value whose key lies at `level`, and the deepest level in it.
  std::pair<std::string, int> value(int level, int budget, bool oneLine) {
    switch (budget > 0 ? below(6) : below(2)) {
      case 0:
        return {pick({"1", "-2", "+3.5e2", "inf", "-nan", "true", "false", "1979-05-27",
                      "1979-05-27 07:32:00Z", "07:32:00", "0x1F", "1_000",
                      "1979-05-27T00:32:00.999999-07:00"}),
                level};
      case 1: return {string(oneLine), level};
      case 2:
      case 3: {
        int depth = level + 1;
        std::vector<std::string> items;
        for (int i = below(4); i > 0; --i) {
          auto [text, deepest] = value(level + 1, budget - 1, oneLine);
          items.push_back(text);
          depth = std::max(depth, deepest);
        }
        const bool overLines = !oneLine && below(2) == 0;
        const std::string comma =
            overLines ? pick({",\n  ", ",  # a comment ] [x.y]\n  ", " ,\n\n"}) : ", ";
        std::string text = overLines ? "[\n  " : "[";
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? comma : "") + items[i];
        if (!items.empty()) text += pick({"", ","});
        return {text + (overLines ? "\n]" : "]"), depth};
      }
      default: {
        int depth = level;
        std::string text = "{";
        for (int i = below(3); i > 0; --i) {
          const int parts = 1 + below(3);
          auto [inner, deepest] = value(level + parts, budget - 1, true);
          text += (text.size() > 1 ? ", " : " ") + key(parts) + " = " + inner;
          depth = std::max({depth, level + parts, deepest});
        }
        return {text + (text.size() > 1 ? " }" : "}"), depth};
      }
    }
  }

  void pairs(int tableDepth, std::string& text, int& depth) {
    for (int i = below(4); i > 0; --i) {
      const int parts = 1 + below(4);
      auto [written, deepest] = value(tableDepth + parts, 3, false);
      text += key(parts) + pick({" = ", "=", "\t=\t"}) + written +
              pick({"", "  # [a.b] = \"x", "#"}) + "\n";
      if (below(3) == 0) text += pick({"", "# [[a.b.c.d]]", "   ", "#\"\"\""}) + std::string("\n");
      depth = std::max({depth, tableDepth + parts, deepest});
    }
  }

  std::mt19937 random_;
  int keys_ = 0;
};

TEST(Depth, OfRandomDocumentsIsTheDepthTheyWereMadeWith) {
  TomlMaker maker(27);
  for (int i = 0; i < 400; ++i) {
    const auto [text, depth] = maker.document();
    EXPECT_NO_THROW(holdsKey(text, "paper")) << "not TOML:\n" << text;
    EXPECT_EQ(deepest(text), depth) << text;
  }
}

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
