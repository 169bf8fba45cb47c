// One setting changed in the text: only its own line changes, and every
// other byte of the file stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/error.h"
#include "settings/text_edit.h"

namespace quorvex::settings {
namespace {

using ::testing::HasSubstr;

// A text before and after one change. Comparing whole texts catches a lost comment, a moved blank
// line or a changed line end anywhere in the file.
struct EditCase {
  const char* name;
  std::string before;
  // Dotted from the root: "solar.url" is url in the table solar, however the file spells it.
  std::string key;
  std::optional<std::string> value;  // nullopt: unset
  std::string after;
};

// Shared by the Set and Unset suites below, which differ only in whether a value is given.
class Edit : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edit, ChangesOnlyTheKeysOwnLines) {
  const EditCase& c = GetParam();
  // withValue takes the bare value and adds quotes and escapes itself. Both functions return a new
  // text and leave the one they were given alone.
  const std::string after = c.value ? withValue(c.before, c.key, *c.value) : withoutKey(c.before, c.key);
  EXPECT_EQ(after, c.after);
}

// Has a comment of each kind that an edit could damage: on a line of its own, behind a value,
// above a table header and at the end. The blank lines matter as well, since they decide where a
// new line goes.
const std::string commented =
    "# My settings\n"
    "callsign = \"W1AW\"   # the club's\n"
    "\n"
    "# where I am\n"
    "station = \"FN42\"\n"
    "\n"
    "# the forecast, from a mirror\n"
    "[solar]\n"
    "url = \"https://mirror.example/swpc\"  # kept up to date\n"
    "\n"
    "# end\n";

// A new root key must stand before the first table header, or TOML would read it as part of that
// table. It follows the last root key; without one it goes above the comment touching the header.
// A new table key follows the last key of its table, before the blank line. Where solar is written
// with dotted keys, a new one is dotted too, since a [solar] header would define the table twice.
// Line ends follow the file: with \r\n before, the added lines end in \r\n. A missing final line
// end is added first, so two keys never share a line.
INSTANTIATE_TEST_SUITE_P(
    Set, Edit,
    ::testing::Values(
        EditCase{"ARootKeyInAnEmptyFile", "", "callsign", "W1AW", "callsign = \"W1AW\"\n"},
        EditCase{"ATableKeyInAnEmptyFile", "", "solar.url", "https://a.example",
                 "[solar]\nurl = \"https://a.example\"\n"},
        EditCase{"InPlaceKeepingTheComment", commented, "callsign", "K1ABC",
                 "# My settings\n"
                 "callsign = \"K1ABC\"   # the club's\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "url = \"https://mirror.example/swpc\"  # kept up to date\n"
                 "\n"
                 "# end\n"},
        EditCase{"InPlaceInTheTable", commented, "solar.url", "http://127.0.0.1:8000",
                 "# My settings\n"
                 "callsign = \"W1AW\"   # the club's\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "url = \"http://127.0.0.1:8000\"  # kept up to date\n"
                 "\n"
                 "# end\n"},
        EditCase{"ANewRootKeyAfterTheLastRootKey", commented, "paper", "letter",
                 "# My settings\n"
                 "callsign = \"W1AW\"   # the club's\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "paper = \"letter\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "url = \"https://mirror.example/swpc\"  # kept up to date\n"
                 "\n"
                 "# end\n"},
        EditCase{"ANewKeyAtTheEndOfItsTable", commented, "solar.ca_file", "/etc/mirror.pem",
                 "# My settings\n"
                 "callsign = \"W1AW\"   # the club's\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "url = \"https://mirror.example/swpc\"  # kept up to date\n"
                 "ca_file = \"/etc/mirror.pem\"\n"
                 "\n"
                 "# end\n"},
        EditCase{"ANewKeyBeforeTheNextTable",
                 "[solar]\nurl = \"https://a.example\"\n\n# other\n[solar.more]\nx = 1\n",
                 "solar.ca_file", "/c.pem",
                 "[solar]\nurl = \"https://a.example\"\nca_file = \"/c.pem\"\n\n# other\n"
                 "[solar.more]\nx = 1\n"},
        EditCase{"ANewKeyInAnEmptyTable", "# top\n[solar]\n\n# end\n", "solar.url",
                 "https://a.example", "# top\n[solar]\nurl = \"https://a.example\"\n\n# end\n"},
        EditCase{"ANewTableAtTheEndAfterABlankLine", "callsign = \"W1AW\"\n", "solar.url",
                 "https://a.example", "callsign = \"W1AW\"\n\n[solar]\nurl = \"https://a.example\"\n"},
        EditCase{"ANewTableAfterTheBlankLineThereIs", "callsign = \"W1AW\"\n\n", "solar.url",
                 "https://a.example", "callsign = \"W1AW\"\n\n[solar]\nurl = \"https://a.example\"\n"},
        EditCase{"ANewRootKeyBeforeTheCommentOfTheFirstTable",
                 "# settings\n\n# the forecast\n[solar]\nurl = \"https://a.example\"\n", "station",
                 "FN42",
                 "# settings\n\nstation = \"FN42\"\n# the forecast\n[solar]\n"
                 "url = \"https://a.example\"\n"},
        EditCase{"ANewRootKeyAtTheTopBeforeATable", "[solar]\nurl = \"https://a.example\"\n",
                 "station", "FN42", "station = \"FN42\"\n[solar]\nurl = \"https://a.example\"\n"},
        EditCase{"ANewKeyInAFileWithoutAFinalLineEnd", "callsign = \"W1AW\"", "paper", "a4",
                 "callsign = \"W1AW\"\npaper = \"a4\"\n"},
        EditCase{"LineEndsAsTheFilesOwn", "callsign = \"W1AW\"\r\n\r\n[solar]\r\n", "paper", "a4",
                 "callsign = \"W1AW\"\r\npaper = \"a4\"\r\n\r\n[solar]\r\n"},
        EditCase{"ANewTableWithTheFilesLineEnds", "callsign = \"W1AW\"\r\n", "solar.url",
                 "https://a.example",
                 "callsign = \"W1AW\"\r\n\r\n[solar]\r\nurl = \"https://a.example\"\r\n"},
        EditCase{"EscapesInABasicString", "", "printer", "C:\\copies \"new\"",
                 "printer = \"C:\\\\copies \\\"new\\\"\"\n"},
        EditCase{"OtherCharactersAsTheyAre", "", "callsign", "\xc3\x84' \xe2\x82\xac",
                 "callsign = \"\xc3\x84' \xe2\x82\xac\"\n"},
        EditCase{"AfterCharactersOfSeveralBytes",
                 "callsign = \"\xc3\x84\xc3\x96\" # f\xc3\xbcr mich\nx = 1\n", "callsign", "W1AW",
                 "callsign = \"W1AW\" # f\xc3\xbcr mich\nx = 1\n"},
        EditCase{"AValueOfTheWrongType", "paper = 4 # oops\n", "paper", "a4",
                 "paper = \"a4\" # oops\n"},
        EditCase{"AValueOverSeveralLines",
                 "callsign = \"\"\"\nW1AW\"\"\"\nformat = \"csv\"\n", "callsign", "K1ABC",
                 "callsign = \"K1ABC\"\nformat = \"csv\"\n"},
        EditCase{"DottedKeysStayDotted",
                 "solar.url = \"https://a.example\"\ncallsign = \"W1AW\"\n", "solar.ca_file",
                 "/c.pem",
                 "solar.url = \"https://a.example\"\nsolar.ca_file = \"/c.pem\"\n"
                 "callsign = \"W1AW\"\n"},
        EditCase{"InPlaceInAnInlineTable", "solar = { url = \"https://a.example\" }\n",
                 "solar.url", "https://b.example", "solar = { url = \"https://b.example\" }\n"},
        EditCase{"ATableAfterItsSubtable", "[solar.more]\nx = 1\n", "solar.url",
                 "https://a.example", "[solar.more]\nx = 1\n\n[solar]\nurl = \"https://a.example\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A key goes with its whole line, including the comment behind the value, while comments on their
// own lines stay. An array over three lines takes all three with it. Removing the last key of
// [solar] leaves the header. Removing a table takes its header and its keys: from [extras] with a
// and b, only the blank line and "# keep me" remain. An array of tables loses both of its
// [[extra]] parts. An absent key gives the text back unchanged, even when solar is a text and
// cannot hold url.
INSTANTIATE_TEST_SUITE_P(
    Unset, Edit,
    ::testing::Values(
        EditCase{"ARootKeyAndItsComment", commented, "callsign", std::nullopt,
                 "# My settings\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "url = \"https://mirror.example/swpc\"  # kept up to date\n"
                 "\n"
                 "# end\n"},
        EditCase{"ATableKeyKeepingTheTable", commented, "solar.url", std::nullopt,
                 "# My settings\n"
                 "callsign = \"W1AW\"   # the club's\n"
                 "\n"
                 "# where I am\n"
                 "station = \"FN42\"\n"
                 "\n"
                 "# the forecast, from a mirror\n"
                 "[solar]\n"
                 "\n"
                 "# end\n"},
        EditCase{"AKeyThatIsNotThere", commented, "paper", std::nullopt, commented},
        EditCase{"AKeyOfATableThatIsNotThere", "callsign = \"W1AW\"\n", "solar.url", std::nullopt,
                 "callsign = \"W1AW\"\n"},
        EditCase{"AKeyUnderAValueThatIsNoTable", "solar = \"x\"\n", "solar.url", std::nullopt,
                 "solar = \"x\"\n"},
        EditCase{"AValueOverSeveralLines", "callsign = [\n  \"a\",\n]\nformat = \"csv\"\n",
                 "callsign", std::nullopt, "format = \"csv\"\n"},
        EditCase{"ADottedKey", "solar.url = \"u\"\nsolar.ca_file = \"c\"\n", "solar.url",
                 std::nullopt, "solar.ca_file = \"c\"\n"},
        EditCase{"AnUnknownTableWithItsKeys",
                 "[extras]\na = 1  # one\n\n# keep me\nb = 2\n[solar]\nurl = \"u\"\n", "extras",
                 std::nullopt, "\n# keep me\n[solar]\nurl = \"u\"\n"},
        EditCase{"AnInlineTable", "solar = { url = \"u\" }\npaper = \"a4\"\n", "solar",
                 std::nullopt, "paper = \"a4\"\n"},
        EditCase{"TheLastLineWithoutALineEnd", "paper = \"a4\"\r\ncallsign = \"W1AW\"", "callsign",
                 std::nullopt, "paper = \"a4\"\r\n"},
        EditCase{"AnArrayOfTables", "[[extra]]\na = 1\n[[extra]]\na = 2\n[solar]\n", "extra",
                 std::nullopt, "[solar]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An edit that must throw instead of giving a text. No text is returned, so a caller has nothing
// half changed to write.
struct RefusalCase {
  const char* name;
  std::string text;
  std::string key;
  std::optional<std::string> value;  // nullopt: unset
  int line;
  // A part of the reason, as the parser's own words may surround it.
  std::string what;
};

class RefusedEdit : public ::testing::TestWithParam<RefusalCase> {};

// Faults come as TextProblem, with a line but no path, because these functions see only the text.
TEST_P(RefusedEdit, IsToldWithItsLine) {
  const RefusalCase& c = GetParam();
  try {
    // The same choice between set and unset as in the Edit tests; the result is dropped because
    // only the throw counts.
    c.value ? withValue(c.text, c.key, *c.value) : withoutKey(c.text, c.key);
    FAIL() << "edited";
  } catch (const TextProblem& problem) {
    // An exception of another type is not caught here and fails the test.
    EXPECT_EQ(problem.line, c.line);
    EXPECT_THAT(problem.what, HasSubstr(c.what));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedEdit,
    ::testing::Values(
        RefusalCase{"SetInAFileThatIsNotToml", "paper = \"a4\"\ncallsign = \n", "paper", "letter",
                    2, "not TOML"},
        RefusalCase{"UnsetInAFileThatIsNotToml", "paper = \"a4\n", "paper", std::nullopt, 1,
                    "not TOML"},
        RefusalCase{"SetInAFileThatIsNotUtf8", "# \xff\npaper = \"a4\"\n", "paper", "letter", 1,
                    "not UTF-8"},
        RefusalCase{"ANewKeyInAnInlineTable", "\nsolar = { url = \"u\" }\n", "solar.ca_file",
                    "/c.pem", 2, "solar is an inline table; change its line by hand"},
        RefusalCase{"UnsetInsideAnInlineTable", "solar = { url = \"u\", ca_file = \"c\" }\n",
                    "solar.url", std::nullopt, 1, "inside an inline table"},
        RefusalCase{"UnderAValueThatIsNoTable", "paper = \"a4\"\nsolar = \"x\"\n", "solar.url",
                    "https://a.example", 2, "solar is text, not a table"},
        RefusalCase{"ATableForAValue", "[solar]\nurl = \"u\"\n", "solar", "x", 1,
                    "solar is a table, not a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks a key up by its dotted name without changing anything, and treats tables as keys too.
TEST(Edit, TellsWhetherTheTextHoldsAKey) {
  EXPECT_TRUE(holdsKey("[solar]\nurl = \"u\"\n", "solar.url"));
  // An empty table is held, so it can be found by its name even with nothing in it.
  EXPECT_TRUE(holdsKey("[solar]\n", "solar"));
  // The table being there is not enough: the last part of the name must be found as well.
  EXPECT_FALSE(holdsKey("[solar]\n", "solar.url"));
  EXPECT_FALSE(holdsKey("paper = \"a4\"\n", "callsign"));
}

}  // namespace
}  // namespace quorvex::settings
