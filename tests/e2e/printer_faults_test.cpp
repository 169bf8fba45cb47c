// The printed copy through the real program, and printers that fail: the
// run ends through the fatal report, with the screen report as far as it
// got, whatever the device does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using e2e::lastRows;
using e2e::TempDir;
using e2e::typed;
using testing::runQuorvex;

const std::string scaleRow =
    "  MUF(MHz)    UTC  0    5    10   15   20   25   30   35   40   45   50   55";
const std::string axisRow =
    "  ========    ===  |====|====|====|====|====|====|====|====|====|====|====|=";

// One case to Paris with the printed copy; `next` answers the next-case
// prompt, or is the key the fatal report waits for.
std::vector<std::string> printedCase(const std::string& next) {
  return {"9", "42,71", "15,3", "S", "100", "Y", "N", next};
}

std::string session(int cases, const std::string& last) {
  std::vector<std::string> lines = {"W1AW"};
  for (int n = 0; n < cases; ++n) {
    for (const std::string& line : printedCase(n + 1 < cases ? "N" : last)) lines.push_back(line);
  }
  return typed(lines);
}

// The report's line end comes first, so it starts on the next row, below a
// blank one only when the screen was at the start of a row.
void expectFatalReportLast(const std::string& transcript, const std::string& message) {
  const std::vector<std::string> tail = lastRows(transcript, 3);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_TRUE(std::regex_match(
      tail[0], std::regex(message + " in module QUORVEX  at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << tail[0];
  EXPECT_EQ(tail[1], "");
  EXPECT_EQ(tail[2], "Hit any key to return to system");
}

TEST(PrinterFaults, APrinterThatCannotBeUsedEndsTheRunWhereTheCopyBegins) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "a-directory").c_str(), 0700), 0);
  struct Case {
    const char* what;
    std::string printer;
    const char* message;
    const char* reason;  // after the path, on standard error
  };
  const Case table[] = {
      {"a path in a missing directory", dir / "missing/lp", "Device unavailable", "No such file or directory"},
      {"a device that does not exist", "/dev/quorvex-no-such-printer", "Device unavailable",
       "No such file or directory"},
      {"a directory", dir / "a-directory", "Device unavailable", "Is a directory"},
      {"a full device", "/dev/full", "Out of paper", "No space left on device"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    const auto run = runQuorvex(session(1, "k"), {{"QUORVEX_PRINTER", c.printer}});
    EXPECT_EQ(run.status, 255);
    // Standard error has the report's line, then the reason.
    EXPECT_TRUE(std::regex_match(run.err, std::regex("quorvex: " + std::string(c.message) +
                                                     " in module QUORVEX  at address [0-9A-F:]{9}\n"
                                                     "quorvex: printer: [^\n]*\n")))
        << run.err;
    EXPECT_NE(run.err.find("quorvex: printer: " + c.printer + ": " + c.reason + "\n"), std::string::npos)
        << run.err;
    // The screen had its chart header when the printer heading was due.
    const std::vector<std::string> tail = lastRows(run.out, 6);
    ASSERT_EQ(tail.size(), 6u);
    EXPECT_EQ(tail[0], scaleRow);
    EXPECT_EQ(tail[1], axisRow);
    EXPECT_EQ(tail[2], "");
    expectFatalReportLast(run.out, c.message);
  }
  EXPECT_FALSE(std::ifstream(dir / "missing/lp").good());
  EXPECT_FALSE(std::ifstream("/dev/quorvex-no-such-printer").good());
}

TEST(PrinterFaults, ThePrintedCopyIsAddedToAFileOnePagePerCase) {
  TempDir dir;
  const std::string file = dir / "printout";
  std::ofstream(file, std::ios::binary) << "an earlier page\f\r\n";
  const auto run = runQuorvex(session(3, "D"), {{"QUORVEX_PRINTER", file}});
  EXPECT_EQ(run.status, 0);
  const std::string printed = e2e::readFile(file);
  EXPECT_EQ(printed.rfind("an earlier page\f\r\n", 0), 0u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4);
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
}

// Reads `bytes` bytes from a FIFO and then goes away, like a printer that
// is switched off in the middle of a page.
class VanishingReader {
 public:
  VanishingReader(const std::string& fifo, std::size_t bytes) {
    // Opened before the program, so that its open finds a reader; a small
    // pipe makes the program wait for the reader within the first pages.
    fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) fcntl(fd_, F_SETPIPE_SZ, 4096);
    thread_ = std::thread([this, bytes] { read(bytes); });
  }
  ~VanishingReader() {
    if (thread_.joinable()) thread_.join();
  }
  bool opened() const { return fd_ >= 0; }
  // Once the reader has left: how much it took.
  std::size_t received() {
    thread_.join();
    return received_;
  }

 private:
  void read(std::size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[512];
    while (fd_ >= 0 && received_ < bytes && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, bytes - received_));
      if (n <= 0) break;  // the writer is gone
      received_ += static_cast<std::size_t>(n);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  int fd_ = -1;
  std::size_t received_ = 0;
  std::thread thread_;
};

TEST(PrinterFaults, APrinterThatGoesAwayMidReportEndsTheRunThroughTheFatalReport) {
  TempDir dir;
  const std::string fifo = dir / "lp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Forty pages are more than any pipe holds, so the program is still
  // printing when the reader leaves after part of the first page.
  VanishingReader reader(fifo, 1000);
  ASSERT_TRUE(reader.opened());
  const auto run = runQuorvex(session(40, "D"), {{"QUORVEX_PRINTER", fifo}});
  EXPECT_EQ(reader.received(), 1000u);
  EXPECT_EQ(run.status, 255) << "128 + 13 would be death by SIGPIPE";
  // Whether the write or the wait for room finds the reader gone.
  EXPECT_NE(run.err.find("\nquorvex: printer: " + fifo + ": Broken pipe\n"), std::string::npos) << run.err;
  expectFatalReportLast(run.out, "Device I/O error");
  // The report in progress got as far as its chart.
  const std::size_t fatal = run.out.rfind("Device I/O error");
  const std::size_t chart = run.out.rfind(axisRow, fatal);
  ASSERT_NE(chart, std::string::npos);
  EXPECT_EQ(run.out.find("Your choice:", chart), std::string::npos);
}

}  // namespace
}  // namespace quorvex
