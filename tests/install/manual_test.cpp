// The manual page (doc/quorvex.1): groff finds nothing in it to warn
// about, man renders its table; its EXIT STATUS table is the README's, row
// for row; and each row of that table holds for real runs of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "fixtures.h"
#include "run_program.h"
#include "solar/cache.h"
#include "solar/stored_table.h"

namespace quorvex {
namespace {

// QUORVEX_SOURCE_DIR must be a string literal, since it is joined to the rest of the path at
// compile time. Both documents are thus read from the source tree, not from an installed copy.
const std::string manualPage = QUORVEX_SOURCE_DIR "/doc/quorvex.1";
const std::string readme = QUORVEX_SOURCE_DIR "/README.md";

// A file that cannot be opened gives an empty list, not an error, so a test must check that it got
// lines before it trusts a result drawn from them.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Turns a run of spaces, tabs and line ends into one space and trims both ends: "  a \n b " gives
// "a b". This lets a manual cell broken over several source lines equal the README's one-line
// cell.
std::string collapsedSpaces(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at each position and the loop
// would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A table cell as a reader sees it, without the markup of either source.
std::string markdownText(const std::string& cell) {
  // "`a \| b`" becomes "a | b": the backticks go, and the bar that Markdown needs escaped within a
  // table becomes a plain one.
  return collapsedSpaces(replaced(replaced(cell, "`", ""), "\\|", "|"));
}

// Font changes go first, in their three spellings \f[name], \f(xx and \fB, so "\fBplan\fR" gives
// "plan". The one-character form must stay last in the pattern: tried earlier, it would take only
// "\f[" and leave the font's name in the text.
std::string roffText(const std::string& cell) {
  std::string text = std::regex_replace(cell, std::regex(R"(\\f(\[[^\]]*\]|\(..|.))"), "");
  // The pairs are applied in this order, and \e has to be last. The backslash it yields must not
  // be read as the start of another escape: "\e-" should end as "\-", but with \e first it would
  // go on to become "-".
  for (const auto& [escape, character] :
       std::vector<std::pair<std::string, std::string>>{{"\\-", "-"}, {"\\(dq", "\""}, {"\\(ti", "~"},
                                                        {"\\&", ""}, {"\\%", ""}, {"\\ ", " "}, {"\\e", "\\"}}) {
    text = replaced(text, escape, character);
  }
  return collapsedSpaces(text);
}

// One line of the exit status table in plain text, whichever document it came from. Equality
// compares the three cells exactly, so wording that differs by one character is a mismatch.
struct Row {
  std::string status;
  std::string command;
  std::string when;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's own namespace;
// otherwise a failed comparison would print raw bytes instead of the cells.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.status << " | " << row.command << " | " << row.when;
}

// The rows between <!-- exit-status:begin --> and <!-- exit-status:end -->,
// the heading first.
std::vector<Row> readmeRows() {
  // Stays empty if the begin marker is missing or not alone on its line, which the size check in
  // the comparing test then reports.
  std::vector<Row> rows;
  bool inside = false;
  for (const std::string& line : linesOf(readme)) {
    if (line == "<!-- exit-status:begin -->") inside = true;
    if (line == "<!-- exit-status:end -->") break;
    // A separator row written as |---|---| is passed over too, because a dash and not a space
    // follows its first bar.
    if (!inside || line.rfind("| ", 0) != 0) continue;
    // The first two cells hold no bar; the last may hold an escaped one.
    const std::size_t first = line.find(" | ", 2);
    // If the first bar was not found, npos + 3 wraps round to 2. That only repeats the search, and
    // the next line drops the row.
    const std::size_t second = line.find(" | ", first + 3);
    if (first == std::string::npos || second == std::string::npos) continue;
    // For "| 0 | plan | done |", first is 3 and second is 10. The cells are then 1 character from
    // 2, 4 from 6 and 4 from 13. The last 2 taken off the length are the closing " |", so a row
    // must end with exactly that.
    rows.push_back({markdownText(line.substr(2, first - 2)),
                    markdownText(line.substr(first + 3, second - first - 3)),
                    markdownText(line.substr(second + 3, line.size() - second - 3 - 2))});
  }
  return rows;
}

// The rows of the tbl table under .SH EXIT STATUS, the heading first: cells
// split at the table's tab character, text blocks (T{ ... T}) joined.
std::vector<Row> manualRows() {
  // The index `at` only moves forward through the page: heading, table start, options, formats,
  // data. Each step checks it against the end, so a page that lacks one of these gives no rows
  // instead of a read past the list.
  const std::vector<std::string> lines = linesOf(manualPage);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != ".SH EXIT STATUS") ++at;
  while (at < lines.size() && lines[at] != ".TS") ++at;
  // Steps from .TS to the line after it, which may hold the table's options. With no table found
  // this goes one past the end, which the later bounds checks allow for.
  ++at;
  char tab = '\t';
  std::smatch m;
  // An options line such as "allbox tab(@);" makes @ the separator; without that option the real
  // tab character stands.
  if (at < lines.size() && std::regex_search(lines[at], m, std::regex(R"(tab\((.)\))"))) tab = m[1].str()[0];
  while (at < lines.size() && (lines[at].empty() || lines[at].back() != '.')) ++at;  // the options and formats
  // The line that ended in a full stop was the last of the formats, so the data begin on the next
  // one.
  ++at;
  std::vector<Row> rows;
  for (; at < lines.size() && lines[at] != ".TE"; ++at) {
    // Requests, and the lone _ or = that tbl draws as a rule across the table, carry no cells.
    if (lines[at].empty() || lines[at][0] == '.' || lines[at] == "_" || lines[at] == "=") continue;
    std::vector<std::string> cells;
    // `rest` is the unread part of the row. With @ as separator, "0@plan@T{" gives "0", then
    // "plan", and then the text block, whose lines are taken from the ones that follow.
    std::string rest = lines[at];
    while (true) {
      std::string cell;
      // tbl opens a text block with T{ at the end of a data line, so comparing the whole remainder
      // is enough.
      if (rest == "T{") {
        while (++at < lines.size() && lines[at].rfind("T}", 0) != 0) cell += lines[at] + "\n";
        // The block moved the outer index on to its T} line, and further cells may follow there,
        // as in "T}@more". A block that is never closed runs to the end of the page and leaves
        // nothing to read.
        rest = at < lines.size() ? lines[at].substr(2) : "";
      } else {
        const std::size_t end = rest.find(tab);
        cell = rest.substr(0, end);
        // The separator stays at the front, which keeps "a" apart from "a@": the first ends the
        // row, the second still yields an empty cell after the "a".
        rest = end == std::string::npos ? "" : rest.substr(end);
      }
      cells.push_back(roffText(cell));
      if (rest.empty()) break;
      rest.erase(0, 1);  // the tab
    }
    // Pads a short row with empty cells so that the three indexes below are valid; the row then
    // shows up as a mismatch.
    cells.resize(3);
    rows.push_back({cells[0], cells[1], cells[2]});
  }
  return rows;
}

// A page with a table names tbl on its first line, for whatever formats it
// (man-db runs tbl unasked, other formatters do not).
TEST(ManualPage, DeclaresTblForItsTable) {
  const std::vector<std::string> lines = linesOf(manualPage);
  // Must come before the search for .TS: a page that could not be read has no .TS either, and
  // would be skipped as one without a table.
  ASSERT_FALSE(lines.empty());
  if (std::find(lines.begin(), lines.end(), ".TS") == lines.end()) GTEST_SKIP() << "no table";
  // The whole line has to match: '\" t and '\" et pass, while a line with anything after the
  // letters does not.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"('\\" [egprtv]*t[egprtv]*)"))) << lines[0];
}

TEST(ManualPage, GroffFindsNothingToWarnAbout) {
  for (const char* device : {"-Tps", "-Tutf8"}) {
    SCOPED_TRACE(device);
    testing::RunOptions options;
    // -ww turns on groff's warnings, -t runs tbl and -z drops the formatted page, so what remains
    // to judge is standard error. Both devices are tried because they differ in fonts and
    // characters.
    options.arguments = {"-ww", "-z", "-t", "-man", device, manualPage};
    const testing::RunResult run = testing::runProgram(GROFF_PROGRAM, "", options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

// The page as man shows it at 80 columns: no warning, and the table as
// columns within the 80, without a word of tbl's own.
TEST(ManualPage, ManRendersTheTableOfExitStatusesIn80Columns) {
  if (std::string(MAN_PROGRAM).empty()) GTEST_SKIP() << "man is not installed";
  testing::RunOptions options;
  options.arguments = {"--warnings", "-E", "UTF-8", "-l", manualPage};
  // Fixes what would otherwise come from the caller's surroundings: the width that the 80-column
  // check relies on, a UTF-8 locale, and a pager that does not wait for a key.
  options.environment = {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}, {"MANPAGER", "cat"}, {"PAGER", "cat"},
                         {"MAN_KEEP_FORMATTING", ""}};
  const testing::RunResult run = testing::runProgram(MAN_PROGRAM, "", options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The string is not raw, so \b is the backspace character itself and not the regex word
  // boundary. "A\bA", a bold A, becomes "A"; without this the searches for headings below could
  // miss them.
  const std::string rendered = std::regex_replace(run.out, std::regex(".\b"), "");  // overstrikes
  const std::size_t section = rendered.find("\nEXIT STATUS\n");
  ASSERT_NE(section, std::string::npos);
  // If no EXAMPLE heading follows, the length comes out larger than what is left and substr takes
  // the rest of the page.
  const std::string table = rendered.substr(section, rendered.find("\nEXAMPLE\n") - section);
  EXPECT_NE(table.find("Status  Command"), std::string::npos) << table;
  EXPECT_NE(table.find("\n       141 "), std::string::npos) << table;
  // These are marks of the table's source, which would show if it reached the page without being
  // laid out.
  for (const char* word : {"T{", "T}", "@"}) EXPECT_EQ(table.find(word), std::string::npos) << word;
  for (const std::string& line : e2e::rows(table)) {
    std::size_t characters = 0;
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes, which have the form
    // 10xxxxxx. In C3 A9, C3 counts and A9 does not, giving 1. Each character is taken to fill one
    // column.
    for (const unsigned char c : line) characters += (c & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
  }
}

TEST(ExitStatuses, TheManualListsTheReadmeRowsInOrder) {
  const std::vector<Row> inReadme = readmeRows();
  const std::vector<Row> inManual = manualRows();
  // Without this, two parsers that both found nothing would agree and the test would pass. It also
  // makes the call to front() below valid.
  ASSERT_GT(inReadme.size(), 10u);
  EXPECT_EQ(inReadme.front(), (Row{"Status", "Command", "When"}));
  // The shared length is compared pair by pair and the surplus of the longer table is reported row
  // by row, so one run shows each difference. A row inserted in the middle makes the ones after it
  // differ too.
  const std::size_t common = std::min(inReadme.size(), inManual.size());
  for (std::size_t n = 0; n < common; ++n) EXPECT_EQ(inManual[n], inReadme[n]) << "row " << n;
  for (std::size_t n = common; n < inReadme.size(); ++n) ADD_FAILURE() << "not in the manual: " << inReadme[n];
  for (std::size_t n = common; n < inManual.size(); ++n) ADD_FAILURE() << "not in the README: " << inManual[n];
}

// --- The table against real runs ---------------------------------------

// The statuses these runs stand for: 3 (a fault or an output that cannot
// be written) is left to the tests of those, 130 (Ctrl-C) to the terminal's.
const std::set<std::string> statusesRun = {"0", "1", "2", "141", "255"};

// What "every command" stands for in the table. A name added here needs a run for each tested
// status whose row says "every command", or the last check of the fixture's test fails.
const std::vector<std::string> commands = {"predict", "plan", "map", "solar", "config"};

// "predict, plan" gives "predict" and "plan"; an empty cell gives no parts.
std::vector<std::string> partsOf(const std::string& cell) {
  std::vector<std::string> parts;
  std::stringstream in(cell);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(collapsedSpaces(part));
  return parts;
}

bool namesEveryCommand(const std::string& cell) {
  for (const std::string& part : partsOf(cell)) {
    if (part == "every command") return true;
  }
  return false;
}

// A Command cell as the names of what it covers: "the dialogue", a
// command, or one of the program's own options (--version).
std::set<std::string> namesIn(const std::string& cell) {
  std::set<std::string> names;
  for (const std::string& part : partsOf(cell)) {
    if (part == "every command") {
      names.insert(commands.begin(), commands.end());
    } else if (part.rfind("the dialogue", 0) == 0) {
      // Matched by its beginning, so a cell that adds words after "the dialogue" still gives the
      // same name that nameOf gives a run without arguments.
      names.insert("the dialogue");
    } else {
      names.insert(part);
    }
  }
  return names;
}

using Words = std::vector<std::string>;
using Environment = std::map<std::string, std::string>;

// One run of the program and the outcome expected of it. The status is text so that it can be
// looked up directly among the table's cells.
struct RealRun {
  std::string status;
  Words arguments;              // none: the dialogue
  std::string input;
  Environment environment;
  std::string reason;           // on standard error; "" for a run that says nothing
  bool usageLine = false;       // a wrong command line's usage line above the reason
  bool readerGone = false;      // standard output a pipe whose reader has gone
};

// A run that ends with `status`, saying `reason` on standard error.
RealRun ending(std::string status, Words arguments, std::string reason, Environment environment = {},
               std::string input = "") {
  RealRun run;
  run.status = std::move(status);
  run.arguments = std::move(arguments);
  run.input = std::move(input);
  run.environment = std::move(environment);
  run.reason = std::move(reason);
  return run;
}

// Takes the input before the environment, the other way round from ending(), so arguments moved
// from one call to the other have to be swapped.
RealRun done(Words arguments, std::string input = "", Environment environment = {}) {
  return ending("0", std::move(arguments), "", std::move(environment), std::move(input));
}

// A wrong command line: the usage line, then the reason.
RealRun wrong(Words arguments, std::string reason) {
  // The flag is checked both ways: these runs must open standard error with the usage line, and a
  // status 2 built with ending() alone must not.
  RealRun run = ending("2", std::move(arguments), std::move(reason));
  run.usageLine = true;
  return run;
}

RealRun withoutReader(Words arguments, std::string input = "", Environment environment = {}) {
  // 141 is 128 + 13, the way a shell reports a process ended by SIGPIPE, whose number is 13. The
  // empty reason requires such a run to leave standard error empty.
  RealRun run = ending("141", std::move(arguments), "", std::move(environment), std::move(input));
  run.readerGone = true;
  return run;
}

// What a run stands for in the table: the dialogue, its command, or the
// program's option.
std::string nameOf(const RealRun& run) { return run.arguments.empty() ? "the dialogue" : run.arguments[0]; }

// Prepares one good solar table and three small input files in a scratch folder. Runs reach them
// through environment variables or arguments, so each case chooses which settings or table it
// sees.
class ExitStatusRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(faulty_) << "paper = \"a5\"\n";
    std::ofstream(notToml_) << "station =\n";
    std::ofstream(destinations_) << "paris\nnowhere at all\n";
    const solar::CheckedDownload download = solar::checkDownload(
        solar::fixtures::predicted, solar::fixtures::observed, std::chrono::system_clock::now(),
        "http://127.0.0.1/");
    // Runs that need a table get withTable_ as XDG_CACHE_HOME, and the program's folder beneath it
    // is quorvex.
    solar::storeTableText(withTable_ + "/quorvex", download.fileText);
  }

  std::vector<RealRun> runs() const {
    // Adding "D\n" answers that last prompt. Both with and without it the expected status is 0,
    // whereas input that stops inside a case is expected to end with 1.
    const std::string typedCase = "W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\n";  // up to the next-case prompt
    const Environment faultyFile = {{"QUORVEX_CONFIG", faulty_}};
    const Environment table = {{"XDG_CACHE_HOME", withTable_}};
    // Messages are searched for as substrings, so these need only the part that identifies the
    // fault, not what is printed before or after it.
    const std::string faultyPaper = "paper: \"a5\" is not a paper size";
    const std::string noTable = "there is no solar table yet";
    const Words predict = {"predict", "FN42", "paris", "--ssn", "100"};
    const Words plan = {"plan", "FN42", "paris", "--ssn", "100"};
    const Words mapCsv = {"map", "FN42", "--ssn", "100", "--format", "csv"};
    // Gives the sunspot number, so these runs need no solar table, but no format: each use adds
    // its own --format or --output.
    const auto map = [](const Words& more) {
      Words arguments = {"map", "FN42", "--ssn", "100"};
      arguments.insert(arguments.end(), more.begin(), more.end());
      return arguments;
    };
    // The list is taken by value, so extending predict or plan here leaves the shared one as it
    // was for other cases.
    const auto withWords = [](Words words, const Words& more) {
      words.insert(words.end(), more.begin(), more.end());
      return words;
    };
    // The order does not matter. Each entry must match a row of the README's table, the one ending
    // with 3 included, although the opposite check, from rows to runs, leaves that status out.
    return {
        done({}, typedCase + "D\n"),
        done({}, typedCase),
        done(predict),
        done(plan),
        done(mapCsv),
        done({"solar", "show"}, "", table),
        done({"config", "path"}),
        done({"--help"}),
        done({"predict", "--help"}),
        done({"--version"}),

        ending("1", {}, "input ended before the case was complete", {}, "W1AW\n9\n42,71\n"),
        ending("1", {}, faultyPaper, faultyFile, typedCase + "D\n"),
        ending("1", predict, faultyPaper, faultyFile),
        ending("1", predict, "QUORVEX_PAPER: \"a5\" is not a paper size", {{"QUORVEX_PAPER", "a5"}}),
        ending("1", plan, faultyPaper, faultyFile),
        ending("1", {"map", "--ssn", "100", "--format", "csv"}, faultyPaper, faultyFile),  // FROM from the settings
        ending("1", {"solar", "show"}, faultyPaper, faultyFile),
        ending("1", {"predict", "FN42", "paris", "--ssn", "-1"}, "the sunspot number must be 0 or more"),
        ending("1", {"predict", "--batch", "/nonexistent/cases"}, "/nonexistent/cases: No such file"),
        ending("1", {"predict", "--batch", "-"}, "line 2: TO", {}, "FN42 paris --ssn 100\nFN42 nowhere --ssn 100\n"),
        ending("1", {"plan", "FN42", "--ssn", "100"}, "no destination"),
        ending("1", withWords(plan, {"--to-file", destinations_}), "line 2: TO"),
        ending("1", withWords(plan, {"--to-file", "/nonexistent/places"}), "/nonexistent/places: No such file"),
        ending("1", map({"--hour", "24", "--format", "csv"}), "--hour 24 is not an hour"),
        ending("1", map({"--to", "FN42", "--output", scratch_ / "map.png"}), "is the station itself"),
        ending("3", map({"--output", "/nonexistent/folder/map.csv"}), "cannot write /nonexistent/folder/map.csv"),
        ending("1", {"predict", "FN42", "paris"}, noTable),
        ending("1", {"plan", "FN42", "paris"}, noTable),
        ending("1", {"map", "FN42", "--format", "csv"}, noTable),
        ending("1", {"solar", "show"}, "no solar table yet"),
        ending("1", {"solar", "show", "--month", "2020-01"}, "2020-01 is not in the solar table", table),
        ending("1", {"config", "show"}, faultyPaper, faultyFile),
        ending("1", {"config", "set", "paper", "a5"}, faultyPaper, {{"QUORVEX_CONFIG", scratch_ / "new.toml"}}),
        ending("1", {"config", "set", "colour", "red"}, "colour: not a setting", faultyFile),
        ending("1", {"config", "unset", "station"}, "not TOML", {{"QUORVEX_CONFIG", notToml_}}),
        ending("1", {"config", "set", "station", "FN42"}, "there is no settings file to change"),

        wrong(withWords(predict, {"--flux", "100"}), "exclude each other"),
        wrong(withWords(predict, {"--colour"}), "--colour"),
        wrong(withWords(predict, {"--format", "xml"}), "not xml"),
        wrong(withWords(plan, {"--band", "21m"}), "\"21m\" is not a band"),
        wrong(withWords(plan, {"--date"}), "--date"),
        wrong(map({"--hour", "0x3", "--format", "csv"}), "not a whole number in decimal"),
        wrong(map({"--flux", "100"}), "exclude each other"),
        wrong({"solar"}, "A subcommand is required"),
        wrong({"solar", "show", "--month", "2027-13"}, "a month is YYYY-MM"),
        wrong({"config", "set", "station"}, "VALUE is required"),
        wrong({"--colour"}, "--colour"),
        wrong({"--plain", "predict"}, "it takes no command"),
        // map's own checks of its options, without the usage line.
        ending("2", map({"--grid", "3"}), "--grid must be 2, 1 or 0.5"),
        ending("2", map({"--projection", "mercator", "--format", "svg"}), "--projection mercator"),
        ending("2", map({"--hours", "all", "--hour", "3", "--format", "png"}), "--hours all"),
        ending("2", map({"--hours", "all", "--format", "geotiff"}), "--hours all"),
        ending("2", map({"--band", "20m", "--format", "geojson"}), "--band"),
        ending("2", map({"--cells", "--format", "csv"}), "--cells is for --format geojson"),
        ending("2", map({"--output", scratch_ / "map.xyz"}), "cannot tell the format"),
        ending("2", map({"--format", "terminal"}), "needs a full-screen terminal"),

        withoutReader(predict),
        withoutReader({"plan", "FN42", "--presets", "--ssn", "100"}),
        withoutReader(mapCsv),
        withoutReader({"--version"}),
        withoutReader({"--help"}),
        withoutReader({"--completions", "bash"}),
        withoutReader({"config", "path"}),
        withoutReader({"solar", "show"}, "", table),
        withoutReader({}, typedCase + "D\n"),

        ending("255", {}, "Overflow in module QUORVEX", {}, "W1AW\n9\n42,71\n15,3\nF\n1e15\n"),
        ending("255", {}, "Device unavailable", {{"QUORVEX_PRINTER", "/nonexistent/folder/copy.prn"}},
               "W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\n"),
    };
  }

  // Must stay the first member: the paths below are built from it, and members are initialised in
  // the order of their declaration.
  e2e::TempDir scratch_;
  const std::string faulty_ = scratch_ / "faulty.toml";
  const std::string notToml_ = scratch_ / "not-toml.toml";
  const std::string destinations_ = scratch_ / "destinations.txt";
  const std::string withTable_ = scratch_ / "cache";
};

TEST_F(ExitStatusRuns, EachRunEndsAsTheTableSays) {
  // The check goes both ways. Each run's pair of status and name must be documented, and each
  // documented pair of a tested status must have been run, so neither the table nor the list of
  // runs can grow alone.
  const std::vector<Row> rows = readmeRows();
  std::set<std::pair<std::string, std::string>> documented;  // (status, name)
  std::set<std::string> everyCommandStatuses;
  for (const Row& row : rows) {
    // The heading row goes in as well, harmlessly, since no run has the status "Status".
    for (const std::string& name : namesIn(row.command)) documented.insert({row.status, name});
    if (namesEveryCommand(row.command)) everyCommandStatuses.insert(row.status);
  }
  std::set<std::pair<std::string, std::string>> exercised;
  for (const RealRun& run : runs()) {
    std::string what = run.status + ": quorvex";
    for (const std::string& word : run.arguments) what += " " + word;
    SCOPED_TRACE(what);
    const std::string name = nameOf(run);
    // The program's own options answer to "every command".
    const bool covered = documented.count({run.status, name}) ||
                         (name.rfind("--", 0) == 0 && everyCommandStatuses.count(run.status));
    // Not fatal, so the program is still run and its real status is reported beside the gap in the
    // table.
    EXPECT_TRUE(covered) << "no row of the table says " << name << " ends with " << run.status;
    exercised.insert({run.status, name});

    testing::RunOptions options;
    options.arguments = run.arguments;
    options.environment = run.environment;
    // A fixed date keeps results from changing with the day the tests are run. emplace leaves a
    // date that a case sets for itself in place.
    options.environment.emplace("QUORVEX_TODAY", "2027-01-15");
    options.outputUnread = run.readerGone;
    const testing::RunResult result = testing::runQuorvex(run.input, options);
    EXPECT_EQ(std::to_string(result.status), run.status) << result.err;
    if (run.reason.empty()) {
      // A successful run may write to standard error, and that is not judged; a silent failure,
      // here the runs whose reader has gone, must leave it empty.
      if (run.status != "0") {
        EXPECT_EQ(result.err, "");
      }
    } else {
      EXPECT_NE(result.err.find(run.reason), std::string::npos) << result.err;
      // rfind from position 0 matches only at the very start, so a usage line further down does
      // not count. Comparing with the flag also fails a run that prints one where none is due.
      EXPECT_EQ(result.err.rfind("usage: quorvex", 0) == 0, run.usageLine) << result.err;
    }
  }
  // Every row of the statuses run, for each thing it names, has a run.
  for (const Row& row : rows) {
    // Passes over the heading row as well as the statuses that are left to other tests.
    if (!statusesRun.count(row.status)) continue;
    for (const std::string& name : namesIn(row.command)) {
      EXPECT_TRUE(exercised.count({row.status, name})) << "no run for the row " << row << " (" << name << ")";
    }
  }
}

}  // namespace
}  // namespace quorvex
