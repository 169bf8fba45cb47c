// The signals a full-screen program must answer itself: interrupt, quit,
// terminate, hang-up, the terminal stop, continue and window resizes. The
// handlers only note each signal in a pipe; whoever owns the terminal acts
// on them later, where it may safely call anything.
//
// Code that waits for something else (the printer) polls `noticeFd()`
// beside its own descriptor and calls `serveSignals()` when it becomes
// readable, so that Ctrl-C or SIGTERM act at once and not after the wait.
#pragma once

#include <array>
#include <csignal>
#include <functional>
#include <vector>

namespace quorvex {

class SignalCatcher {
 public:
  SignalCatcher() = default;
  ~SignalCatcher() { release(); }
  SignalCatcher(const SignalCatcher&) = delete;
  SignalCatcher& operator=(const SignalCatcher&) = delete;

  // Installs the handlers, forgetting signals noted before. Those ignored
  // when the program started (nohup, a background job) stay ignored, except
  // continue and resize. False when the notice pipe cannot be made.
  bool catchSignals();
  // Puts the previous handlers back.
  void release();
  bool active() const { return active_; }

  // Readable while a noted signal waits to be taken; -1 while not active.
  int fd() const;
  // The signals noted since the last call, in the order they came.
  std::vector<int> takeNoted();

  // Ends the process by `sig` itself, with the signal's default action, as
  // if no handler had been installed (exit status 128 + sig).
  [[noreturn]] void dieBy(int sig);
  // Stops the process as the terminal stop would, until it is continued.
  void stopHere();

 private:
  static constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
  std::array<struct sigaction, std::size(caught)> previous_{};
  std::array<bool, std::size(caught)> installed_{};
  bool active_ = false;
};

// For a run without a terminal of its own (pipe mode, line by line): while
// it lives, interrupt, terminate, hang-up and quit are caught, and served
// wherever the program waits (its input, its output, the printer); each
// ends the program by the signal once `lastWords` has run (the rows still
// on the screen written). A stop stops it until continued. A second signal
// during the last words acts by itself.
class EndingSignals {
 public:
  explicit EndingSignals(std::function<void()> lastWords);
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

 private:
  void serve();

  SignalCatcher catcher_;
  std::function<void()> lastWords_;
  bool owned_ = false;
};

// For waits outside the terminal: the descriptor of the catcher that is
// active (-1: none; signals then act by themselves), and the owner's way of
// acting on what was noted. `serveSignals` may not return (the program
// ends) or may return after a stop and continue.
int signalNoticeFd();
void serveSignals();
// The owner of the active catcher names how to serve it; empty to forget.
void setSignalServer(std::function<void()> server);
// Runs just before `dieBy` ends the process (the printer's command must not
// outlive it); null to forget. Called from ordinary code, not a handler.
void setBeforeSignalDeath(void (*hook)());

}  // namespace quorvex
