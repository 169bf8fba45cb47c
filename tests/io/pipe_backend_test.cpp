#include "io/pipe_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "failing_output.h"

namespace quorvex {
namespace {

void rows(Screen& screen, int from, int to) {
  for (int n = from; n <= to; ++n) {
    screen.write("row " + std::to_string(n));
    screen.lineEnd();
  }
}

// A full disk under the transcript: said once, and nothing of the
// transcript written after it, even where the descriptor would take it
// again, for a transcript with a hole in it would pass for a whole one.
TEST(PipeDisplay, ATranscriptStandardOutputCannotTakeIsSaidOnceAndNothingFollowsIt) {
  testing::FullUntilMended output;
  testing::CaughtStandardError errors;
  PipeDisplay display(output.fd());
  Screen screen;
  display.attach(screen);
  rows(screen, 1, 40);  // more than the screen holds: rows have left it
  EXPECT_FALSE(display.transcriptLost());
  display.flush();
  EXPECT_TRUE(display.transcriptLost());
  output.mend();
  rows(screen, 41, 80);
  display.flush();
  display.finish(screen);
  EXPECT_EQ(output.written(), "");
  EXPECT_TRUE(display.transcriptLost());
  EXPECT_EQ(errors.text(), "quorvex: standard output: No space left on device\n");
}

}  // namespace
}  // namespace quorvex
