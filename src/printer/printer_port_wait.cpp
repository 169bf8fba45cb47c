#include "printer/printer_port_wait.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>

#include "io/signals.h"
#include "io/wait_notice.h"

namespace quorvex::printer_wait {

namespace {

// Where no terminal serves the signals (pipe mode, line by line), a wait
// serves them itself while it lasts: Ctrl-C, SIGTERM and the like end the
// program by the signal (and the printer's command with it), and a stop
// is not counted against the deadline.
class SignalsServedHere {
 public:
  SignalsServedHere() {
    if (signalNoticeFd() >= 0 || !catcher_.catchSignals()) return;
    owned_ = true;
    setSignalServer([this] { serve(); });
  }
  ~SignalsServedHere() {
    if (!owned_) return;
    setSignalServer(nullptr);
    serve();  // one that came after the last look
    catcher_.release();
  }
  SignalsServedHere(const SignalsServedHere&) = delete;
  SignalsServedHere& operator=(const SignalsServedHere&) = delete;

 private:
  void serve() {
    for (const int sig : catcher_.takeNoted()) {
      if (sig == SIGTSTP) {
        catcher_.stopHere();
      } else if (sig != SIGCONT && sig != SIGWINCH) {
        catcher_.dieBy(sig);
      }
    }
  }

  SignalCatcher catcher_;
  bool owned_ = false;
};

// Polls `fd` (or nothing, when -1) beside the signal notices and the drain
// for at most `ms`; serves the signals that came and empties the drain. The
// revents of `fd`.
short pollWithSignals(int fd, short events, int ms, Clock::time_point& deadline,
                      const Drain* drain) {
  pollfd fds[3] = {{fd, events, 0}, {signalNoticeFd(), POLLIN, 0}, {drain ? *drain->fd : -1, POLLIN, 0}};
  // The screen's notice of a long wait may want to run before `ms` is up:
  // the poll then wakes for it and goes on.
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  int ready = 0;
  for (;;) {
    const int due = runWaitNotice();
    const int left = millisecondsLeft(end);
    const bool noticeFirst = due >= 0 && due < left;
    ready = ::poll(fds, 3, noticeFirst ? due : left);
    if (ready != 0 || !noticeFirst) break;
  }
  if (ready > 0 && fds[2].revents != 0) {
    drain->read();
    --ready;
  }
  if (ready < 0 && errno == EINTR) {
    // A handler ran: its notice is waiting, to be served now.
    fds[0].revents = 0;
    ready = ::poll(&fds[1], 1, 0);
  }
  if (ready <= 0) return 0;
  if (fds[1].revents & POLLIN) {
    const auto before = Clock::now();
    serveSignals();  // may end the program, or stop it until continued
    deadline += Clock::now() - before;
    // A notice nobody takes must not turn the wait into a spin.
    pollfd notice{fds[1].fd, POLLIN, 0};
    if (::poll(&notice, 1, 0) > 0) {
      ::poll(fds, 1, ms);
    }
  }
  return fds[0].revents;
}

}  // namespace

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Rounded up, so that a wait never ends just before its deadline.
  return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

short waitFor(int fd, short events, Clock::time_point& deadline, const Drain* drain) {
  const SignalsServedHere signals;
  for (;;) {
    const short ready = pollWithSignals(fd, events, millisecondsLeft(deadline), deadline, drain);
    // Only the drain's words came: wait on for what was asked.
    if (ready != 0 || !drain || millisecondsLeft(deadline) == 0) return ready;
  }
}

void nap(std::chrono::milliseconds duration, Clock::time_point& deadline, const Drain* drain) {
  const SignalsServedHere signals;
  const auto end = std::min(Clock::now() + duration, deadline);
  while (Clock::now() < end) {
    pollWithSignals(-1, 0, millisecondsLeft(end), deadline, drain);
  }
}

}  // namespace quorvex::printer_wait
