// Pipe mode ended by a signal: the rows still on the screen reach the
// transcript first, as the end of the input would write them, and the
// program dies by the signal. The test knows where the program waits from
// what it has written, never from the clock.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "run_program.h"

extern char** environ;

namespace quorvex {
namespace {

// The program on three pipes, its ending signals acting by default however
// the test was started.
class Child {
 public:
  explicit Child(const std::vector<std::string>& environment = {}) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) entries.emplace_back(*e);
    for (const std::string& entry : environment) entries.push_back(entry);
    entries.push_back("QUORVEX_CONFIG=/dev/null");
    std::vector<char*> env;
    for (std::string& entry : entries) env.push_back(entry.data());
    env.push_back(nullptr);
    char name[] = "quorvex";
    char* argv[] = {name, nullptr};
    const std::string program = testing::programUnderTest();
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv, env.data()) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
  }
  ~Child() {
    for (const int fd : {input_, output_, errors_}) {
      if (fd >= 0) ::close(fd);
    }
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void type(const std::string& text) { ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  // Reads standard output (or error) until it holds `text`; false when it
  // ends first or nothing comes for a long while.
  bool readOutputUntil(const std::string& text) { return readUntil(output_, out_, text); }
  bool readErrorsUntil(const std::string& text) { return readUntil(errors_, err_, text); }
  void signal(int sig) { ASSERT_EQ(::kill(pid_, sig), 0); }
  // The rest of standard output, and how the program ended (128 + the
  // signal that ended it).
  int end() {
    readUntil(output_, out_, std::string(1, '\0'));
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  const std::string& output() const { return out_; }

 private:
  static bool readUntil(int fd, std::string& kept, const std::string& text) {
    while (kept.find(text) == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0) return false;
      char buffer[4096];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      kept.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::string out_;
  std::string err_;
};

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class PipeSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PipeSignals, WriteTheRowsStillOnTheScreenWhileTheProgramWaitsForInput) {
  // The transcript up to the first screen's last row goes out before the
  // program waits at the path menu, whose rows are still on the screen.
  const std::string rowsSoFar = "ENTER YOUR CALLSIGN ? W1AW\n";
  const std::string atTheEnd = testing::runQuorvex("W1AW\n").out;
  ASSERT_GT(atTheEnd.size(), rowsSoFar.size());
  Child child;
  child.type("W1AW\n");
  ASSERT_TRUE(child.readOutputUntil(rowsSoFar)) << child.output();
  child.signal(GetParam().signal);
  EXPECT_EQ(child.end(), 128 + GetParam().signal);
  EXPECT_EQ(child.output(), atTheEnd);
}

TEST_P(PipeSignals, WriteTheRowsStillOnTheScreenWhileThePrinterHoldsTheProgram) {
  // A printer command that says it runs and then takes nothing: the case's
  // end waits for it, the report on the screen. Its words are passed on to
  // standard error only while the program waits.
  const std::string answers = "W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\n";
  const std::string printed = testing::runQuorvex(answers, std::map<std::string, std::string>{{"QUORVEX_PRINTER", "/dev/null"}}).out;
  // That run ended at the next-case prompt; this one ends before it.
  const std::string prompt = "\nYour choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.\n";
  ASSERT_EQ(printed.substr(printed.size() - prompt.size()), prompt);
  Child child({"QUORVEX_PRINTER=|echo started >&2; exec sleep 60"});
  child.type(answers);
  ASSERT_TRUE(child.readErrorsUntil("started\n"));
  child.signal(GetParam().signal);
  EXPECT_EQ(child.end(), 128 + GetParam().signal);
  EXPECT_EQ(child.output(), printed.substr(0, printed.size() - prompt.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, PipeSignals,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP},
                                           SignalCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
