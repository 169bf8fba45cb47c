// quorvex --plain at a terminal: the dialogue goes line by line where the
// full screen would otherwise be drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// A private tmux server running one command in an 80x25 pane.
class Pane {
 public:
  explicit Pane(const std::string& command) {
    std::string folder = (std::filesystem::temp_directory_path() / "quorvex-plain-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    tmux("-f /dev/null new-session -d -s main -x 80 -y 25 -e TERM=tmux-256color " +
         quoted(command + "; echo $? > " + folder_ + "/status; sleep 60"));
  }
  ~Pane() {
    tmux("kill-server");
    std::filesystem::remove_all(folder_);
  }
  std::string tmux(const std::string& arguments) const {
    const std::string line = "tmux -S " + folder_ + "/socket " + arguments + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(line.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }
  std::string screen() const { return tmux("capture-pane -p -t main"); }
  std::string format(const std::string& f) const {
    std::string out = tmux("display-message -p -t main " + quoted(f));
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void typeLine(const std::string& text) const {
    tmux("send-keys -t main -l " + quoted(text));
    tmux("send-keys -t main Enter");
  }
  bool waitUntil(const std::function<bool()>& condition) const {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string status() const {
    std::ifstream in(folder_ + "/status");
    std::string text;
    std::getline(in, text);
    return text;
  }

 private:
  static std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  std::string folder_;
};

TEST(Plain, StartsTheDialogueLineByLineAtATerminalTheScreenCouldUse) {
  const Pane plain(std::string(QUORVEX_BINARY) + " --plain");
  ASSERT_TRUE(plain.waitUntil([&] {
    return plain.screen().find("ENTER YOUR CALLSIGN ?") != std::string::npos;
  })) << plain.screen();
  EXPECT_EQ(plain.format("#{alternate_on}"), "0");
  for (const char* answer : {"W1AW", "9", "42,71", "15,3", "S", "100", "N", "N"}) {
    plain.typeLine(answer);
  }
  ASSERT_TRUE(plain.waitUntil([&] {
    return plain.screen().find("Your choice: (N)ext case") != std::string::npos;
  })) << plain.screen();
  EXPECT_NE(plain.screen().find("DISTANCE:  3425  miles."), std::string::npos) << plain.screen();
  plain.typeLine("d");
  ASSERT_TRUE(plain.waitUntil([&] { return !plain.status().empty(); })) << plain.screen();
  EXPECT_EQ(plain.status(), "0");

  // Without it the same terminal gets the full screen.
  const Pane full(QUORVEX_BINARY);
  ASSERT_TRUE(full.waitUntil([&] {
    return full.screen().find("ENTER YOUR CALLSIGN ?") != std::string::npos;
  })) << full.screen();
  EXPECT_EQ(full.format("#{alternate_on}"), "1");
}

}  // namespace
