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

TEST(PipeIo, ATranscriptReaderThatGoesAwayDoesNotStopOrHoldTheRun) {
  // As in `quorvex | head -1`: the rest of the transcript has nowhere to
  // go; the run neither dies of the broken pipe nor waits for a reader,
  // and ends as its input says.
  struct Case {
    const char* what;
    std::string input;
    std::size_t readBytes;
    bool typeWhenWaiting;
    int status;
  };
  const Case table[] = {
      {"after the first row", session(3), 1, false, 0},
      {"at once", session(3), 0, false, 0},
      {"at once, and the input ends at the menu", "W1AW\n", 0, false, 1},
      {"before the program gets its first line", session(3), 0, true, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    RunOptions options;
    options.readOutputBytes = c.readBytes;
    options.typeWhenWaiting = c.typeWhenWaiting;
    const auto run = runQuorvex(c.input, options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.status == 1 ? "quorvex: input ended before the case was complete\n" : "");
  }
}

}  // namespace
}  // namespace quorvex
