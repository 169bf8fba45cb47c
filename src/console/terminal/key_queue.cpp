/*
 * Drains curses input into a queue of decoded keys and waits with poll; waiting queues nothing, so
 * a fetch must follow it.
 */
#include "console/terminal/key_queue.h"

#include <poll.h>

#include "console/terminal/curses_api.h"
#include "console/terminal/keys.h"

namespace quorvex {

void KeyQueue::fetch() {
  wint_t value = 0;
  int status;
  // Ends only at ERR, so stdscr must not be in blocking mode or this would wait for a key.
  while ((status = wget_wch(stdscr, &value)) != ERR) {
    const DecodedKey key = decodeKey(status == KEY_CODE_YES, static_cast<std::uint32_t>(value));
    if (key.kind == DecodedKey::Kind::key) {
      keys_.push_back(key.code);
    } else if (key.kind == DecodedKey::Kind::refused) {
      beep();
    }
  }
}

std::string KeyQueue::take() {
  // The queue must not be empty here; callers check empty() first.
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyQueue::waitForInput(int alsoFd, int timeoutMs) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {alsoFd, POLLIN, 0}};
  const nfds_t count = alsoFd >= 0 ? 2 : 1;
  if (::poll(fds, count, timeoutMs) <= 0) return;  // a signal or the timeout: the caller looks again
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) inputEnded_ = true;
}

}  // namespace quorvex
