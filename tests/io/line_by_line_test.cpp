#include "io/line_by_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace quorvex {
namespace {

// The display writing into a pipe, and the screen it follows.
class LineByLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0);
    display_.emplace(fds_[1]);
    display_->attach(screen_);
  }
  void TearDown() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  // What the display has sent since the last call.
  std::string sent() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  void line(const std::string& text) {
    screen_.write(text);
    screen_.lineEnd();
  }
  // The operator answers at the prompt: the terminal echoes the answer and
  // the Enter, the console writes it on the screen and ends the line.
  void answer(const std::string& text) {
    screen_.write(text);
    display_->lineTyped();
    screen_.lineEnd();
  }
  void present() { display_->present(screen_); }

  int fds_[2] = {-1, -1};
  Screen screen_;
  std::optional<LineByLineDisplay> display_;
};

TEST_F(LineByLine, ThePromptGoesOutBeforeTheWaitAndTheTypedAnswerIsNotRepeated) {
  screen_.write("ENTER YOUR CALLSIGN ? ");
  present();
  EXPECT_EQ(sent(), "ENTER YOUR CALLSIGN ? ");
  answer("W1AW");
  line("");
  line("DATE ?");
  screen_.write("A prompt continued ");
  present();
  EXPECT_EQ(sent(), "\nDATE ?\nA prompt continued ");
  screen_.write("later, without a typed line");
  screen_.lineEnd();
  present();
  EXPECT_EQ(sent(), "later, without a typed line\n");
}

TEST_F(LineByLine, RowsGoOutOnceInOrderWhetherScrolledOffOrStillOnTheScreen) {
  std::string expected;
  for (int n = 1; n <= 40; ++n) {
    line("row " + std::to_string(n));
    expected += "row " + std::to_string(n) + "\n";
    if (n == 10 || n == 30) present();
  }
  present();
  EXPECT_EQ(sent(), expected);
}

TEST_F(LineByLine, AKeyTypedOnABlankRowDoesNotHideTheFirstRowAfterAClear) {
  line("Your choice: (N)ext case");
  present();
  EXPECT_EQ(sent(), "Your choice: (N)ext case\n");
  display_->lineTyped();  // "n" and Enter, on the row below
  screen_.clear();
  line("====");
  present();
  EXPECT_EQ(sent(), "====\n");
}

TEST_F(LineByLine, AClearOrTheEndSendsTheRowsNotYetShown) {
  line("shown");
  present();
  line("not yet shown");
  screen_.write("half a row");
  screen_.clear();
  present();
  EXPECT_EQ(sent(), "shown\nnot yet shown\nhalf a row\n");
  screen_.moveTo(12, 30);
  screen_.write("BAD CHOICE NUMBER");
  display_->finish(screen_);
  EXPECT_EQ(sent(), std::string(11, '\n') + std::string(29, ' ') + "BAD CHOICE NUMBER\n");
}

}  // namespace
}  // namespace quorvex
