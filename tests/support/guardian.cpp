#include "guardian.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

extern char** environ;

namespace quorvex::testing::guardian {

namespace {

// Our end of the guardian's standard input, a socket (a write to it never
// raises SIGPIPE); -1 when it could not be started: the tests then run
// unguarded, as they would without it.
int startGuardian() {
  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, link[0], 0);
  // Not the test's output: ctest reads that until no process holds it.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string test = std::to_string(::getpid());
  char* argv[] = {const_cast<char*>(QUORVEX_TEST_GUARDIAN), const_cast<char*>(test.c_str()), nullptr};
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, QUORVEX_TEST_GUARDIAN, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(link[0]);
  if (failed) {
    std::fprintf(stderr, "cannot start %s: the test's processes are not guarded\n", QUORVEX_TEST_GUARDIAN);
    ::close(link[1]);
    return -1;
  }
  // The guardian forks and its first process ends at once, so that the
  // one that stays is no child of the test's: ctest's kill does not reach
  // it. Its readiness is that first process's end.
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return link[1];
}

void tell(const char* what, const std::string& value) {
  static std::mutex oneAtATime;
  static int fd = -2;
  const std::lock_guard lock(oneAtATime);
  if (fd == -2) fd = startGuardian();
  if (fd < 0) return;
  const std::string line = std::string(what) + " " + value + "\n";
  for (std::size_t sent = 0; sent < line.size();) {
    const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the guardian is gone: nothing more to do
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

void watchGroup(pid_t group) { tell("+group", std::to_string(group)); }
void forgetGroup(pid_t group) { tell("-group", std::to_string(group)); }
void watchTree(pid_t pid) { tell("+tree", std::to_string(pid)); }
void forgetTree(pid_t pid) { tell("-tree", std::to_string(pid)); }
void watchTmuxServer(const std::string& socket) { tell("+tmux", socket); }
void forgetTmuxServer(const std::string& socket) { tell("-tmux", socket); }
void watchFolder(const std::string& path) { tell("+folder", path); }
void forgetFolder(const std::string& path) { tell("-folder", path); }

}  // namespace quorvex::testing::guardian
