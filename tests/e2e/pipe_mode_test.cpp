// The program driven through standard input and output, as a script would.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "run_binary.h"

namespace quorvex {
namespace {

using testing::runQuorvex;

std::string lines(const std::vector<std::string>& typed) {
  std::string input;
  for (const std::string& line : typed) input += line + "\n";
  return input;
}

// Everything up to the flux prompt of a case from the own station to Paris.
const std::vector<std::string> upToTheFlux = {"W1AW", "9", "42,71", "15,3", "F"};

const std::string heading =
    std::string(79, '=') + "\n" + std::string(36, ' ') + "QUORVEX\n" + std::string(79, '=') + "\n";
const std::string nextCasePrompt =
    "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.\n";

TEST(PipeMode, TheCallsignIsTheFirstLineOfTheTranscript) {
  const auto run = runQuorvex("W1AW\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1AW\n");
}

TEST(PipeMode, AnEmptyInputEndsTheRunAtTheCallsignWithStatus1) {
  const auto run = runQuorvex("");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "ENTER YOUR CALLSIGN ?\n");
  EXPECT_EQ(run.err, "quorvex: input ended before the case was complete\n");
}

TEST(PipeMode, ControlCharactersAndBadUtf8NeverReachTheTranscript) {
  const auto run = runQuorvex("W1\x1b[31mAW\x07\xc3\x28\r\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1[31mAW?(\n");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
}

TEST(PipeMode, ACompleteCaseIsEnteredAndTheNextCasePromptFollows) {
  const auto run = runQuorvex(lines({"W1AW", "0", "16", "42,-71", "95,0", "-33.9,-18.4", "31,4",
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
  while (next < rows.size() && std::getline(transcript, line)) {
    if (line == rows[next]) ++next;
  }
  EXPECT_EQ(next, rows.size()) << "missing, in order: \"" << (next < rows.size() ? rows[next] : "")
                               << "\"\nin the transcript:\n" << run.out;
  EXPECT_EQ(run.out.find("Redo from start"), std::string::npos);
}


TEST(PipeMode, AFatalErrorIsReportedAndEndsWithStatus255) {
  std::vector<std::string> typed = upToTheFlux;
  typed.push_back("1E15");  // the conversion's result overflows a single
  typed.push_back("k");     // the key the report waits for
  const auto run = runQuorvex(lines(typed));
  EXPECT_EQ(run.status, 255);
  const std::string tail = run.out.substr(run.out.rfind("RESULTS MAY"));
  EXPECT_NE(tail.find("\n\nOverflow in module QUORVEX  at address "), std::string::npos) << tail;
  EXPECT_EQ(tail.substr(tail.size() - 33), "\nHit any key to return to system\n");
  EXPECT_EQ(run.err, "");
}

TEST(PipeMode, InputEndingAtEachKindOfPromptEndsTheRun) {
  struct Case {
    const char* where;
    std::vector<std::string> typed;
    int status;
  };
  std::vector<std::string> atTheKey = upToTheFlux;
  atTheKey.push_back("1E15");
  const Case cases[] = {
      {"a text prompt", {}, 1},
      {"a number prompt", {"W1AW"}, 1},
      {"a two-number prompt", {"W1AW", "9"}, 1},
      {"the number prompt after a refusal", {"W1AW", "9", "x"}, 1},
      {"the fatal report's key", atTheKey, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const auto run = runQuorvex(lines(c.typed));
    EXPECT_EQ(run.status, c.status);
    if (c.status == 1) {
      EXPECT_EQ(run.err, "quorvex: input ended before the case was complete\n");
    }
  }
}

}  // namespace
}  // namespace quorvex
