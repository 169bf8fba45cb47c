#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "guardian.h"
#include "process_tree.h"

extern char** environ;

namespace quorvex::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with `changes` made.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    if (!changes.count(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) entries.push_back(name + "=" + value);
  }
  return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The signals a program gets at their default, whatever the test's own
// starter left ignored (a background job ignores SIGINT and SIGQUIT, nohup
// SIGHUP) and the runner ignores itself (SIGPIPE). Others are inherited,
// so that a test can set one up for the program on purpose.
constexpr int defaultedSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGPIPE, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU};

// Starts `argv` in a process group of its own, with `fds` as its standard
// input, output and error (-1: /dev/null), no signal blocked and those
// above at their default. The guardian watches the group. -1 when it
// cannot be started.
pid_t startInOwnGroup(std::vector<std::string> argv, std::vector<std::string> environment,
                      const int (&fds)[3]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int target = 0; target < 3; ++target) {
    if (fds[target] >= 0) posix_spawn_file_actions_adddup2(&actions, fds[target], target);
    else posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target ? O_WRONLY : O_RDONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaulted;
  sigemptyset(&defaulted);
  for (const int sig : defaultedSignals) sigaddset(&defaulted, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaulted);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const std::vector<char*> args = pointersTo(argv);
  const std::vector<char*> env = pointersTo(environment);
  const int failed = ::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed) return -1;
  guardian::watchGroup(pid);
  return pid;
}

// Once the leader has ended (and before it is reaped, so that its number
// cannot name anyone else's group yet), whatever is left of its group goes
// with it; then the status of the leader.
int endGroup(pid_t leader) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  ::kill(-leader, SIGKILL);
  int status = 0;
  while (::waitpid(leader, &status, 0) < 0 && errno == EINTR) {
  }
  guardian::forgetGroup(leader);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the program (not the test before its exec) sleeps in a system
// call, or has ended: its state in /proc.
bool sleepsOrEnded(pid_t pid, const std::string& program) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;  // gone
  const char state = line[close + 2];
  // The kernel keeps the first 15 bytes of the name.
  const std::string base = program.substr(program.rfind('/') + 1).substr(0, 15);
  return state == 'Z' || (name == base && state == 'S');
}

}  // namespace

RunResult runProgram(const std::string& program, const std::string& input, const RunOptions& options) {
  // The test must not die of a program that stops reading its input.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) std::abort();
  if (options.nonBlocking) {
    // The program's ends; the flag belongs to the open pipe, which it shares.
    ::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK);
  }
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  if (options.outputUnread) {
    ::close(out[0]);
    out[0] = -1;
  }
  if (!options.outputFile.empty()) {
    ::close(out[0]);
    ::close(out[1]);
    out[0] = -1;
    out[1] = ::open(options.outputFile.c_str(), O_WRONLY | O_CLOEXEC);
    if (out[1] < 0) std::abort();
  }
  const pid_t pid = startInOwnGroup(argv, environmentWith(options.environment), {in[0], out[1], err[1]});
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  RunResult result;
  if (pid < 0) {
    for (int fd : {in[1], out[0], err[0]}) ::close(fd);
    result.err = "cannot start " + program;
    result.status = 127;
    return result;
  }
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);

  const auto deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
  std::string toWrite = input;
  std::size_t written = 0;
  std::size_t step = 0;           // the next of options.steps
  std::size_t heardUpTo = 0;      // where the next step's awaited text is looked for
  const auto type = [&] {
    if (in[1] < 0) return;
    ssize_t n = 0;
    if (written < toWrite.size()) {
      n = ::write(in[1], toWrite.data() + written, toWrite.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
    }
    if ((n < 0 && errno != EAGAIN) || (written == toWrite.size() && step == options.steps.size())) {
      ::close(in[1]);
      in[1] = -1;
    }
  };
  const auto takeSteps = [&] {
    while (step < options.steps.size()) {
      const std::size_t heard = result.out.find(options.steps[step].after, heardUpTo);
      if (heard == std::string::npos) return;
      heardUpTo = heard + options.steps[step].after.size();
      toWrite += options.steps[step].input;
      ++step;
    }
  };
  std::optional<RunOptions::ErrorCue> cue = options.onError;
  if (!options.typeWhenWaiting) type();
  if (options.typeWhenWaiting || options.readWhenWaiting) {
    while (!sleepsOrEnded(pid, program) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool outOpen = out[0] >= 0, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {{outOpen ? out[0] : -1, POLLIN, 0},
                     {errOpen ? err[0] : -1, POLLIN, 0},
                     {in[1] >= 0 && written < toWrite.size() ? in[1] : -1, POLLOUT, 0}};
    if (Clock::now() > deadline) {
      killProcessTrees({pid}, {pid});
      break;
    }
    if (::poll(fds, 3, 200) < 0 && errno != EINTR) break;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, i == 0 && options.readByteAtATime ? 1 : sizeof buffer);
      if (n <= 0) {
        (i == 0 ? outOpen : errOpen) = false;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (outOpen && result.out.size() >= options.readOutputBytes) {
      ::close(out[0]);
      out[0] = -1;
      outOpen = false;
    }
    if (cue && result.err.find(cue->text) != std::string::npos) {
      cue->action();
      cue.reset();
    }
    const std::size_t stepsBefore = step;
    takeSteps();
    if (in[1] >= 0 && (step != stepsBefore || (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)))) type();
  }
  for (int fd : {in[1], out[0], err[0]}) {
    if (fd >= 0) ::close(fd);
  }
  result.status = endGroup(pid);
  return result;
}

RunResult runQuorvex(const std::string& input, const RunOptions& options) {
  // Never the settings of whoever runs the tests: none, unless a test names a file.
  RunOptions own = options;
  own.environment.emplace("QUORVEX_CONFIG", "/dev/null");
  // Nor their solar table: none, unless a test makes one.
  own.environment.emplace("XDG_CACHE_HOME", "/nonexistent/quorvex-test-cache");
  return runProgram(programUnderTest(), input, own);
}

RunResult runQuorvex(const std::string& input, const std::map<std::string, std::string>& environment,
                     int timeoutSeconds) {
  RunOptions options;
  options.environment = environment;
  options.timeoutSeconds = timeoutSeconds;
  return runQuorvex(input, options);
}

std::string outputOf(const std::string& command) {
  RunOptions options;
  options.arguments = {"-c", command};
  const RunResult run = runProgram("/bin/sh", "", options);
  std::fputs(run.err.c_str(), stderr);
  return run.out;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv)
    : pid_(startInOwnGroup(argv, environmentWith({}), {-1, STDOUT_FILENO, STDERR_FILENO})) {}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv,
                                     const std::map<std::string, std::string>& environment, int outputFd)
    : pid_(startInOwnGroup(argv, environmentWith(environment), {-1, outputFd, STDERR_FILENO})) {}

bool BackgroundProgram::pause() {
  if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) return false;
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return false;
  }
  return info.si_code == CLD_STOPPED;
}

int BackgroundProgram::endBy(int sig, std::chrono::seconds limit) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, sig);
  ::kill(pid_, SIGCONT);
  const auto end = Clock::now() + limit;
  siginfo_t info{};
  for (;;) {
    info.si_pid = 0;
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0) break;
    if (Clock::now() >= end) {
      ::kill(pid_, SIGKILL);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const int status = endGroup(pid_);
  pid_ = -1;
  return status;
}

bool BackgroundProgram::running() {
  if (pid_ <= 0) return false;
  siginfo_t info{};
  info.si_pid = 0;
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  if (info.si_pid == 0) return true;
  endGroup(pid_);
  pid_ = -1;
  return false;
}

void BackgroundProgram::stop(std::chrono::milliseconds grace) {
  if (!running()) return;
  ::kill(pid_, SIGTERM);
  // Polled: a server takes its time to shut down, and has it.
  const auto end = Clock::now() + grace;
  while (running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (pid_ > 0) {
    killProcessTrees({pid_}, {pid_});
    endGroup(pid_);
    pid_ = -1;
  }
}

}  // namespace quorvex::testing
