#include "io/line_by_line.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "failing_output.h"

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

// Standard output a log, the terminal typed at beside it (a pseudo-terminal
// here, echoing as a terminal does).
class LineByLineLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(log_, O_NONBLOCK | O_CLOEXEC), 0);
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal_, 0);
    termios modes{};
    ASSERT_EQ(::tcgetattr(terminal_, &modes), 0);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // line ends as sent
    modes.c_lflag |= ECHO | ICANON;
    ASSERT_EQ(::tcsetattr(terminal_, TCSANOW, &modes), 0);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    for (const int fd : {log_[0], log_[1], master_, terminal_}) ::close(fd);
  }
  void open(bool readerShowsIt) {
    LineByLineDisplay::Log log;
    log.fd = log_[1];
    log.terminalFd = terminal_;
    log.readerShowsIt = readerShowsIt;
    for (int c = 0; c < screenColumns; ++c) log.backToColumn.push_back("<up, to " + std::to_string(c) + ">");
    screen_ = Screen{};
    display_.emplace(std::move(log));
    display_->attach(screen_);
  }

  static std::string drained(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  std::string logged() { return drained(log_[0]); }
  std::string onTheTerminal() { return drained(master_); }

  void line(const std::string& text) {
    screen_.write(text);
    screen_.lineEnd();
  }
  // An answer the operator types at the prompt, the terminal echoing it.
  void answer(const std::string& text) {
    screen_.write(text);
    display_->lineTyped(text);
    screen_.lineEnd();
  }
  void present() { display_->present(screen_); }

  int log_[2] = {-1, -1};
  int master_ = -1;
  int terminal_ = -1;
  Screen screen_;
  std::optional<LineByLineDisplay> display_;
};

TEST_F(LineByLineLog, TheLogHasEveryRowWholeAsPipeModeWritesItAnswersAndAll) {
  for (const bool readerShowsIt : {true, false}) {
    SCOPED_TRACE(readerShowsIt ? "through a pipe" : "into a file");
    open(readerShowsIt);
    screen_.write("ENTER YOUR CALLSIGN ? ");
    present();
    // The prompt before the wait; its blank comes with what follows it.
    EXPECT_EQ(logged(), "ENTER YOUR CALLSIGN ?");
    answer("W1AW");
    line("");
    screen_.write("DATE ? ");
    present();
    answer("15,3");
    screen_.write("NOTHING ? ");
    present();
    answer("");
    screen_.write("LAST ? ");
    present();
    display_->finish(screen_);
    EXPECT_EQ(logged(), " W1AW\n\nDATE ? 15,3\nNOTHING ?\nLAST ?\n");
    onTheTerminal();
  }
}

TEST_F(LineByLineLog, ThroughAPipeTheTerminalGetsOnlyTheCursorPutBackOverAnEchoedAnswer) {
  open(true);
  screen_.write("ENTER YOUR CALLSIGN ? ");
  present();
  EXPECT_EQ(onTheTerminal(), "");  // the log's reader shows the prompt
  answer("W1AW");
  EXPECT_EQ(onTheTerminal(), "<up, to 21>");
  present();
  EXPECT_EQ(logged(), "ENTER YOUR CALLSIGN ? W1AW\n");

  // Where the echo's place is not known, the answer shows twice instead.
  struct Case {
    const char* what;
    std::string typed;
  };
  const Case cases[] = {
      {"not plain ASCII (the terminal's columns are not the bytes)", "K\xc3\xb8ln"},
      {"a tab", "42\t71"},
      {"a row that reaches the terminal's last column", std::string(71, '9')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_.write("NUMBER ? ");
    present();
    answer(c.typed);
    EXPECT_EQ(onTheTerminal(), "");
  }
  // Nor where the terminal does not echo (stty -echo): the log's copy is
  // then the only one.
  termios modes{};
  ASSERT_EQ(::tcgetattr(terminal_, &modes), 0);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ASSERT_EQ(::tcsetattr(terminal_, TCSANOW, &modes), 0);
  screen_.write("SILENT ? ");
  present();
  answer("secret");
  EXPECT_EQ(onTheTerminal(), "");
  // A key at a single-key prompt is not on the screen; nor a line typed
  // ahead, which the terminal echoed before the prompt came.
  line("Your choice?");
  present();
  display_->lineTyped();
  screen_.write("AHEAD ? ");
  present();
  screen_.write("typed");
  screen_.lineEnd();
  present();
  EXPECT_EQ(onTheTerminal(), "");
}

TEST_F(LineByLineLog, IntoAFileTheTerminalGetsTheRowsAsLineByLineShowsThem) {
  open(false);
  screen_.write("ENTER YOUR CALLSIGN ? ");
  present();
  EXPECT_EQ(onTheTerminal(), "ENTER YOUR CALLSIGN ? ");
  answer("W1AW");
  line("");
  line("DATE ?");
  present();
  EXPECT_EQ(onTheTerminal(), "\nDATE ?\n");  // the echoed answer not repeated
  display_->bell();
  EXPECT_EQ(onTheTerminal(), "\a");
  EXPECT_EQ(logged(), "ENTER YOUR CALLSIGN ? W1AW\n\nDATE ?\n");
}

// A log on a full disk: said once, nothing more of it written even where
// it would be taken again (a log with a hole in it would pass for a whole
// one), and the terminal goes on showing the dialogue.
TEST_F(LineByLineLog, ALogThatCannotBeWrittenIsSaidOnceAndTheTerminalGoesOn) {
  testing::FullUntilMended full;
  const int pipeEnd = ::dup(log_[1]);
  ::dup2(full.fd(), log_[1]);
  testing::CaughtStandardError errors;
  open(false);
  screen_.write("ENTER YOUR CALLSIGN ? ");
  present();
  EXPECT_TRUE(display_->transcriptLost());
  ::dup2(pipeEnd, log_[1]);
  ::close(pipeEnd);
  answer("W1AW");
  line("");
  line("DATE ?");
  present();
  display_->finish(screen_);
  EXPECT_EQ(logged(), "");
  EXPECT_EQ(onTheTerminal(), "ENTER YOUR CALLSIGN ? \nDATE ?\n");
  EXPECT_EQ(errors.text(), "quorvex: standard output: No space left on device\n");
}

// A log whose reader went away (`quorvex | tee log`, tee gone) ends the
// run as pipe mode's transcript does: by the broken pipe's signal, quietly.
TEST(LineByLineDeathTest, ALogWhoseReaderWentAwayEndsTheRunByTheBrokenPipe) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_IGN);  // as the program has it: a write error
        int fds[2];
        if (::pipe(fds) != 0) std::_Exit(2);
        ::close(fds[0]);
        LineByLineDisplay::Log log;
        log.fd = fds[1];
        log.readerShowsIt = true;
        LineByLineDisplay display(std::move(log));
        Screen screen;
        display.attach(screen);
        screen.write("ENTER YOUR CALLSIGN ? ");
        display.present(screen);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGPIPE), "^$");
}

}  // namespace
}  // namespace quorvex
