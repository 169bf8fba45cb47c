// Signals while the printer keeps the program waiting: a FIFO printer that
// nobody reads holds the printed copy's first byte, and Ctrl-C, SIGTERM or
// Ctrl-Z must act at once, not when the device's 30 s are up.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

// Less than the device's timeout, and far more than a signal takes to end
// the program: a run that ends within it ended by the signal, not by
// "Device timeout".
constexpr auto wellBeforeTimeout = 20s;

// A FIFO printer that takes nothing: full before the program opens it, and
// read by nobody until the test reads it. The program's first write waits.
class FullFifoPrinter {
 public:
  explicit FullFifoPrinter(const std::string& path) : path_(path) {
    std::filesystem::remove(path_);
    if (::mkfifo(path_.c_str(), 0600) != 0) return;
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::fcntl(reader_, F_SETPIPE_SZ, 4096);  // the smallest, quickly filled
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::string filler(4096, '.');
    for (ssize_t n; writer >= 0 && (n = ::write(writer, filler.data(), filler.size())) > 0;) {
      filled_ += static_cast<std::size_t>(n);
    }
    if (writer >= 0) ::close(writer);
  }
  ~FullFifoPrinter() {
    if (reader_ >= 0) ::close(reader_);
    std::filesystem::remove(path_);
  }
  FullFifoPrinter(const FullFifoPrinter&) = delete;
  FullFifoPrinter& operator=(const FullFifoPrinter&) = delete;

  bool ready() const { return reader_ >= 0 && filled_ > 0; }
  std::vector<std::string> setting() const { return {"QUORVEX_PRINTER=" + path_}; }

  // Whether the program holds it open, its first write waiting: while no
  // one has it open to write, the reader's end reports a hang-up.
  bool heldOpen() const {
    pollfd p{reader_, POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP);
  }

  // Once the printer reads: what the program prints, until it closes the
  // printer (or a minute has gone by).
  std::string printed() {
    std::string all;
    const auto end = std::chrono::steady_clock::now() + 60s;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{reader_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n > 0) all.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EAGAIN) break;  // closed by the program
    }
    return all.size() > filled_ ? all.substr(filled_) : "";
  }

 private:
  std::string path_;
  int reader_ = -1;
  std::size_t filled_ = 0;
};

// The case up to its report, with the printed copy; each answer typed once
// its question shows. `shownWhileWaiting`: what the screen shows once the
// printer holds the program (it is brought up to date before each write
// to the printer); `held`: whether it holds the program now.
void enterPrintedCase(TmuxPane& pane, const char* shownWhileWaiting, const std::function<bool()>& held) {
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
  ASSERT_TRUE(pane.waitUntil(held)) << "the printer does not hold the program:\n" << pane.screenText();
}

// What the screen shows while the printer holds the program: the report
// up to where it is printed.
const char* const lastAnswerShown = "MUF(MHz)";

struct SignalCase {
  const char* name;
  int signal;       // sent to the program; 0: the key instead
  const char* key;  // typed in the pane
  const char* status;
};

class PrinterWait : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PrinterWait, ASignalEndsTheProgramAtOnce) {
  const SignalCase& c = GetParam();
  FullFifoPrinter printer(std::filesystem::temp_directory_path() /
                          ("quorvex-fifo-" + std::to_string(::getpid()) + "-" + c.name));
  ASSERT_TRUE(printer.ready());
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 25, printer.setting());
  enterPrintedCase(pane, lastAnswerShown, [&] { return printer.heldOpen(); });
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

INSTANTIATE_TEST_SUITE_P(Table, PrinterWait,
                         ::testing::Values(SignalCase{"CtrlC", 0, "C-c", "130"},
                                           SignalCase{"Term", SIGTERM, nullptr, "143"},
                                           SignalCase{"Hangup", SIGHUP, nullptr, "129"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state of a process as /proc shows it ('T' while stopped), or 0.
char stateOf(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

// A printer command that takes the whole copy and never ends holds the
// case's end; Ctrl-C ends the program and the command with it, on the full
// screen and line by line.
class PrinterCommandWait : public ::testing::TestWithParam<const char*> {};

TEST_P(PrinterCommandWait, CtrlCEndsAPrinterCommandWithTheProgram) {
  const std::string folder = std::filesystem::temp_directory_path() /
                             ("quorvex-command-" + std::to_string(::getpid()) + "-" + GetParam());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string pidFile = folder + "/pid";
  const std::string endedFile = folder + "/ended";
  const bool lineByLine = std::string(GetParam()) == "dumb";
  {
    // The job has ended once its input has (the program then waits for
    // the command to end).
    TmuxPane pane(TmuxPane::Start::script, GetParam(), 80, 25,
                  {"QUORVEX_PRINTER=|echo $$ > " + pidFile + "; cat > /dev/null; : > " + endedFile +
                   "; exec sleep 60"});
    // The rows of the report are in view before its end waits for the
    // command.
    enterPrintedCase(pane, "DISTANCE:",
                     [&] { return std::filesystem::exists(endedFile); });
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
  // Killed as the program ended; its own end may take a moment, and a
  // process that has ended is left for init to reap (a zombie).
  const auto running = [pid] {
    const char state = stateOf(std::to_string(pid));
    return state != 0 && state != 'Z';
  };
  const auto end = std::chrono::steady_clock::now() + wellBeforeTimeout;
  while (running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(running()) << "the command is still running";
  if (running()) ::kill(pid, SIGKILL);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PrinterCommandWait, ::testing::Values("tmux-256color", "dumb"),
                         [](const auto& info) { return std::string(info.param) == "dumb" ? "LineByLine" : "FullScreen"; });

// Ctrl-Z gives the shell back at once; after fg the program waits on, and
// prints as soon as the printer reads.
TEST(PrinterWait, CtrlZSuspendsAndFgResumesTheWait) {
  FullFifoPrinter printer(std::filesystem::temp_directory_path() /
                          ("quorvex-fifo-" + std::to_string(::getpid()) + "-stop"));
  ASSERT_TRUE(printer.ready());
  TmuxPane pane(TmuxPane::Start::shell, "tmux-256color", 80, 25, printer.setting());
  enterPrintedCase(pane, lastAnswerShown, [&] { return printer.heldOpen(); });
  const std::optional<std::string> pid = pane.waitForFile("pid");
  ASSERT_TRUE(pid);
  const std::string program = pid->substr(0, pid->find('\n'));
  pane.press({"C-z"});
  ASSERT_TRUE(pane.waitUntil([&] { return std::filesystem::exists(pane.folder() + "/status"); },
                             wellBeforeTimeout))
      << pane.screenText();
  EXPECT_EQ(pane.readFile("status"), "148\n");  // stopped by SIGTSTP
  EXPECT_EQ(stateOf(program), 'T');
  std::filesystem::remove(pane.folder() + "/status");
  pane.type("fg");
  pane.press({"Enter"});
  // Going on, and still waiting for the printer.
  ASSERT_TRUE(pane.waitUntil([&] { return stateOf(program) != 'T'; })) << pane.screenText();
  EXPECT_TRUE(printer.heldOpen());

  // The printer comes on: the whole page arrives and the case goes on.
  std::string printed;
  std::thread reader([&] { printed = printer.printed(); });
  const bool asked = pane.waitForText("Your choice:");
  pane.press({"D"});
  reader.join();
  EXPECT_TRUE(asked) << pane.screenText();
  EXPECT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();
  EXPECT_EQ(printed.substr(0, 2), "\x1b" "E");
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
}

}  // namespace
}  // namespace quorvex::testing
