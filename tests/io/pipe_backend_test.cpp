#include "io/pipe_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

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

// A blank row leaving the screen is one byte, sent alone when the
// transcript is flushed after each row: a write of one byte is a write, not
// the reader's end. A reader that takes a byte at a time gets every row.
TEST(PipeDisplay, EveryWriteCountsHoweverLittleItSends) {
  const auto session = [](Screen& screen, const std::function<void()>& flush) {
    for (int n = 1; n <= 60; ++n) {
      if (n % 3 != 0) screen.write("row " + std::to_string(n));
      screen.lineEnd();
      flush();
    }
  };
  TranscriptDisplay whole;
  Screen wholeScreen;
  whole.attach(wholeScreen);
  session(wholeScreen, [] {});
  whole.finish(wholeScreen);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  std::string received;
  std::thread reader([&] {
    char c;
    while (::read(fds[0], &c, 1) == 1) received += c;
  });
  testing::CaughtStandardError errors;
  {
    PipeDisplay display(fds[1]);
    Screen screen;
    display.attach(screen);
    session(screen, [&] { display.flush(); });
    display.finish(screen);
    EXPECT_FALSE(display.transcriptLost());
  }
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(received, whole.text());
  EXPECT_EQ(errors.text(), "");
}

}  // namespace
}  // namespace quorvex
