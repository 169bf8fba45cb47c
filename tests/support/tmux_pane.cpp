/*
 * Drives a program inside a tmux server of its own and reads back what its screen shows. The
 * constructor makes a work folder, writes any start scripts there, starts the server on a socket
 * in it and registers folder and server with the guardian; the destructor undoes this. Typing,
 * resizing and reading the screen each run one tmux client to its end. The exit status, terminal
 * settings and error output come back through files in the folder, and the waiting methods poll
 * screen or files until they hold what a test expects.
 */
#include "tmux_pane.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "guardian.h"
#include "process_tree.h"

// The tmux client started by run() gets this environment; the program in the pane gets the one
// environmentFor() builds.
extern char** environ;

namespace quorvex::testing {

namespace {

// Single quotes keep everything literal but cannot hold a quote, so each one closes the word, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '', which
// still counts as an argument.
std::string shellWord(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// Runs a command without a shell and returns what it printed. The output
// goes to a memory file, not a pipe: a tmux server started by the command
// keeps the descriptor it inherited, and a pipe would never end.
std::string run(const std::vector<std::string>& argv) {
  // Close-on-exec keeps this descriptor out of the child; the copy dup2 makes as its standard
  // output does not carry the flag and stays open.
  const int out = memfd_create("tmux-output", MFD_CLOEXEC);
  if (out < 0) throw std::runtime_error("memfd_create");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  // A command that reads its input meets end of file at once instead of taking the test's own.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The server, and through it the pane, gets signals as a fresh process
  // has them, whatever the test or its starter ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> args;
  // The pointers lead into argv's strings, which outlive the call; posix_spawnp wants them without
  // const but does not change them.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The result is an error number, 0 for success; errno is not used. The name is looked up in
  // PATH.
  const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed) {
    close(out);
    throw std::runtime_error("cannot run " + argv[0]);
  }
  int status = 0;
  // A signal may interrupt the wait; without another try the output could be read before the
  // command has finished.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::string text;
  char buffer[4096];
  ssize_t n;
  // The child wrote through a copy that shares this descriptor's offset, which now stands at the
  // end of the output.
  lseek(out, 0, SEEK_SET);
  while ((n = read(out, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(out);
  return text;
}

// Blank lines are kept, so that an index is still a row of the screen; a final newline adds no
// line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The settings a program must leave as it found them, and its exit status.
// Its arguments: the work folder, then the command.
const char* const runScript = R"(folder=$1
shift
trap 'true' INT
stty -g > "$folder/before"
( echo "$BASHPID" > "$folder/pid"; exec "$@" 2> "$folder/stderr" )
status=$?
stty -g > "$folder/after.new" && mv "$folder/after.new" "$folder/after"
echo "$status" > "$folder/status.new" && mv "$folder/status.new" "$folder/status"
exec sleep 600
)";

std::string environmentFor(const std::optional<std::string>& terminalType, const std::vector<std::string>& more) {
  // env -i starts from nothing, so the program sees only what is listed here. The result is the
  // front part of a command line: the command itself is appended by the constructor.
  std::string env = "env -i PATH=" + shellWord(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin") +
                    " HOME=" + shellWord(std::getenv("HOME") ? std::getenv("HOME") : "/") + " LANG=C.UTF-8";
  if (terminalType) env += " TERM=" + shellWord(*terminalType);
  // Never the settings of whoever runs the tests; `more` may name a file.
  env += " QUORVEX_CONFIG=/dev/null";
  // These come after QUORVEX_CONFIG because env takes the last value given for a name.
  for (const std::string& entry : more) env += " " + shellWord(entry);
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env += std::string(" ") + name + "=" + shellWord(value);
  }
  return env;
}

// SGR parameters as capture-pane -e writes them; the state carries over
// from one row to the next.
void applyGraphicRendition(const std::string& parameters, PaneCell& state) {
  // An empty item counts as 0, as in "1;;7", which sets bold, resets, and leaves only reverse on.
  std::vector<int> codes;
  std::stringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) codes.push_back(item.empty() ? 0 : std::stoi(item));
  // A sequence without parameters is a reset, but getline gives no item for an empty string, so
  // the 0 is added.
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // The 30s and 40s give colours 0 to 7, the 90s and 100s the bright ones from 8 to 15: 91 gives
    // 91 - 90 + 8 = 9. A code not listed leaves the state as it is.
    const int c = codes[i];
    if (c == 0) state = PaneCell{};
    else if (c == 1) state.bold = true;
    else if (c == 5) state.blink = true;
    else if (c == 7) state.reverse = true;
    else if (c == 22) state.bold = false;
    else if (c == 25) state.blink = false;
    else if (c == 27) state.reverse = false;
    else if (c >= 30 && c <= 37) state.foreground = c - 30;
    else if (c == 39) state.foreground = -1;
    else if (c >= 40 && c <= 47) state.background = c - 40;
    else if (c == 49) state.background = -1;
    else if (c >= 90 && c <= 97) state.foreground = c - 90 + 8;
    else if (c >= 100 && c <= 107) state.background = c - 100 + 8;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? state.foreground : state.background) = codes[i + 2];
      // Steps over the 5 and the index, which would otherwise be read as codes: in 38;5;7 they
      // would turn on blink and reverse.
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      i += 4;  // direct colour: not used by the program
    }
  }
}

}  // namespace

TmuxPane::TmuxPane(Start start, std::optional<std::string> terminalType, int columns, int rows,
                   const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
  // mkdtemp replaces the six X's in place, so the string holds the real name only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  folder_ = pattern;
  socket_ = folder_ + "/tmux.socket";  // a private server, gone with the folder
  // Both are registered before the server starts, so that a test that dies during the set-up is
  // cleaned up after as well.
  guardian::watchFolder(folder_);
  guardian::watchTmuxServer(socket_);

  // The program and its arguments, as the shell reads them.
  std::string programLine = shellWord(programUnderTest());
  for (const std::string& argument : arguments) programLine += " " + shellWord(argument);

  std::string command = environmentFor(terminalType, environment);
  if (start == Start::script || start == Start::recorded) {
    std::ofstream(folder_ + "/run.sh") << runScript;
    if (start == Start::recorded) {
      const std::string program = folder_ + "/record.sh";
      // The program line is quoted a second time below, as the one argument of -c. Its standard
      // error is redirected inside, or it would reach script's pty and mix with the recorded
      // output. With -e script ends with the program's own exit status, which run.sh then records.
      const std::string inner = "exec " + programLine + " 2> " + shellWord(folder_ + "/stderr");
      std::ofstream(program) << "#!/bin/sh\nexec script -qfe -c " << shellWord(inner) << " " << shellWord(folder_ + "/output")
                             << "\n";
      // run.sh is handed to bash as a file to read, but this one is executed by its path and needs
      // the permission.
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
      programLine = shellWord(program);
    }
    command += " bash " + shellWord(folder_ + "/run.sh") + " " + shellWord(folder_) + " " + programLine;
  } else {
    const std::string f = shellWord(folder_);
    // The exit status is saved first, since stty would overwrite $?. Each file is written under
    // another name and moved, so it is never seen half written, and "status" comes last: once it
    // exists, "after" is complete too.
    command += " PS1='$ ' PROMPT_COMMAND=" +
               shellWord("s=$?; stty -g > " + f + "/after.new; mv " + f + "/after.new " + f + "/after; echo $s > " +
                      f + "/status.new; mv " + f + "/status.new " + f + "/status") +
               " bash --norc --noprofile -i";
  }
  // The empty configuration keeps the user's tmux settings out. A detached session has no terminal
  // to take its size from, so -x and -y give it.
  tmux({"-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", std::to_string(columns), "-y",
        std::to_string(rows), "-c", folder_, command});
  // The server went into the background, out of the test's tree: what it
  // runs is ended by the server's process, should the test die.
  server_ = std::atoi(format("#{pid}").c_str());
  // An answer without a number gives 0, which must not be watched or killed as a tree; nor must 1,
  // the system's first process.
  if (server_ > 1) guardian::watchTree(server_);
  if (start == Start::shell) {
    // The first prompt's record is the shell's own settings: the ones to
    // find again after the program.
    if (!waitForFile("status")) throw std::runtime_error("the shell did not start:\n" + screenText());
    std::filesystem::rename(folder_ + "/after", folder_ + "/before");
    // Left in place, the first prompt's status would at once satisfy a wait for the program's.
    std::filesystem::remove(folder_ + "/status");
    // exec keeps the subshell's process, so the pid written just before is the program's; $$ would
    // name the interactive shell.
    type("( echo $BASHPID > " + shellWord(folder_ + "/pid") + "; exec " + programLine + " ) 2> " +
         shellWord(folder_ + "/stderr"));
    press({"Enter"});
  }
}

// Each guard is lifted only after what it guards has been dealt with, so a test that dies in
// between is still cleaned up after. The folder goes after the server, whose programs may write
// into it.
TmuxPane::~TmuxPane() {
  // The server and all it runs, even a program that would outlive the
  // hang-up kill-server sends.
  if (server_ > 1) {
    killProcessTrees({server_}, {});
    guardian::forgetTree(server_);
  } else {
    tmux({"kill-server"});
  }
  guardian::forgetTmuxServer(socket_);
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  guardian::forgetFolder(folder_);
}

// The socket is named on every call, so that commands reach this pane's server and not one the
// user runs.
std::string TmuxPane::tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"tmux", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv);
}

// With -l the text is sent as characters, so "Enter" is typed as five letters; after -- it may
// begin with a dash.
void TmuxPane::type(const std::string& text) { tmux({"send-keys", "-t", "main", "-l", "--", text}); }

namespace {

// send-keys -H with the bytes in hexadecimal.
void addSendKeys(std::vector<std::string>& arguments, const std::string& bytes) {
  arguments.insert(arguments.end(), {"send-keys", "-t", "main", "-H"});
  for (const char c : bytes) {
    char hex[3];
    // Without the cast a byte above 0x7f would be sign-extended where char is signed: 0xc3 would
    // print as ffffffc3, cut to "ff" by the buffer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    arguments.emplace_back(hex);
  }
}

}  // namespace

void TmuxPane::send(const std::string& bytes) {
  std::vector<std::string> arguments;
  addSendKeys(arguments, bytes);
  tmux(arguments);
}

void TmuxPane::sendApart(const std::string& first, std::chrono::milliseconds gap, const std::string& then) {
  // One client, three commands: the second waits out the gap in the server.
  std::vector<std::string> arguments;
  addSendKeys(arguments, first);
  char seconds[32];
  // tmux takes the delay in seconds: 50 ms becomes "0.050".
  std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(gap.count()) / 1000);
  // A semicolon as an argument of its own separates tmux commands; no shell reads it here, so it
  // is not escaped.
  arguments.insert(arguments.end(), {";", "run-shell", "-d", seconds, ";"});
  addSendKeys(arguments, then);
  tmux(arguments);
}

void TmuxPane::press(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxPane::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxPane::history() const {
  std::vector<std::string> out = lines(tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}));
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  for (std::string& row : out) row.erase(row.find_last_not_of(' ') + 1);
  return out;
}

std::vector<std::string> TmuxPane::rows() const {
  std::vector<std::string> out = lines(tmux({"capture-pane", "-p", "-t", "main"}));
  for (std::string& row : out) row.erase(row.find_last_not_of(' ') + 1);
  return out;
}

std::vector<std::vector<PaneCell>> TmuxPane::cells() const {
  std::vector<std::vector<PaneCell>> out;
  PaneCell state;
  // -e adds the colour sequences, and -N keeps trailing blanks, which may have a background that
  // rows() would not show.
  for (const std::string& line : lines(tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"}))) {
    std::vector<PaneCell>& row = out.emplace_back();
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        // A sequence ends at its first letter. Those ending in m change the state, others are
        // skipped, and an unfinished one ends the row.
        const std::size_t end = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') applyGraphicRendition(line.substr(i + 2, end - i - 2), state);
        i = end + 1;
        continue;
      }
      std::size_t length = 1;
      // The first byte of a UTF-8 character tells its length: 0xe2 gives 3, so a box-drawing line
      // is one cell and not three.
      const auto lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0) length = 4;
      else if (lead >= 0xE0) length = 3;
      else if (lead >= 0xC0) length = 2;
      PaneCell cell = state;
      cell.text = line.substr(i, length);
      row.push_back(cell);
      i += length;
    }
  }
  // Cells never written since the pane was cleared are not sent.
  const auto width = static_cast<std::size_t>(std::stoi(format("#{pane_width}")));
  for (std::vector<PaneCell>& row : out) {
    // Padding lets a test index any column of a row; the added cells are spaces in the default
    // colours.
    if (row.size() < width) row.resize(width, PaneCell{" "});
  }
  return out;
}

std::string TmuxPane::format(const std::string& format) const {
  // The newline that ends tmux's answer is dropped, so callers can compare or convert the value
  // directly.
  std::string text = tmux({"display-message", "-p", "-t", "main", format});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool TmuxPane::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition comes before the clock, so it is tried at least once, even with a timeout of
    // zero.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

bool TmuxPane::waitForRow(int row, const std::string& text) const {
  return waitUntil([&] {
    const std::vector<std::string> r = rows();
    // The size is checked first, since a capture may hold fewer rows. The whole row must match,
    // without trailing blanks: those were removed by rows().
    return static_cast<int>(r.size()) >= row && r[static_cast<std::size_t>(row - 1)] == text;
  });
}

bool TmuxPane::waitForText(const std::string& text) const {
  // Rows are joined by newlines, so a text that wraps onto the next row is not found as one piece.
  return waitUntil([&] { return screenText().find(text) != std::string::npos; });
}

std::optional<std::string> TmuxPane::waitForFile(const std::string& name) const {
  const std::filesystem::path path = folder_ + "/" + name;
  if (!waitUntil([&] { return std::filesystem::exists(path); })) return std::nullopt;
  return readFile(name);
}

// A file that cannot be opened reads as an empty string.
std::string TmuxPane::readFile(const std::string& name) const {
  std::ifstream in(folder_ + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TmuxPane::screenText() const {
  std::string text;
  for (const std::string& row : rows()) text += row + "\n";
  return text;
}

void answer(TmuxPane& pane, const std::string& prompt, const std::string& typed) {
  const bool asked = pane.waitUntil([&] {
    const std::vector<std::string> rows = pane.rows();
    // tmux counts the cursor's row from 0, as the vector does.
    const auto cursor = static_cast<std::size_t>(std::stoi(pane.format("#{cursor_y}")));
    if (cursor >= rows.size()) return false;
    const std::string& row = rows[cursor];
    // The row has lost its trailing blanks, so the prompt must be given without them.
    return row.size() >= prompt.size() &&
           row.compare(row.size() - prompt.size(), prompt.size(), prompt) == 0;
  });
  // On failure this returns from answer() with nothing typed, but the calling test goes on unless
  // it checks.
  ASSERT_TRUE(asked) << "not asked: " << prompt << "\n" << pane.screenText();
  pane.type(typed);
  pane.press({"Enter"});
}

}  // namespace quorvex::testing
