// The screen while the printer holds the program: the report's rows are in
// view as they are printed, and a wait of more than a second is named on
// the terminal's 25th row, outside the screen and the kept session.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

const std::string nextCasePrompt = "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";

// A printer command that takes the copy only once the test opens `gate`:
// the program waits at the case's end for as long as the test likes.
class GatedPrinter {
 public:
  explicit GatedPrinter(const std::string& name) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("quorvex-" + name + "-" + std::to_string(::getpid()));
    gate_ = base.string() + ".gate";
    copy_ = base.string() + ".prn";
    std::filesystem::remove(gate_);
    std::filesystem::remove(copy_);
    if (::mkfifo(gate_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
  }
  ~GatedPrinter() {
    std::filesystem::remove(gate_);
    std::filesystem::remove(copy_);
  }
  GatedPrinter(const GatedPrinter&) = delete;
  GatedPrinter& operator=(const GatedPrinter&) = delete;

  std::string setting() const { return "QUORVEX_PRINTER=|read go < '" + gate_ + "'; cat > '" + copy_ + "'"; }
  // Lets the command read: it is waiting to open the gate by then.
  void open() const {
    const int fd = ::open(gate_.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "go\n", 3), 3);
    ::close(fd);
  }
  const std::string& copy() const { return copy_; }

 private:
  std::string gate_;
  std::string copy_;
};

TEST(PrinterScreen, TheReportIsInViewWhileItPrintsAndPrintingStandsOnRow25UntilDone) {
  const GatedPrinter printer("printing");
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 25, {printer.setting()});
  const std::vector<std::pair<std::string, std::string>> dialogue = {
      {"ENTER YOUR CALLSIGN ?", "W1AW"},
      {"CHOICE?  Select by path number?", "17"},
      {"Transmitter Lat, Lon (`-' for East and South)?", "40,75"},
      {"Receiver Lat, Lon (`-' for East and South)?", "49,-2"},
      {"DATE (Day, Month),Example 15,3 ?", "15,3"},
      {"STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux", "S"},
      {"SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?", "100"},
      {"Want HARDCOPY printout?  Y/N ?", "Y"},
      {"Want FLAG on MUF above given frequency?  Y/N ?", "N"},
  };
  for (const auto& [prompt, typed] : dialogue) {
    answer(pane, prompt, typed);
    if (::testing::Test::HasFatalFailure()) return;
  }

  // The command holds the case's end: the whole report is on the screen,
  // and the wait is named below it.
  ASSERT_TRUE(pane.waitForRow(25, "Printing...")) << pane.screenText();
  const std::vector<std::string> waiting = pane.rows();
  ASSERT_EQ(waiting.size(), 25u);
  EXPECT_EQ(waiting[22], "DISTANCE:  3675  miles.") << pane.screenText();
  EXPECT_EQ(waiting[23], "");

  printer.open();
  ASSERT_TRUE(pane.waitForRow(23, nextCasePrompt)) << pane.screenText();
  ASSERT_TRUE(pane.waitForRow(25, "")) << pane.screenText();
  const std::vector<std::string> done = pane.rows();
  // Nothing else changed: the rows above the next-case prompt are those of
  // the wait, moved up by the prompt's two.
  EXPECT_EQ(std::vector<std::string>(done.begin(), done.begin() + 21),
            std::vector<std::string>(waiting.begin() + 2, waiting.begin() + 23));

  pane.type("D");
  ASSERT_TRUE(pane.waitForFile("status")) << pane.screenText();
  EXPECT_EQ(pane.readFile("status"), "0\n");
  // The session kept in the scrollback never holds the notice.
  const std::vector<std::string> history = pane.history();
  EXPECT_EQ(std::count(history.begin(), history.end(), "DISTANCE:  3675  miles."), 1);
  EXPECT_TRUE(std::none_of(history.begin(), history.end(), [](const std::string& row) {
    return row.find("Printing") != std::string::npos;
  }));
  std::ifstream copy(printer.copy(), std::ios::binary);
  const std::string printed{std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()};
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
}

}  // namespace
}  // namespace quorvex::testing
