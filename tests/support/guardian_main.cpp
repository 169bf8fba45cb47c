// The guardian of one test process (see guardian.h): reads what to end,
// one line at a time, from its standard input, and ends what is still
// listed once the test process has gone.
//
//   quorvex_test_guardian <pid of the test process>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "process_tree.h"

extern char** environ;

namespace {

using quorvex::testing::killProcessTrees;

struct Watched {
  std::multiset<pid_t> groups;
  std::multiset<pid_t> trees;
  std::multiset<std::string> tmuxSockets;
  std::multiset<std::string> folders;
};

void forgetOne(auto& set, const auto& value) {
  const auto found = set.find(value);
  if (found != set.end()) set.erase(found);
}

void note(Watched& watched, const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos || blank < 2) return;
  const bool add = line[0] == '+';
  const std::string kind = line.substr(1, blank - 1);
  const std::string value = line.substr(blank + 1);
  const auto change = [&](auto& set, const auto& item) {
    if (add) set.insert(item);
    else forgetOne(set, item);
  };
  if (kind == "group" || kind == "tree") {
    const pid_t pid = static_cast<pid_t>(std::atol(value.c_str()));
    if (pid > 1) change(kind == "group" ? watched.groups : watched.trees, pid);
  } else if (kind == "tmux") {
    change(watched.tmuxSockets, value);
  } else if (kind == "folder") {
    change(watched.folders, value);
  }
}

void killTmuxServer(const std::string& socket) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("tmux"), const_cast<char*>("-S"), const_cast<char*>(socket.c_str()),
                  const_cast<char*>("kill-server"), nullptr};
  pid_t pid = -1;
  if (::posix_spawnp(&pid, "tmux", &actions, nullptr, argv, environ) == 0) ::waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
  ::unlink(socket.c_str());
}

void endWhatIsListed(const Watched& watched) {
  // The processes first: a tmux server that is gone hands its panes to
  // init, where they could no longer be told from anyone else's.
  killProcessTrees(std::vector<pid_t>(watched.trees.begin(), watched.trees.end()),
                   std::vector<pid_t>(watched.groups.begin(), watched.groups.end()));
  for (const std::string& socket : watched.tmuxSockets) killTmuxServer(socket);
  for (const std::string& folder : watched.folders) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

// Takes the whole lines in `pending`; false at the end of the input.
bool readLines(Watched& watched, std::string& pending) {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(n));
  for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
    note(watched, pending.substr(0, end));
    pending.erase(0, end + 1);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const pid_t test = static_cast<pid_t>(std::atol(argv[1]));
  if (test <= 1 || ::getppid() != test) return 2;
  // Readable once the test process has ended, whoever its parent is then;
  // taken while the test is surely alive (it waits for us).
  const int testEnded = static_cast<int>(::syscall(SYS_pidfd_open, test, 0));

  // Away from the test's tree, its session and its terminal's signals.
  const pid_t stays = ::fork();
  if (stays < 0) return 1;
  if (stays > 0) return 0;
  ::setsid();
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  if (::chdir("/") != 0) return 1;

  Watched watched;
  std::string pending;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {testEnded, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents && !readLines(watched, pending)) break;
    if (fds[1].revents) {
      // What the test wrote last is still to be read; its children (forked
      // and not yet gone) may hold the socket open, so read only what is there.
      ::fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
      while (readLines(watched, pending)) {
      }
      break;
    }
  }
  endWhatIsListed(watched);
  return 0;
}
