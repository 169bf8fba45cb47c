// Standard input and output in pipe mode as scripts leave them: shared
// non-blocking descriptors, and a reader of the transcript that goes away.
#include <gtest/gtest.h>

#include <string>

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
  };
  const Case table[] = {
      {"the input is empty at first", true, false},
      {"the transcript pipe is full at first", false, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    RunOptions options;
    options.nonBlocking = true;
    options.typeWhenWaiting = c.typeWhenWaiting;
    options.readWhenWaiting = c.readWhenWaiting;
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

}  // namespace
}  // namespace quorvex
