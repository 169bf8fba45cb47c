// The program driven through standard input and output, as a script would.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using testing::runQuorvex;

using e2e::typed;

// Everything up to the flux prompt of a case from the own station to Paris.
const std::vector<std::string> upToTheFlux = {"W1AW", "9", "42,71", "15,3", "F"};

const std::string heading =
    std::string(79, '=') + "\n" + std::string(36, ' ') + "QUORVEX\n" + std::string(79, '=') + "\n";
// Keeps its newline; the table of prompts below cuts it off to compare a bare row.
const std::string nextCasePrompt =
    "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.\n";

TEST(PipeMode, TheCallsignIsTheFirstLineOfTheTranscript) {
  const auto run = runQuorvex("W1AW\n");
  // The + 1 takes in the newline. Without one in the output, npos + 1 wraps to 0 and the
  // comparison fails on an empty string.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1AW\n");
}

TEST(PipeMode, AnEmptyInputEndsTheRunAtTheCallsignWithStatus1) {
  const auto run = runQuorvex("");
  EXPECT_EQ(run.status, 1);
  // With no answer to echo, the row ends at the question mark, without the blank that otherwise
  // stands before the answer.
  EXPECT_EQ(run.out, "ENTER YOUR CALLSIGN ?\n");
  EXPECT_EQ(run.err, "quorvex: input ended before the case was complete\n");
}

TEST(PipeMode, ControlCharactersAndBadUtf8NeverReachTheTranscript) {
  // Only the escape byte itself goes, so the printable "[31m" stays. The bell and the carriage
  // return vanish too. 0xC3 opens a two-byte character, but 0x28 cannot continue it: the first
  // becomes "?" and the second remains "(".
  const auto run = runQuorvex("W1\x1b[31mAW\x07\xc3\x28\r\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1[31mAW?(\n");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
}

TEST(PipeMode, ACompleteCaseIsEnteredAndTheNextCasePromptFollows) {
  // Four answers are refused and the same question comes again: path 0, latitude 95, 31 April and
  // source x. Each therefore needs its valid answer right behind it, or all later answers would
  // land at the wrong prompts.
  const auto run = runQuorvex(typed({"W1AW", "0", "16", "42,-71", "95,0", "-33.9,-18.4", "31,4",
                                     "30,4", "x", "F", "150", "n", "Y", "14.2", "D"}));
  EXPECT_EQ(run.status, 0);

  // These rows appear in this order; others (the menu, the heading, blank
  // rows) stand between them.
  const std::vector<std::string> rows = {
      "ENTER YOUR CALLSIGN ? W1AW",
      "CHOICE?  Select by path number? 0",
      std::string(29, ' ') + "BAD CHOICE NUMBER",
      " 16           W1AW to a Specified Point",
      "CHOICE?  Select by path number? 16",
      " ENTER LAT AND LONG OF YOUR STATION ? 42,-71",
      "Receiver Lat, Lon (`-' for East and South)? 95,0",
      "INVALID Latitude.  Must be in range (-90 to +90)",
      "Receiver Lat, Lon (`-' for East and South)? -33.9,-18.4",
      "DATE (Day, Month),Example 15,3 ? 31,4",
      "INVALID Day.  Must be in range (1 to 30 )",
      "DATE (Day, Month),Example 15,3 ? 30,4",
      "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux x",
      "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux F",
      "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ? 150",
      "A FLUX OF 150 EQUATES TO A SUNSPOT NUMBER OF 104.96",
      "Want HARDCOPY printout?  Y/N ? n",
      "Want FLAG on MUF above given frequency?  Y/N ? Y",
      "SPECIFY frequency, in MHz ? 14.2",
      "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.",
  };
  std::istringstream transcript(run.out);
  std::string line;
  std::size_t next = 0;
  // One pass over the transcript: next moves on only at an exact match, so a row that comes too
  // early is not counted. The size test stands first because rows[next] must not be read once all
  // have been found.
  while (next < rows.size() && std::getline(transcript, line)) {
    if (line == rows[next]) ++next;
  }
  EXPECT_EQ(next, rows.size()) << "missing, in order: \"" << (next < rows.size() ? rows[next] : "")
                               << "\"\nin the transcript:\n" << run.out;
  // The refusals above have messages of their own or just repeat the question; this one is for
  // answers that do not parse as the numbers asked for.
  EXPECT_EQ(run.out.find("Redo from start"), std::string::npos);
}


TEST(PipeMode, AFatalErrorIsReportedAndEndsWithStatus255) {
  std::vector<std::string> answers = upToTheFlux;
  answers.push_back("1E15");  // the conversion's result overflows a single
  answers.push_back("k");     // the key the report waits for
  const auto run = runQuorvex(typed(answers));
  EXPECT_EQ(run.status, 255);
  // Searches from the end, so the tail begins at the last such notice. If there is none, substr
  // throws std::out_of_range and the test fails here.
  const std::string tail = run.out.substr(run.out.rfind("RESULTS MAY"));
  EXPECT_NE(tail.find("\n\nOverflow in module QUORVEX  at address "), std::string::npos) << tail;
  // 33 is the 31 characters of the sentence and the newline on each side, so nothing may follow
  // the key prompt, not even an echo of the "k".
  EXPECT_EQ(tail.substr(tail.size() - 33), "\nHit any key to return to system\n");
  // The report's line reaches a script on standard error too.
  const std::size_t line = tail.find("Overflow in module");
  // The expected line is cut out of the transcript itself, because it ends in an address that the
  // test does not fix.
  EXPECT_EQ(run.err, "quorvex: " + tail.substr(line, tail.find('\n', line) - line) + "\n");
}

TEST(PipeMode, InputEndingAtEachKindOfPromptEndsTheRun) {
  // Each prompt waits for a line that never comes: the run ends with 1
  // and the message, the prompt the last row of the transcript; at the
  // next-case prompt it is the operator quitting (0), and the fatal
  // report's status stands (255).
  struct Case {
    const char* where;
    std::vector<std::string> typed;
    // Without its newline, which the comparison adds.
    std::string lastRow;
    int status;
  };
  const std::vector<std::string> toParis = {"W1AW", "9", "42,71", "15,3"};
  // Takes the list by value, so toParis stays as it is and can begin many rows of the table.
  const auto then = [](std::vector<std::string> lines, std::initializer_list<std::string> more) {
    lines.insert(lines.end(), more);
    return lines;
  };
  const std::string nextCaseRow = nextCasePrompt.substr(0, nextCasePrompt.size() - 1);
  const std::string yesNo = "Want HARDCOPY printout?  Y/N ?";
  const std::string flag = "Want FLAG on MUF above given frequency?  Y/N ?";
  // The path decides which positions are asked for: 9 wants only the own station, 16 the receiver
  // as well, 17 a transmitter and then a receiver. The answers in each row have to follow that
  // order to stop at the prompt named.
  const Case cases[] = {
      {"the callsign", {}, "ENTER YOUR CALLSIGN ?", 1},
      {"the menu choice", {"W1AW"}, "CHOICE?  Select by path number?", 1},
      {"the menu choice after a bad number", {"W1AW", "18"}, "CHOICE?  Select by path number?", 1},
      {"the own station", {"W1AW", "9"}, " ENTER LAT AND LONG OF YOUR STATION ?", 1},
      {"a number prompt after a refusal", {"W1AW", "9", "x"}, " ENTER LAT AND LONG OF YOUR STATION ?", 1},
      {"the transmitter", {"W1AW", "17"}, "Transmitter Lat, Lon (`-' for East and South)?", 1},
      {"the receiver", {"W1AW", "16", "42,71"}, "Receiver Lat, Lon (`-' for East and South)?", 1},
      {"the receiver after an invalid one", {"W1AW", "17", "40,75", "0,400"},
       "Receiver Lat, Lon (`-' for East and South)?", 1},
      {"the date", {"W1AW", "9", "42,71"}, "DATE (Day, Month),Example 15,3 ?", 1},
      {"the source question", toParis, "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", 1},
      {"the sunspot number", then(toParis, {"S"}), "SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?", 1},
      {"the flux", then(toParis, {"F"}), "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ?", 1},
      {"the flux after one too low", then(toParis, {"F", "50"}), "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ?", 1},
      {"the hardcopy question", then(toParis, {"S", "100"}), yesNo, 1},
      {"the flag question", then(toParis, {"S", "100", "N"}), flag, 1},
      {"the flag question after another answer", then(toParis, {"S", "100", "N", "maybe"}), flag, 1},
      {"the frequency", then(toParis, {"S", "100", "N", "Y"}), "SPECIFY frequency, in MHz ?", 1},
      {"the next-case prompt", then(toParis, {"S", "100", "N", "N"}), nextCaseRow, 0},
      {"the next-case prompt after Try again", then(toParis, {"S", "100", "N", "N", "x"}),
       nextCaseRow, 0},
      {"the menu of the second case", then(toParis, {"S", "100", "N", "N", "N"}),
       "CHOICE?  Select by path number?", 1},
      {"the fatal report's key", then(toParis, {"F", "1E15"}), "Hit any key to return to system", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const auto run = runQuorvex(typed(c.typed));
    EXPECT_EQ(run.status, c.status);
    if (c.status == 255) {
      // rfind with position 0 can match only at the very start, which makes this a prefix test;
      // the address after it is left open.
      EXPECT_EQ(run.err.rfind("quorvex: Overflow in module QUORVEX  at address ", 0), 0u) << run.err;
    } else {
      // Status 0 must leave standard error empty, since ending at the next-case prompt counts as
      // quitting.
      EXPECT_EQ(run.err, c.status == 1 ? "quorvex: input ended before the case was complete\n" : "");
    }
    // Starting at size() - 2 steps over the final newline, so the search finds the one that ends
    // the row before. When the transcript is a single row, as at the callsign, nothing is found
    // and npos + 1 gives 0, the start of the text.
    const std::size_t lastRow = run.out.rfind('\n', run.out.size() - 2) + 1;
    EXPECT_EQ(run.out.substr(lastRow), c.lastRow + "\n");
  }
}

TEST(PipeMode, ALastLineWithoutItsNewlineStillCounts) {
  // Written out by hand because typed() would put a newline after the last answer too.
  const auto run = runQuorvex("W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\nD");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace quorvex
