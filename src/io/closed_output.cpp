/*
 * Ends the process by SIGPIPE: the default action is restored and the signal unblocked before the
 * raise, or it could not end the run.
 */
#include "io/closed_output.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace quorvex {

void endForClosedOutput() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
  std::raise(SIGPIPE);
  _exit(128 + SIGPIPE);
}

void endIfReaderGone(int error) {
  if (error == EPIPE) endForClosedOutput();
}

}  // namespace quorvex
