#include "printer/printer_errors.h"
#include "printer/printer_port.h"

#include "printer/printer_port_command.h"
#include "printer/printer_port_pdf.h"
#include "printer/printer_port_wait.h"
#include "numeric/arith.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvex {
namespace {

std::string failureOf(PrinterDevice& port, std::string_view bytes) {
  try {
    port.write(bytes);
  } catch (const FatalError& e) {
    return e.message;
  }
  return "";
}

TEST(PrinterPort, FailuresCarryTheDeviceMessages) {
  PrinterPort full("/dev/full", true);
  EXPECT_EQ(failureOf(full, "x"), "Out of paper");
  PrinterPort missing("/nonexistent-dir/printer", true);
  EXPECT_EQ(failureOf(missing, "x"), "Device unavailable");
  PrinterPort absentDevice("/dev/quorvex-no-such-printer", true);
  EXPECT_EQ(failureOf(absentDevice, "x"), "Device unavailable");
}

TEST(PrinterPort, WriteErrorsMapToMessages) {
  EXPECT_EQ(printerErrorMessage(ENOSPC), "Out of paper");
  EXPECT_EQ(printerErrorMessage(EIO), "Device fault");
  EXPECT_EQ(printerErrorMessage(EBUSY), "Device timeout");
  EXPECT_EQ(printerErrorMessage(EAGAIN), "Device timeout");
  EXPECT_EQ(printerErrorMessage(ETIMEDOUT), "Device timeout");
  EXPECT_EQ(printerErrorMessage(EPIPE), "Device I/O error");
}

TEST(PrinterPort, AppendsToAFileAndNeverTruncatesIt) {
  char name[] = "/tmp/quorvex-printer-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "old\n", 4), 4);
  ::close(fd);
  {
    PrinterPort port(name, true);
    port.write("new");
    port.write("\r\n");
  }
  std::ifstream in(name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "old\nnew\r\n");
  std::remove(name);
}

TEST(PrinterPort, CreatesOnlyAFileTheOperatorNamed) {
  const std::string name = "/tmp/quorvex-created-" + std::to_string(::getpid());
  std::remove(name.c_str());
  PrinterPort unnamed(name, false);
  EXPECT_EQ(failureOf(unnamed, "x"), "Device unavailable");
  PrinterPort named(name, true);
  EXPECT_EQ(failureOf(named, "x"), "");
  std::remove(name.c_str());
}

TEST(PrinterPort, AFifoWithoutAReaderTimesOut) {
  const std::string name = "/tmp/quorvex-fifo-" + std::to_string(::getpid());
  std::remove(name.c_str());
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  PrinterPort port(name, true, std::chrono::milliseconds(100));
  EXPECT_EQ(failureOf(port, "x"), "Device timeout");
  std::remove(name.c_str());
}

// A line a child process reports, without its line end; "" when none
// comes within `timeout` (far longer than the child takes).
std::string reportedLine(int fd, std::chrono::seconds timeout = std::chrono::seconds(60)) {
  std::string line;
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (char c = 0; std::chrono::steady_clock::now() < end;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

// Whether `pid` has a handler for `sig`: its signal catcher is in place.
bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
  }
  return false;
}

// With no terminal to serve signals (pipe mode, line by line), a stop
// during a printer's wait must not use up its time: after the continue the
// wait goes on and takes what comes.
//
// The stop is SIGTSTP, what Ctrl-Z sends, and the kernel drops it for a
// process group that no parent in its session looks after (the test's own
// under setsid, nohup or a CI runner). So the waiter runs in a session the
// test makes, in a group of its own below the session's leader, which
// reports what becomes of it; thus the stop acts however the test started.
TEST(PrinterWait, AStopWithoutATerminalDoesNotCountAgainstTheDeadline) {
  // Far longer than the test takes to see the wait begin and stop it.
  constexpr auto waitLength = std::chrono::seconds(3);
  int printer[2], report[2];
  ASSERT_EQ(::pipe(printer), 0);
  ASSERT_EQ(::pipe(report), 0);
  const pid_t leader = ::fork();
  ASSERT_GE(leader, 0);
  if (leader == 0) {
    ::setsid();
    const pid_t waiter = ::fork();
    if (waiter == 0) {
      ::setpgid(0, 0);
      // As a fresh process, whatever the test's starter ignores or blocks.
      std::signal(SIGTSTP, SIG_DFL);
      std::signal(SIGCONT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      // As the printer ports wait: again after a served signal, until the deadline.
      auto deadline = printer_wait::Clock::now() + waitLength;
      while (printer_wait::millisecondsLeft(deadline) > 0) {
        if (printer_wait::waitFor(printer[0], POLLIN, deadline) & POLLIN) ::_exit(0);
      }
      ::_exit(1);
    }
    if (waiter < 0) ::_exit(2);
    ::setpgid(waiter, waiter);
    const std::string started = std::to_string(waiter) + "\n";
    if (::write(report[1], started.data(), started.size()) < 0) ::_exit(2);
    for (int status = 0;;) {
      if (::waitpid(waiter, &status, WUNTRACED) != waiter) ::_exit(2);
      const std::string line = WIFSTOPPED(status) ? "stopped\n"
                               : WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) + "\n"
                                                   : "signal " + std::to_string(WTERMSIG(status)) + "\n";
      if (::write(report[1], line.data(), line.size()) < 0 || !WIFSTOPPED(status)) ::_exit(0);
    }
  }
  ::close(report[1]);
  // Whatever fails below, the session the test made goes with the test.
  pid_t waiter = -1;
  struct Ending {
    const pid_t& waiter;
    pid_t leader;
    ~Ending() {
      if (waiter > 0) ::kill(-waiter, SIGKILL);
      ::kill(leader, SIGKILL);
      ::waitpid(leader, nullptr, 0);
    }
  } ending{waiter, leader};

  waiter = std::atoi(reportedLine(report[0]).c_str());
  ASSERT_GT(waiter, 0);
  // The waiter's deadline lies before the wait's length from now.
  const auto seen = std::chrono::steady_clock::now();
  const auto waiting = [&] { return catches(waiter, SIGTSTP); };
  while (!waiting() && std::chrono::steady_clock::now() - seen < std::chrono::seconds(60)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(waiting()) << "the wait did not begin";
  const auto pastTheDeadline = std::chrono::steady_clock::now() + waitLength;
  ASSERT_EQ(::kill(waiter, SIGTSTP), 0);
  ASSERT_EQ(reportedLine(report[0]), "stopped");
  // Stopped until the whole wait would have run out.
  std::this_thread::sleep_until(pastTheDeadline);
  ASSERT_EQ(::kill(waiter, SIGCONT), 0);
  ASSERT_EQ(::write(printer[1], "x", 1), 1);
  EXPECT_EQ(reportedLine(report[0]), "exit 0") << "exit 1: the wait ran out while stopped";
  for (const int fd : {printer[0], printer[1], report[0]}) ::close(fd);
}

TEST(PrinterChoice, TheSettingNamesADeviceACommandOrAPdf) {
  using Kind = PrinterChoice::Kind;
  struct Case {
    const char* setting;
    bool lp0;
    bool lp;
    PrinterChoice choice;
  };
  const Case table[] = {
      {"/dev/usb/lp0", false, true, {Kind::device, "/dev/usb/lp0", true}},
      {"|lp -d epson -o raw", true, true, {Kind::command, "lp -d epson -o raw", true}},
      {"|", false, false, {Kind::command, "", true}},
      {"report.pdf", true, true, {Kind::pdf, "report.pdf", true}},
      {"/tmp/Report.PDF", false, false, {Kind::pdf, "/tmp/Report.PDF", true}},
      {"pdf", false, false, {Kind::device, "pdf", true}},
      {"out.pdf.txt", false, false, {Kind::device, "out.pdf.txt", true}},
      // Unset (or empty): the parallel port, then the spooler, then the
      // port that is not there.
      {nullptr, true, true, {Kind::device, "/dev/lp0", false}},
      {nullptr, false, true, {Kind::command, "lp -o raw", false}},
      {"", false, true, {Kind::command, "lp -o raw", false}},
      {nullptr, false, false, {Kind::device, "/dev/lp0", false}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    EXPECT_EQ(choosePrinter(c.setting, c.lp0, c.lp), c.choice);
  }
  EXPECT_EQ(choosePaper("letter"), printing::PaperSize::letter);
  EXPECT_EQ(choosePaper("Letter"), printing::PaperSize::letter);
  EXPECT_EQ(choosePaper("a4"), printing::PaperSize::a4);
  EXPECT_EQ(choosePaper(nullptr), printing::PaperSize::a4);
}

TEST(PdfPrinter, PcCharactersBecomeTheirWinAnsiBytes) {
  EXPECT_EQ(pcToWinAnsi('A'), 'A');
  EXPECT_EQ(pcToWinAnsi(0x1b), 0x1b) << "control bytes pass for the paper to act on";
  EXPECT_EQ(static_cast<unsigned char>(pcToWinAnsi(0x8e)), 0xc4u);  // A with diaeresis
  EXPECT_EQ(static_cast<unsigned char>(pcToWinAnsi(0xe1)), 0xdfu);  // sharp s
  EXPECT_EQ(static_cast<unsigned char>(pcToWinAnsi(0x9f)), 0x83u);  // florin
  EXPECT_EQ(pcToWinAnsi(0xc4), '?') << "box drawing has no glyph in the PDF's fonts";
}

TEST(JobBoundary, AJobEndsWithTheLineFeedAfterItsFormFeed) {
  JobBoundary jobs;
  EXPECT_EQ(jobs.endIn("\x1b" "EHEAD\r\n"), std::string_view::npos);
  EXPECT_EQ(jobs.endIn("\f"), std::string_view::npos);
  EXPECT_EQ(jobs.endIn("\r\nNEXT"), 2u);
  EXPECT_EQ(jobs.endIn("A\r\n"), std::string_view::npos);
  EXPECT_EQ(jobs.endIn("\f\r\n\f\r\n"), 3u);
}

// A command line for the tests, with its process id kept in a file.
class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // As in the program: a command that goes away is a write error.
    std::signal(SIGPIPE, SIG_IGN);
    char name[] = "/tmp/quorvex-command-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // The command, run after noting its shell's process id.
  std::string noting(const std::string& command) const {
    return "echo $$ > " + path("pid") + "; " + command;
  }
  pid_t notedPid() const {
    std::ifstream in(path("pid"));
    pid_t pid = -1;
    in >> pid;
    return pid;
  }
  // The command ran, is gone, and was reaped by the port.
  void expectGone() const {
    const pid_t pid = notedPid();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  std::string contents(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  std::string dir_;
};

using CommandPrinterTest = CommandFixture;

// A printer's time limit far beyond what the commands below take to read,
// fail or end, even on a busy machine: only a command that hangs meets it.
constexpr std::chrono::milliseconds longEnough = std::chrono::seconds(60);
// One that the commands which hang surely meet.
constexpr std::chrono::milliseconds soonMet = std::chrono::milliseconds(300);

TEST_F(CommandPrinterTest, EachCaseIsOneRunOfTheCommandThatGetsItsBytes) {
  CommandPrinter port("cat >> " + path("jobs") + "; echo run >> " + path("runs"), longEnough);
  const std::string page = "\x1b" "EHEAD\r\n\x1b" "F\r\n  X\x80\xff\r\n\f";
  port.write(page);
  EXPECT_GT(port.child(), 0) << "the job is still open before its line end";
  port.write("\r\n");
  EXPECT_EQ(port.child(), -1);
  EXPECT_EQ(contents("jobs"), page + "\r\n");
  // A second page in one write, split across the boundary.
  port.write(page + "\r\nTHIRD");
  EXPECT_EQ(contents("runs"), "run\nrun\n");
  port.close();
  EXPECT_EQ(contents("jobs"), page + "\r\n" + page + "\r\nTHIRD");
  EXPECT_EQ(contents("runs"), "run\nrun\nrun\n");
}

TEST_F(CommandPrinterTest, ACommandThatFailsEndsTheRunAndIsNotLeftBehind) {
  struct Case {
    const char* what;
    std::string command;
    const char* message;
    std::chrono::milliseconds timeout;
  };
  const std::string bigger(200000, 'x');  // more than a pipe holds
  const Case table[] = {
      {"no such command", "/nonexistent/lp", "Device I/O error", longEnough},
      {"closes its input at once", "exec 0<&-; sleep 10", "Device I/O error", longEnough},
      {"reads part of the job", "head -c 10 > /dev/null", "Device I/O error", longEnough},
      {"exits without reading", "exit 0", "Device I/O error", longEnough},
      {"exits non-zero after reading", "cat > /dev/null; exit 3", "Device fault", longEnough},
      {"dies by a signal", "cat > /dev/null; kill -TERM $$", "Device fault", longEnough},
      {"takes no input", "exec sleep 60", "Device timeout", soonMet},
      {"reads but never ends", "cat > /dev/null; exec sleep 60", "Device timeout", soonMet},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    std::remove(path("pid").c_str());
    CommandPrinter port(noting(c.command), c.timeout);
    std::string message;
    try {
      port.write(bigger);
      port.write("\f\r\n");
    } catch (const FatalError& e) {
      message = e.message;
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(port.child(), -1);
    expectGone();
  }
}

}  // namespace
}  // namespace quorvex
