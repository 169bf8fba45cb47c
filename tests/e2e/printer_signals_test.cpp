// Signals while the printer keeps the program waiting: a FIFO printer that
// nobody reads holds the printed copy's first byte, and Ctrl-C, SIGTERM or
// Ctrl-Z must act at once, not when the device's 30 s are up.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

// Far less than the device's timeout: a run that ends within it ended by
// the signal, not by "Device timeout".
constexpr auto wellBeforeTimeout = 5s;

// The case up to its report, with the printed copy; each answer typed once
// its question shows. `shownWhileWaiting`: what the screen shows once the
// printer holds the program (it is brought up to date before each write
// to the printer).
void enterPrintedCase(TmuxPane& pane, const char* shownWhileWaiting = "MUF(MHz)") {
  const std::pair<const char*, const char*> answers[] = {
      {"ENTER YOUR CALLSIGN", "W1AW"}, {"Select by path number", "17"},
      {"Transmitter Lat", "40,75"},    {"Receiver Lat", "49,-2"},
      {"DATE (Day, Month)", "15,3"},   {"STATE SOURCE OF SOLAR", "S"},
      {"SUNSPOT NUMBER", "100"},       {"HARDCOPY", "Y"},
      {"FLAG on MUF", "N"},
  };
  for (const auto& [question, answer] : answers) {
    ASSERT_TRUE(pane.waitForText(question)) << pane.screenText();
    pane.type(answer);
    pane.press({"Enter"});
  }
  ASSERT_TRUE(pane.waitForText(shownWhileWaiting)) << pane.screenText();
}

std::vector<std::string> fifoPrinter(const std::string& fifo) { return {"QUORVEX_PRINTER=" + fifo}; }

struct SignalCase {
  const char* name;
  int signal;       // sent to the program; 0: the key instead
  const char* key;  // typed in the pane
  const char* status;
};

class PrinterWait : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PrinterWait, ASignalEndsTheProgramAtOnce) {
  const SignalCase& c = GetParam();
  const std::string fifo = std::filesystem::temp_directory_path() /
                           ("quorvex-fifo-" + std::to_string(::getpid()) + "-" + c.name);
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 25, fifoPrinter(fifo));
    enterPrintedCase(pane);
    if (c.signal) {
      const std::optional<std::string> pid = pane.waitForFile("pid");
      ASSERT_TRUE(pid);
      ASSERT_EQ(kill(std::stoi(*pid), c.signal), 0);
    } else {
      pane.press({c.key});
    }
    ASSERT_TRUE(pane.waitUntil([&] { return std::filesystem::exists(pane.folder() + "/status"); },
                               wellBeforeTimeout))
        << "still waiting for the printer:\n" << pane.screenText();
    EXPECT_EQ(pane.readFile("status"), std::string(c.status) + "\n");
    EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  }
  std::filesystem::remove(fifo);
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterWait,
                         ::testing::Values(SignalCase{"CtrlC", 0, "C-c", "130"},
                                           SignalCase{"Term", SIGTERM, nullptr, "143"},
                                           SignalCase{"Hangup", SIGHUP, nullptr, "129"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer command that takes nothing holds the case's end; Ctrl-C ends
// the program and the command with it, on the full screen and line by line.
class PrinterCommandWait : public ::testing::TestWithParam<const char*> {};

TEST_P(PrinterCommandWait, CtrlCEndsAPrinterCommandWithTheProgram) {
  const std::string pidFile = std::filesystem::temp_directory_path() /
                              ("quorvex-command-" + std::to_string(::getpid()) + "-" + GetParam());
  std::filesystem::remove(pidFile);
  {
    TmuxPane pane(TmuxPane::Start::script, GetParam(), 80, 25,
                  {"QUORVEX_PRINTER=|echo $$ > " + pidFile + "; exec sleep 60"});
    // The rows of the report are in view before its end waits for the
    // command.
    enterPrintedCase(pane, "DISTANCE:");
    pane.press({"C-c"});
    ASSERT_TRUE(pane.waitUntil([&] { return std::filesystem::exists(pane.folder() + "/status"); },
                               wellBeforeTimeout))
        << "still waiting for the printer:\n" << pane.screenText();
    EXPECT_EQ(pane.readFile("status"), "130\n");
    EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
  }
  std::ifstream in(pidFile);
  pid_t pid = -1;
  in >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), -1) << "the command is still running";
  if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
  std::filesystem::remove(pidFile);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PrinterCommandWait, ::testing::Values("tmux-256color", "dumb"),
                         [](const auto& info) { return std::string(info.param) == "dumb" ? "LineByLine" : "FullScreen"; });

// Ctrl-Z gives the shell back at once; after fg the program waits on, and
// prints as soon as the printer reads.
TEST(PrinterWait, CtrlZSuspendsAndFgResumesTheWait) {
  const std::string fifo = std::filesystem::temp_directory_path() /
                           ("quorvex-fifo-" + std::to_string(::getpid()) + "-stop");
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 25, fifoPrinter(fifo));
    enterPrintedCase(pane);
    pane.press({"C-z"});
    ASSERT_TRUE(pane.waitUntil([&] { return std::filesystem::exists(pane.folder() + "/status"); },
                               wellBeforeTimeout))
        << pane.screenText();
    EXPECT_EQ(pane.readFile("status"), "148\n");  // stopped by SIGTSTP
    std::filesystem::remove(pane.folder() + "/status");
    pane.type("fg");
    pane.press({"Enter"});
    std::this_thread::sleep_for(300ms);

    // The printer comes on: the whole page arrives and the case goes on.
    std::string printed;
    std::thread reader([&] {
      const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
      char buffer[4096];
      for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
      if (fd >= 0) ::close(fd);
    });
    const bool asked = pane.waitForText("Your choice:");
    pane.press({"D"});
    reader.join();
    EXPECT_TRUE(asked) << pane.screenText();
    EXPECT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();
    EXPECT_EQ(printed.substr(0, 2), "\x1b" "E");
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  }
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace quorvex::testing
