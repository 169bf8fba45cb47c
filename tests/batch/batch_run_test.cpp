// predict's batch without the program: each line's words through a small
// reader of the test's own, every bad line or failed case said by its
// number and left out as if it were never given, the CSV's columns once,
// and the exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "outputs/predict_output.h"
#include "memory_printer.h"
#include "zone/local_time.h"

namespace quorvex::batch {
namespace {

// FROM TO, then --date, --ssn, --flux and --flag each with a value; any
// other word is refused as a usage fault.
Expected<CaseWords> wordsOfLine(const std::string& line, long) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  CaseWords c;
  // Stays 0 when the line has fewer than two words, so a lone "FN42" is read as an option below
  // and refused by name.
  std::size_t at = 0;
  if (words.size() >= 2) {
    c.from = words[0];
    c.to = words[1];
    at = 2;
  }
  // Words go in pairs of option and value; an option given twice keeps its last value.
  for (; at < words.size(); at += 2) {
    std::string* value = words[at] == "--date"   ? &c.dateAndActivity.date
                         : words[at] == "--ssn"  ? &c.dateAndActivity.sunspotNumber
                         : words[at] == "--flux" ? &c.dateAndActivity.solarFlux
                         : words[at] == "--flag" ? &c.flag
                                                 : nullptr;
    // Refuses an unknown word, and an option that ends the line: in "FN42 paris --date" at is 2
    // and at + 1 equals the 3 words. This check also keeps the read of words[at + 1] inside the
    // vector.
    if (!value || at + 1 == words.size()) return Refusal{Refusal::Kind::usage, "not expected: " + words[at]};
    *value = words[at + 1];
  }
  return c;
}

struct Ran {
  // Stays -1 when run() could not open its output file.
  int status = -1;
  std::string output;
  std::string messages;
};

// Each test gets a fresh fixture, but several run() calls in one test share output_ and printer_,
// so a format stays set and printed bytes add up.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    zone_ = zone::Zone::named("UTC", why);
    ASSERT_TRUE(zone_) << why;
    // Points into zone_, which must not be reset or replaced while output_ is in use. The fixed
    // zone and day keep the results independent of the machine's own clock.
    output_.clock.homeZone = &*zone_;
    output_.clock.today = CalendarDate{2027, 3, 15};
  }

  Ran run(const std::string& input, const char* outPath = nullptr) {
    std::istringstream in(input);
    // A temporary file can be read back; a named path is opened for writing only, so output then
    // stays empty.
    std::FILE* out = outPath ? std::fopen(outPath, "w") : std::tmpfile();
    Ran result;
    EXPECT_NE(out, nullptr);
    if (!out) return result;
    result.status = runBatch(in, out, output_, wordsOfLine, printer_,
                             [&](const std::string& text) { result.messages += text + "\n"; });
    if (!outPath) {
      // A stream must be repositioned between writing and reading; this also flushes what was
      // written.
      std::rewind(out);
      for (int c; (c = std::fgetc(out)) != EOF;) result.output += static_cast<char>(c);
    }
    std::fclose(out);
    return result;
  }

  // Declared before output_, which points into it, so it is destroyed after it.
  std::optional<zone::Zone> zone_;
  BatchOutput output_;
  MemoryPrinter printer_;
};

// Takes the expected wording from the parser itself; the locator must be one it refuses.
std::string refusalOf(const char* locator) { return parsePosition(locator, End::to).refusal().text; }

TEST_F(BatchRun, ABadLineOrAFailedCaseIsSaidByItsNumberAndLeftOut) {
  const std::string paris = "FN42 paris --date 15,3 --ssn 100\n";
  const std::string tokyo = "JO62 PM95 --date 1,7 --flux 150 --flag 14\n";
  struct Row {
    const char* name;
    std::string input;
    std::string same;  // the good lines alone
    int status;
    std::string messages;
  };
  const Row rows[] = {
      {"good lines, comments and blanks", "\xEF\xBB\xBF# cases\n\n" + paris + "  \n" + tokyo, paris + tokyo, 0,
       ""},
      {"a line the reader refuses", paris + "FN42 paris --band 20\n" + tokyo, paris + tokyo, 1,
       "line 2: not expected: --band\n"},
      {"a case the case room refuses", "FN42 XX99 --date 15,3 --ssn 100\n" + tokyo, tokyo, 1,
       "line 1: " + refusalOf("XX99") + "\n"},
      {"a flux beyond the reliable: said, and written", "FN42 paris --date 15,3 --flux 300\n",
       "FN42 paris --date 15,3 --flux 300\n", 0,
       "line 1: " + fluxBeyondReliableNote({"", "", "300"}) + "\n"},
      {"a flux that overflows its conversion", paris + "FN42 paris --date 15,3 --flux 1e38\n", paris, 1,
       "line 2: Overflow in the case FN42 paris --date 15,3 --flux 1e38\n"},
      {"no case at all", "# none\n", "", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // CSV is left out because its rows carry the line number, which shifts once the bad lines are
    // removed.
    for (const OutputFormat format : {OutputFormat::report, OutputFormat::bands, OutputFormat::json}) {
      SCOPED_TRACE(entryOf(format).name);
      output_.format = format;
      const Ran given = run(row.input);
      EXPECT_EQ(given.status, row.status);
      EXPECT_EQ(given.messages, row.messages);
      const Ran clean = run(row.same);
      // Where the input has nothing to leave out, as with the flux note, the second run says the
      // same again; otherwise the good lines alone must be silent.
      EXPECT_EQ(clean.messages, row.same == row.input ? row.messages : "");
      EXPECT_EQ(given.output, clean.output);
      // With no good case nothing at all is written, not even an empty frame in JSON.
      EXPECT_EQ(given.output.empty(), row.same.empty());
    }
  }
}

TEST_F(BatchRun, CsvHasItsColumnsOnceAndEachCaseNumberedByItsLine) {
  output_.format = OutputFormat::csv;
  const Ran csv = run("XX99 paris --date 15,3 --ssn 100\nFN42 paris --date 15,3 --ssn 100\n"
                      "# a note\nJO62 PM95 --date 1,7 --ssn 20\n");
  EXPECT_EQ(csv.status, 1);
  std::vector<std::string> lines;
  std::istringstream in(csv.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One header, then 24 rows for each of the two good cases: 49 lines.
  ASSERT_EQ(lines.size(), 1u + 2 * 24);
  EXPECT_EQ(lines[0] + "\n", outputs::csvHeader(true));
  EXPECT_EQ(lines[0].rfind("case,", 0), 0u) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, 2), i <= 24 ? "2," : "4,") << lines[i];
  }
}

TEST_F(BatchRun, AnOutputThatCannotBeWrittenIsAFault) {
  output_.format = OutputFormat::csv;
  // On Linux this device accepts opening but fails writes for lack of space.
  const Ran full = run("FN42 paris --date 15,3 --ssn 100\n", "/dev/full");
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.messages, "standard output: No space left on device\n");
}

TEST_F(BatchRun, EveryCaseIsPrintedWithPrintAllAndAFailedOneNotAtAll) {
  output_.format = OutputFormat::csv;
  output_.printAll = true;
  run("FN42 paris --date 15,3 --ssn 100\n");
  const std::size_t one = printer_.bytes().size();
  EXPECT_GT(one, 0u);
  // The overflowing case must add nothing to the bytes the first run left in the printer.
  run("FN42 paris --date 15,3 --flux 1e38\n");
  EXPECT_EQ(printer_.bytes().size(), one);
}

TEST_F(BatchRun, ACaseWordsAsAMessageNamesThem) {
  CaseWords words;
  words.from = "FN42";
  words.to = "buenos aires";
  // Date, sunspot number, flux: the empty sunspot number must leave --ssn out of the text.
  words.dateAndActivity = {"15,3", "", "150"};
  words.callsign = "W1AW";
  words.callsignGiven = true;
  words.print = true;
  // Only the value with a blank in it is quoted.
  EXPECT_EQ(wordsOf(words), "FN42 \"buenos aires\" --date 15,3 --flux 150 --callsign W1AW --print");
}

}  // namespace
}  // namespace quorvex::batch
