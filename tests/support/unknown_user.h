// A probe run as a user the password database does not know: in a child
// process, in a user namespace of its own whose one user is an unused
// number mapped onto the test's own user.
#pragma once

#include <sched.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace quorvex::testing {

struct UnknownUserRun {
  bool possible = false;  // false: the system allows no such namespace here
  int status = -1;        // the child's wait status
  std::string result;     // what the probe returned
};

inline UnknownUserRun asUnknownUser(const std::function<std::string()>& probe) {
  constexpr int notPossible = 2;
  UnknownUserRun run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  const uid_t outside = ::geteuid();
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::close(pipeFds[0]);
    const auto writeFile = [](const char* path, const std::string& text) {
      const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
      const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) ::close(fd);
      return written;
    };
    constexpr uid_t unknown = 3999999;
    if (::unshare(CLONE_NEWUSER) != 0 ||
        !writeFile("/proc/self/uid_map", std::to_string(unknown) + " " + std::to_string(outside) + " 1\n") ||
        ::getuid() != unknown || ::getpwuid(unknown) != nullptr) {
      ::_exit(notPossible);
    }
    const std::string result = probe();
    const bool sent = ::write(pipeFds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) run.result.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(pipeFds[0]);
  while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
  }
  run.possible = !(WIFEXITED(run.status) && WEXITSTATUS(run.status) == notPossible);
  return run;
}

}  // namespace quorvex::testing
