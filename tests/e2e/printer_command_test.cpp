// The printed copy through a command named by QUORVEX_PRINTER="|...": one
// run of the command per case, with that case's bytes, and the printer's
// fatal report when the command fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

#include "printer_outputs_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using e2e::printedSession;
using e2e::readFile;
using e2e::TempDir;
using testing::runQuorvex;

TEST(PrinterCommand, EachCaseIsOneJobWithTheBytesADeviceGets) {
  TempDir dir;
  const auto device = runQuorvex(printedSession(2), {{"QUORVEX_PRINTER", dir / "device"}});
  ASSERT_EQ(device.status, 0) << device.err;
  const std::string jobs = dir / "jobs";
  const auto run = runQuorvex(
      printedSession(2),
      {{"QUORVEX_PRINTER", "|cat > " + jobs + ".$$; echo $$ >> " + (dir / "runs")}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, device.out) << "the screen is the same whatever prints";
  std::ifstream runs(dir / "runs");
  std::vector<std::string> pids;
  for (std::string pid; runs >> pid;) pids.push_back(pid);
  ASSERT_EQ(pids.size(), 2u);
  const std::string printed = readFile(dir / "device");
  const std::size_t pageEnd = printed.find("\f\r\n") + 3;
  EXPECT_EQ(readFile(jobs + "." + pids[0]), printed.substr(0, pageEnd));
  EXPECT_EQ(readFile(jobs + "." + pids[1]), printed.substr(pageEnd));
}

TEST(PrinterCommand, ACommandThatFailsEndsTheRunWithThePrintersMessage) {
  struct Case {
    const char* what;
    const char* command;
    const char* message;
    const char* reason;  // on standard error, after the command
  };
  const Case table[] = {
      {"a command that cannot be run", "/nonexistent/lp", "Device I/O error",
       "closed its input before the end of the copy; it said: .*/nonexistent/lp: not found"},
      {"one that closes its input early", "head -c 100 > /dev/null", "Device I/O error",
       "closed its input before the end of the copy"},
      {"one that fails after reading the job", "cat > /dev/null; exit 2", "Device fault",
       "exit status 2"},
      {"one a signal ends", "cat > /dev/null; kill -TERM $$", "Device fault",
       "ended by signal 15 \\(Terminated\\)"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string pidFile = dir / "pid";
    const auto run = runQuorvex(printedSession(2) + "k\n",
                                {{"QUORVEX_PRINTER", "|echo $$ > " + pidFile + "; " + c.command}});
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(std::regex_search(
        run.out, std::regex(std::string("\n") + c.message +
                            " in module QUORVEX  at address [0-9A-F]{4}:[0-9A-F]{4}\n\n"
                            "Hit any key to return to system\n$")))
        << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 300));
    EXPECT_TRUE(std::regex_search(run.err, std::regex("\nquorvex: printer: command \"echo [^\n]*\": " +
                                                      std::string(c.reason) + "\n$")))
        << run.err;
    // One job was begun, and its command is gone.
    std::ifstream in(pidFile);
    pid_t pid = -1;
    in >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
  }
}

// What a failing command says is drained while it runs, so that no amount
// of it can make the command wait for us; only its last five lines, each
// cut short and with its control characters escaped, come in the reason.
TEST(PrinterCommand, TheCommandsLastWordsComeWithItsStatus) {
  const std::string noisy =
      "|i=0; while [ $i -lt 3000 ]; do echo \"line $i of a long complaint\" >&2; i=$((i+1)); done;"
      " cat > /dev/null; printf 'bell\\007 and tab\\t\\n' >&2;"
      " printf '%0300d\\n' 0 >&2; echo 'lp: Error - No default destination' >&2; exit 1";
  const auto run = runQuorvex(printedSession(1) + "k\n", {{"QUORVEX_PRINTER", noisy}}, 60);
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.out.find("\nDevice fault in module QUORVEX"), std::string::npos);
  const std::size_t at = run.err.find("quorvex: printer: command ");
  ASSERT_NE(at, std::string::npos) << run.err.substr(run.err.size() - 500);
  const std::string reason = run.err.substr(at);
  EXPECT_NE(reason.find("\": exit status 1; it said: line 2998 of a long complaint; line 2999 of a long complaint; "
                        "bell\\x07 and tab\\t; " + std::string(200, '0') + "...; "
                        "lp: Error - No default destination\n"),
            std::string::npos)
      << reason;
}

// Without QUORVEX_PRINTER (and without /dev/lp0) the copy goes to the
// spooler through "lp -o raw" when lp is on the PATH, and nowhere without.
TEST(PrinterCommand, UnsetThePrinterIsTheSpoolerWhenThereIsOne) {
  if (::access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "this machine has /dev/lp0, the first choice";
  TempDir dir;
  const std::string bin = dir / "bin";
  std::filesystem::create_directory(bin);
  std::ofstream(bin + "/lp") << "#!/bin/sh\necho \"$@\" >> " << (dir / "arguments")
                             << "\ncat >> " << (dir / "jobs") << "\n";
  std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
  const auto device = runQuorvex(printedSession(2), {{"QUORVEX_PRINTER", dir / "device"}});
  const auto spooled = runQuorvex(printedSession(2),
                                  {{"QUORVEX_PRINTER", ""}, {"PATH", bin + ":/usr/bin:/bin"}});
  EXPECT_EQ(spooled.status, 0) << spooled.err;
  EXPECT_EQ(readFile(dir / "arguments"), "-o raw\n-o raw\n");
  EXPECT_EQ(readFile(dir / "jobs"), readFile(dir / "device"));

  const auto none = runQuorvex(printedSession(1) + "k\n",
                               {{"QUORVEX_PRINTER", ""}, {"PATH", "/nonexistent"}});
  EXPECT_EQ(none.status, 255);
  EXPECT_NE(none.out.find("\nDevice unavailable in module QUORVEX"), std::string::npos);
  // The reason says what the default tried and where to name a printer.
  EXPECT_NE(none.err.find("quorvex: printer: /dev/lp0: No such file or directory (no printer is named "
                          "and lp is not on the PATH, so the copy went to /dev/lp0; name a printer "
                          "with QUORVEX_PRINTER or `printer` in the settings file)\n"),
            std::string::npos)
      << none.err;

  std::ofstream(bin + "/lp") << "#!/bin/sh\ncat > /dev/null\necho 'lp: Error - No default destination' >&2\n"
                             << "exit 1\n";
  const auto refused = runQuorvex(printedSession(1) + "k\n",
                                  {{"QUORVEX_PRINTER", ""}, {"PATH", bin + ":/usr/bin:/bin"}});
  EXPECT_EQ(refused.status, 255);
  EXPECT_NE(refused.err.find("quorvex: printer: command \"lp -o raw\": exit status 1; it said: "
                             "lp: Error - No default destination (no printer is named and /dev/lp0 "
                             "is absent, so the copy went to \"lp -o raw\"; name a printer"),
            std::string::npos)
      << refused.err;
}

}  // namespace
}  // namespace quorvex
