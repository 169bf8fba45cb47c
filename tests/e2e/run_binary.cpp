/*
 * Starts the program in a forked child with a pipe on each of its three standard descriptors, then
 * feeds the input and gathers both outputs from one poll loop, so that a full pipe on one side
 * cannot stall the other. The loop ends when both outputs are closed or the deadline passes; the
 * child is then reaped and its end turned into one number. The overload taking a map only fills a
 * RunOptions and hands over to the other.
 */
#include "run_binary.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorvex::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Whether the program (not the child before its exec) sleeps in a system
// call, or has ended: its state in /proc.
bool sleepsOrEnded(pid_t pid) {
  // Until its exec the child still carries the test's own process name, so a sleep there is not
  // taken for the program's.
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may itself hold spaces or brackets, hence the last ')'. In "12
  // (quorvex) S 1" it is at index 11 and the state at 13.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;  // gone
  const char state = line[close + 2];
  return state == 'Z' || (name == "quorvex" && state == 'S');
}

}  // namespace

RunResult runQuorvex(const std::string& input, const RunOptions& options) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must not keep in[1]: holding a write end of its own input, it would never see that
    // input end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (options.nonBlocking) {
      fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
      fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
    }
    for (const auto& [name, value] : options.environment) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>("quorvex")};
    for (const std::string& argument : options.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(QUORVEX_BINARY, argv.data());
    // _exit leaves the stdio buffers copied from the test unflushed, which would otherwise be
    // written twice.
    _exit(127);
  }
  close(in[0]);
  // With a write end still open here, the reads below would never report the end of output.
  close(out[1]);
  close(err[1]);
  // Writing to a program that has ended then fails with EPIPE, which closes the input, instead of
  // killing the test.
  signal(SIGPIPE, SIG_IGN);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  RunResult result;
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
  std::size_t written = 0;
  // Writes what the pipe takes now and goes on from `written` at the next call. Closing gives the
  // program its end of input; empty input closes at once.
  const auto type = [&] {
    const ssize_t n = write(in[1], input.data() + written, input.size() - written);
    if (n > 0) written += static_cast<std::size_t>(n);
    if ((n < 0 && errno != EAGAIN) || written == input.size()) {
      close(in[1]);
      in[1] = -1;
    }
  };
  if (!options.typeWhenWaiting) type();
  if (options.typeWhenWaiting || options.readWhenWaiting) {
    while (!sleepsOrEnded(pid) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    // poll skips negative descriptors, so closed ends stay in the array as -1.
    pollfd fds[3] = {{outOpen ? out[0] : -1, POLLIN, 0},
                     {errOpen ? err[0] : -1, POLLIN, 0},
                     {in[1], POLLOUT, 0}};
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, 3, 200) < 0 && errno != EINTR) break;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      // A hang-up is read too: what is left in the pipe comes first, then the 0 that marks it
      // closed.
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        (i == 0 ? outOpen : errOpen) = false;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (outOpen && result.out.size() >= options.readOutputBytes) {
      close(out[0]);
      out[0] = -1;
      outOpen = false;
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) type();
  }
  for (int fd : {in[1], out[0], err[0]}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed at the deadline by SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

RunResult runQuorvex(const std::string& input, const std::map<std::string, std::string>& environment,
                     int timeoutSeconds) {
  RunOptions options;
  options.environment = environment;
  options.timeoutSeconds = timeoutSeconds;
  return runQuorvex(input, options);
}

}  // namespace quorvex::testing
