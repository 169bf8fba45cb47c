// The program under test run in a pane of a private tmux server: typed at
// with send-keys and read with capture-pane, as a person at a terminal
// would. Each pane has its own tmux server, whose socket lives in the
// pane's work folder; server, what runs in it and folder go with the pane,
// or with the test process however it ends (see guardian.h).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program_under_test.h"

namespace quorvex::testing {

// One cell as the pane shows it. Colours are the terminal's numbers
// (0..15 and 256-colour indexes); -1 the terminal's default.
struct PaneCell {
  std::string text;
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

using namespace std::chrono_literals;

class TmuxPane {
 public:
  // How the program is started inside the pane.
  enum class Start {
    // A script runs it and records, in the work folder, the terminal's
    // settings before ("before") and after ("after"), its pid ("pid"), its
    // standard error ("stderr") and its exit status ("status").
    script,
    // An interactive shell with job control, in the pane's own session,
    // whose prompt records the exit status and the settings after each
    // command; the program's pid and standard error are kept as above.
    shell,
    // As `script`, with every byte the program sends to the terminal kept
    // in the work folder ("output"), through script(1) and its own pty.
    recorded,
  };

  // TERM is `terminalType` (unset when nullopt); `environment` holds more
  // NAME=value entries for the program, `arguments` its arguments.
  TmuxPane(Start start, std::optional<std::string> terminalType = "tmux-256color", int columns = 80, int rows = 25,
           const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {});
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  const std::string& folder() const { return folder_; }

  // Text typed as it stands.
  void type(const std::string& text);
  // Bytes as a terminal sends them, such as a key's escape sequence.
  void send(const std::string& bytes);
  // `first`, and `then` once `gap` has passed, both as `send` has them.
  // The server keeps the time, so the gap is what it says however busy
  // the machine is.
  void sendApart(const std::string& first, std::chrono::milliseconds gap, const std::string& then);
  // Keys by tmux's names: "Enter", "Left", "F1", "C-c"...
  void press(const std::vector<std::string>& keys);
  void resize(int columns, int rows);

  // The visible rows, trailing blanks removed.
  std::vector<std::string> rows() const;
  std::vector<std::vector<PaneCell>> cells() const;
  // The pane's history (its scrollback) and then the visible rows, trailing
  // blanks removed.
  std::vector<std::string> history() const;
  // A tmux format of the pane, such as "#{cursor_x}".
  std::string format(const std::string& format) const;

  // Polls until `condition` holds; false on timeout, which is far longer
  // than a screen takes to change, even on a busy machine under the
  // sanitizers.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s) const;
  bool waitForRow(int row, const std::string& text) const;     // row counted from 1
  bool waitForText(const std::string& text) const;             // anywhere on the screen
  // The contents of a file in the work folder once it exists.
  std::optional<std::string> waitForFile(const std::string& name) const;
  std::string readFile(const std::string& name) const;

  // All rows joined, for failure messages.
  std::string screenText() const;

 private:
  std::string tmux(const std::vector<std::string>& arguments) const;

  std::string socket_;
  std::string folder_;
  int server_ = -1;  // the tmux server's process
};

// Waits until the cursor's row ends with the prompt, then types the answer
// and Enter; a test failure when the prompt never comes.
void answer(TmuxPane& pane, const std::string& prompt, const std::string& typed);

}  // namespace quorvex::testing
