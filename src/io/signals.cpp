/*
 * Turns signals into bytes in a pipe, so that ordinary code can act on them where it waits.
 * noteSignal writes the signal's number, a wait sees signalNoticeFd become readable and calls
 * serveSignals, and the installed server takes the numbers back. The pipe, the active catcher, the
 * server and the death hook belong to the whole process.
 */
#include "io/signals.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "outcome/exit_status.h"

namespace quorvex {

namespace {

// One pipe for the process: a handler can only reach a global.
int noticePipe[2] = {-1, -1};
std::function<void()> signalServer;
void (*beforeDeath)() = nullptr;
const SignalCatcher* activeCatcher = nullptr;

void noteSignal(int sig) {
  // The handler may run between a failed call and the code that reads its errno, so errno is put
  // back.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(noticePipe[1], &byte, 1);
  errno = saved;
}

bool openNoticePipe() {
  return noticePipe[0] >= 0 || ::pipe2(noticePipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

bool ignoreStays(int sig) { return sig != SIGCONT && sig != SIGWINCH; }

}  // namespace

bool SignalCatcher::catchSignals() {
  if (active_) return true;
  if (!openNoticePipe()) return false;
  // Drained before the handlers go in, so that a signal noted for an earlier catcher is not served
  // now; the pipe stays open from one catcher to the next.
  unsigned char stale[32];
  while (::read(noticePipe[0], stale, sizeof stale) > 0) {
  }
  for (std::size_t i = 0; i < std::size(caught); ++i) {
    const int sig = caught[i];
    sigaction(sig, nullptr, &previous_[i]);
    if (ignoreStays(sig) && previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
    installed_[i] = true;
  }
  active_ = true;
  activeCatcher = this;
  return true;
}

void SignalCatcher::release() {
  for (std::size_t i = 0; i < std::size(caught); ++i) {
    if (installed_[i]) sigaction(caught[i], &previous_[i], nullptr);
    installed_[i] = false;
  }
  active_ = false;
  if (activeCatcher == this) activeCatcher = nullptr;
}

int SignalCatcher::fd() const { return active_ ? noticePipe[0] : -1; }

std::vector<int> SignalCatcher::takeNoted() {
  std::vector<int> noted;
  if (!active_) return noted;
  unsigned char bytes[32];
  ssize_t n;
  while ((n = ::read(noticePipe[0], bytes, sizeof bytes)) > 0) {
    noted.insert(noted.end(), bytes, bytes + n);
  }
  return noted;
}

void SignalCatcher::dieBy(int sig) {
  if (beforeDeath) beforeDeath();
  release();
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  // A blocked signal would only stay pending and raise would return.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(exitStatusOfSignal(sig));
}

void SignalCatcher::stopHere() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  // With noteSignal still installed, raise would add one more byte to the pipe and stop nothing.
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);  // stopped here until continued (fg)
  sigaction(SIGTSTP, &ours, nullptr);
}

EndingSignals::EndingSignals(std::function<void()> lastWords) : lastWords_(std::move(lastWords)) {
  if (signalNoticeFd() >= 0 || !catcher_.catchSignals()) return;
  owned_ = true;
  setSignalServer([this] { serve(); });
}

EndingSignals::~EndingSignals() {
  if (!owned_) return;
  setSignalServer(nullptr);
  catcher_.release();
}

void EndingSignals::serve() {
  for (const int sig : catcher_.takeNoted()) {
    if (sig == SIGTSTP) {
      catcher_.stopHere();
    } else if (sig != SIGCONT && sig != SIGWINCH) {
      // The printer's command first, so that nothing outlives the program
      // should the last words be cut short; then the signals act by
      // themselves again.
      if (beforeDeath) beforeDeath();
      // From here activeCatcher is null, so a wait inside the last words that calls serveSignals
      // returns at once instead of entering serve again.
      catcher_.release();
      if (lastWords_) lastWords_();
      // Does not return, so signals noted after this one are dropped. It runs beforeDeath a second
      // time, which the hook must bear.
      catcher_.dieBy(sig);
    }
  }
}

int signalNoticeFd() { return activeCatcher ? activeCatcher->fd() : -1; }

void serveSignals() {
  if (activeCatcher && signalServer) signalServer();
}

void setSignalServer(std::function<void()> server) { signalServer = std::move(server); }

void setBeforeSignalDeath(void (*hook)()) { beforeDeath = hook; }

}  // namespace quorvex
