#include "printer/printer_port_command.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/escaped_text.h"
#include "console/messages.h"
#include "numeric/arith.h"
#include "printer/printer_port_wait.h"
#include "io/signals.h"

extern char** environ;

namespace quorvex {

namespace {

using printer_wait::Clock;
constexpr auto lookAgain = std::chrono::milliseconds(10);

// Signals the program ignores or catches, which the command gets as a
// fresh process would.
constexpr std::array defaultedSignals = {SIGPIPE, SIGINT,  SIGQUIT, SIGTERM, SIGHUP,
                                         SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGXFSZ};

// The command being run, for the last words of a program a signal ends.
pid_t runningCommand = -1;

void killRunningCommand() {
  if (runningCommand < 0) return;
  ::kill(-runningCommand, SIGKILL);
  while (::waitpid(runningCommand, nullptr, 0) < 0 && errno == EINTR) {
  }
  runningCommand = -1;
}

// Where no terminal catches the signals that end the program (pipe mode,
// line by line), the command, in its own process group, would outlive a
// Ctrl-C or SIGTERM; while it runs, such a signal ends it first.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile sig_atomic_t guardedGroup = 0;
struct sigaction unguarded[std::size(endingSignals)];
bool guarding[std::size(endingSignals)] = {};

extern "C" void endCommandThenDie(int sig) {
  if (guardedGroup > 0) ::kill(-static_cast<pid_t>(guardedGroup), SIGKILL);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  ::raise(sig);  // acts, by default, once the handler returns
}

void guardCommand(pid_t group) {
  guardedGroup = group;
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    struct sigaction current {};
    sigaction(endingSignals[i], nullptr, &current);
    // Ignored (nohup) stays ignored; a handler belongs to the terminal,
    // which ends the command itself.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction guard {};
    guard.sa_handler = endCommandThenDie;
    sigemptyset(&guard.sa_mask);
    for (const int other : endingSignals) sigaddset(&guard.sa_mask, other);
    unguarded[i] = current;
    sigaction(endingSignals[i], &guard, nullptr);
    guarding[i] = true;
  }
}

void unguardCommand() {
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    if (guarding[i]) sigaction(endingSignals[i], &unguarded[i], nullptr);
    guarding[i] = false;
  }
  guardedGroup = 0;
}

// Whether the command has closed its end of the pipe.
bool readerGone(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL));
}

// Bytes written to the pipe that the command has not read yet, or -1.
int unread(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

}  // namespace

std::size_t JobBoundary::endIn(std::string_view bytes) {
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    if (formFed_ && bytes[n] == '\n') {
      formFed_ = false;
      return n + 1;
    }
    if (bytes[n] == '\f') formFed_ = true;
  }
  return std::string_view::npos;
}

CommandPrinter::CommandPrinter(std::string command, std::chrono::milliseconds timeout)
    : command_(std::move(command)), timeout_(timeout) {}

CommandPrinter::~CommandPrinter() {
  try {
    close();
  } catch (...) {
    killAndReap();
  }
}

void CommandPrinter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = boundary_.endIn(bytes);
    const std::string_view part = bytes.substr(0, end);
    if (child_ < 0) start();
    send(part);
    if (end == std::string_view::npos) return;
    endJob();
    bytes.remove_prefix(end);
  }
}

void CommandPrinter::close() {
  if (child_ >= 0) endJob();
}

void CommandPrinter::start() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    failBecause(message::deviceIoError, "cannot make a pipe: " + std::string(std::strerror(errno)));
  }
  // Only our end waits without blocking; the command reads as usual.
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  int errorFds[2];
  if (::pipe2(errorFds, O_CLOEXEC) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    failBecause(message::deviceIoError, "cannot make a pipe: " + std::string(std::strerror(errno)));
  }
  ::fcntl(errorFds[0], F_SETFL, O_NONBLOCK);
  lastWords_ = LastLines();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // What the command says (a spooler's "request id is ...") must not mix
  // with the transcript or the screen; its errors come to us, to be passed
  // on where ours go (unless that is the screen) and named if it fails.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errorFds[1], STDERR_FILENO);
  passErrorsOn_ = !::isatty(STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group: the terminal's Ctrl-C is ours to act on, and a
  // command that hangs is ended with everything it started.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : defaultedSignals) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {shell, dashC, command_.data(), nullptr};
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, shell, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  ::close(errorFds[1]);
  if (error != 0) {
    ::close(fds[1]);
    ::close(errorFds[0]);
    failBecause(message::deviceIoError, "cannot start /bin/sh: " + std::string(std::strerror(error)));
  }
  child_ = pid;
  input_ = fds[1];
  errors_ = errorFds[0];
  runningCommand = pid;
  setBeforeSignalDeath(killRunningCommand);
  guardCommand(pid);
}

void CommandPrinter::send(std::string_view bytes) {
  auto deadline = Clock::now() + timeout_;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(input_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      deadline = Clock::now() + timeout_;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EPIPE: the command closed its input before the job's end.
    if (n < 0 && errno == EPIPE) fail(message::deviceIoError, "closed its input before the end of the copy");
    if (n < 0 && errno != EAGAIN) fail(message::deviceIoError, std::strerror(errno));
    if (printer_wait::millisecondsLeft(deadline) == 0) {
      fail(message::deviceTimeout, "took no data for " + durationText(timeout_));
    }
    const short ready = printer_wait::waitFor(input_, POLLOUT, deadline, &drain_);
    if (ready & (POLLERR | POLLHUP | POLLNVAL)) {
      fail(message::deviceIoError, "closed its input before the end of the copy");
    }
  }
}

void CommandPrinter::endJob() {
  // The whole copy must reach the command: wait until it has read every
  // byte (a command that went away without them failed), then close.
  auto deadline = Clock::now() + timeout_;
  for (int left = unread(input_); left > 0;) {
    if (readerGone(input_)) fail(message::deviceIoError, "closed its input before the end of the copy");
    if (printer_wait::millisecondsLeft(deadline) == 0) {
      fail(message::deviceTimeout, "took no data for " + durationText(timeout_));
    }
    printer_wait::nap(lookAgain, deadline, &drain_);
    const int now = unread(input_);
    if (now < left) deadline = Clock::now() + timeout_;
    left = now;
  }
  ::close(input_);
  input_ = -1;

  deadline = Clock::now() + timeout_;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) break;
    if (done < 0 && errno != EINTR) {
      const std::string why = std::strerror(errno);
      child_ = runningCommand = -1;
      unguardCommand();
      closeErrors();
      failBecause(message::deviceFault, reason("cannot wait for it: " + why));
    }
    if (printer_wait::millisecondsLeft(deadline) == 0) {
      fail(message::deviceTimeout, "did not end within " + durationText(timeout_) + " of its copy's end");
    }
    printer_wait::nap(lookAgain, deadline, &drain_);
  }
  child_ = runningCommand = -1;
  unguardCommand();
  drainErrors();
  closeErrors();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  const std::string how = WIFEXITED(status)
                              ? "exit status " + std::to_string(WEXITSTATUS(status))
                              : "ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                    ::strsignal(WTERMSIG(status)) + ")";
  failBecause(message::deviceFault, reason(how));
}

std::string CommandPrinter::reason(const std::string& what) const {
  std::string text = "command \"" + escapedForMessage(command_, 200) + "\": " + what;
  const std::string words = lastWords_.joined();
  if (!words.empty()) text += "; it said: " + words;
  return text;
}

void CommandPrinter::drainErrors() {
  while (errors_ >= 0) {
    char buffer[4096];
    const ssize_t n = ::read(errors_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // nothing more now
    if (n == 0) {
      closeErrors();
      return;
    }
    const std::string_view bytes(buffer, static_cast<std::size_t>(n));
    lastWords_.add(bytes);
    // Ours may be a pipe nobody reads: what it cannot take now is dropped,
    // never waited for (a read holds at most one pipe page, which a
    // writable pipe takes whole).
    pollfd ours{STDERR_FILENO, POLLOUT, 0};
    if (passErrorsOn_ && ::poll(&ours, 1, 0) == 1 && (ours.revents & POLLOUT)) {
      [[maybe_unused]] const ssize_t passed = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    }
  }
}

void CommandPrinter::closeErrors() noexcept {
  if (errors_ < 0) return;
  ::close(errors_);
  errors_ = -1;
}

void CommandPrinter::fail(std::string_view message, const std::string& what) {
  drainErrors();
  killAndReap();
  failBecause(message, reason(what));
}

void CommandPrinter::killAndReap() noexcept {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  closeErrors();
  if (child_ < 0) return;
  ::kill(-child_, SIGKILL);
  ::kill(child_, SIGKILL);
  while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
  }
  child_ = runningCommand = -1;
  unguardCommand();
}

}  // namespace quorvex
