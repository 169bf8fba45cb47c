/*
 * Loops over partial and interrupted writes, and masks signals for the calling thread around a
 * write that must not be cut short.
 */
#include "files/whole_write.h"

#include <cerrno>
#include <pthread.h>
#include <unistd.h>

namespace quorvex::files {

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&held, sig);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

// Restores the saved mask instead of unblocking the set, so an outer hold stays in force; a signal
// held meanwhile is delivered here.
EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int writeAll(int fd, std::string_view bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int writeWhole(int fd, std::string_view bytes) {
  const EndingSignalsHeld held;
  return writeAll(fd, bytes);
}

}  // namespace quorvex::files
