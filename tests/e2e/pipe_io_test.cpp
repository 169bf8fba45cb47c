// Standard input and output in pipe mode as scripts leave them: shared
// non-blocking descriptors, a reader of the transcript that goes away, and
// a transcript that cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using testing::RunOptions;
using testing::runQuorvex;

// A whole session of `cases` cases to Paris, quitting at the end.
std::string session(int cases) {
  std::string input = "W1AW\n";
  for (int n = 0; n < cases; ++n) input += "9\n42,71\n15,3\nS\n100\nN\nN\n" + std::string(n + 1 < cases ? "N\n" : "D\n");
  return input;
}

TEST(PipeIo, NonBlockingDescriptorsAreWaitedOnNotTakenForTheEnd) {
  // Some parents leave their descriptors non-blocking, and the program
  // shares them. An empty input is then "nothing yet", not the end; a full
  // transcript pipe is "not yet", not a reason to drop rows. Forty cases
  // make twice the transcript that a pipe holds.
  const std::string input = session(40);
  const auto blocking = runQuorvex(input);
  ASSERT_EQ(blocking.status, 0);
  struct Case {
    const char* what;
    bool typeWhenWaiting;
    bool readWhenWaiting;
    bool readByteAtATime = false;
    bool nonBlocking = true;
  };
  const Case table[] = {
      {"the input is empty at first", true, false},
      {"the transcript pipe is full at first", false, true},
      {"the transcript is read a byte at a time", false, false, true},
      {"the transcript is read a byte at a time, blocking", false, false, true, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    RunOptions options;
    options.nonBlocking = c.nonBlocking;
    options.typeWhenWaiting = c.typeWhenWaiting;
    options.readWhenWaiting = c.readWhenWaiting;
    options.readByteAtATime = c.readByteAtATime;
    const auto run = runQuorvex(input, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == blocking.out) << "the transcript differs from the one through blocking pipes";
    EXPECT_EQ(run.err, "");
  }
}

TEST(PipeIo, ATranscriptReaderThatGoesAwayEndsTheRunQuietlyAsCatEnds) {
  // As in `quorvex | head -1`: the rest of the transcript has nowhere to
  // go. The run neither waits for a reader nor says anything: it ends by
  // the broken pipe's signal (128 + SIGPIPE), whatever its input held.
  constexpr int brokenPipe = 128 + 13;
  struct Case {
    const char* what;
    std::string input;
    std::size_t readBytes;  // npos: the reader has gone before the run starts
    bool typeWhenWaiting;
  };
  const std::size_t gone = std::string::npos;
  const Case table[] = {
      // Forty cases make twice the transcript a pipe holds: rows are surely
      // still to be written when the reader has gone.
      {"after the first row", session(40), 1, false},
      {"before the first row", session(3), gone, false},
      {"before the first row, and the input ends at the menu", "W1AW\n", gone, false},
      {"before the program gets its first line", session(3), gone, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    RunOptions options;
    if (c.readBytes == gone) {
      options.outputUnread = true;
    } else {
      options.readOutputBytes = c.readBytes;
    }
    options.typeWhenWaiting = c.typeWhenWaiting;
    const auto run = runQuorvex(c.input, options);
    EXPECT_EQ(run.status, brokenPipe);
    EXPECT_EQ(run.err, "");
  }
}

TEST(PipeIo, ATranscriptThatCannotBeWrittenIsSaidOnceAndEndsTheRunWithStatus3) {
  // As in `quorvex < answers > report.txt` on a full disk: the run is no
  // success. The dialogue still goes on to its end (a printed copy is
  // whole); the loss is said once, when it happens, and the status is 3
  // however the dialogue itself ended, with the dialogue's own line.
  const std::string lost = "quorvex: standard output: No space left on device\n";
  struct Case {
    const char* what;
    std::string input;
    std::string said;
  };
  const Case table[] = {
      {"quitting with D", session(1), lost},
      {"forty cases, twice what a pipe holds", session(40), lost},
      {"the input ends in the middle of a case", "W1AW\n9\n42,71\n",
       lost + "quorvex: input ended before the case was complete\n"},
      // The fatal report comes before any row has left the screen.
      {"a fatal error", "W1AW\n9\n42,1.2e11\n15,3\nS\n100\nN\nN\nD\n",
       "quorvex: Illegal function call in module QUORVEX  at address 3966:0027\n" + lost},
  };
  RunOptions full;
  full.outputFile = "/dev/full";
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    const auto run = runQuorvex(c.input, full);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.said);
  }

  const e2e::TempDir dir;
  const std::string printed = dir / "printed";
  const std::string twoPrintedCases =
      "W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\nN\n9\n42,71\n1,7\nS\n50\nY\nN\nD\n";
  RunOptions printing = full;
  printing.environment = {{"QUORVEX_PRINTER", printed}};
  EXPECT_EQ(runQuorvex(twoPrintedCases, printing).status, 3);
  const std::string copy = e2e::readFile(printed);
  std::remove(printed.c_str());
  EXPECT_EQ(runQuorvex(twoPrintedCases, {{"QUORVEX_PRINTER", printed}}).status, 0);
  EXPECT_FALSE(copy.empty());
  EXPECT_EQ(copy, e2e::readFile(printed)) << "the printed copy of a run whose transcript was lost differs";
}

}  // namespace
}  // namespace quorvex
