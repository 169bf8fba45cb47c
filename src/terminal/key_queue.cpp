/*
 * Drains the characters the library holds into the reader and queues the keys decoded from them.
 * fetch() sets the deadline of an unfinished sequence; waitForInput() sleeps no longer than that,
 * so that the next fetch() can expire it. setUp() comes first, since it replaces the reader.
 */
#include "terminal/key_queue.h"

#include <algorithm>
#include <poll.h>

#include "terminal/curses_api.h"

namespace quorvex {

void KeyQueue::setUp(KeyReader::Table listed, std::chrono::milliseconds escapeDelay) {
  reader_ = KeyReader(std::move(listed));
  escapeDelay_ = escapeDelay;
}

void KeyQueue::queue(const std::vector<DecodedKey>& decoded) {
  for (const DecodedKey& key : decoded) {
    if (key.kind == DecodedKey::Kind::key) {
      keys_.push_back(key.code);
    } else if (key.kind == DecodedKey::Kind::refused) {
      beep();
    }
  }
}

void KeyQueue::fetch() {
  std::vector<DecodedKey> decoded;
  wint_t value = 0;
  int status;
  bool received = false;
  while ((status = wget_wch(stdscr, &value)) != ERR) {
    // Without keypad translation the library hands over characters only.
    if (status != OK) continue;
    reader_.feed(static_cast<char32_t>(value), decoded);
    received = true;
  }
  // Restarted by every batch that leaves a sequence unfinished, so the delay runs from the last
  // characters received.
  if (received && reader_.pending()) sequenceDue_ = Clock::now() + escapeDelay_;
  if (reader_.pending() && (inputEnded_ || Clock::now() >= sequenceDue_)) reader_.expire(decoded);
  queue(decoded);
}

// The queue must not be empty: front() of an empty deque is undefined.
std::string KeyQueue::take() {
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyQueue::clear() {
  keys_.clear();
  reader_.reset();
}

void KeyQueue::waitForInput(int alsoFd, int timeoutMs) {
  if (reader_.pending()) {
    // Rounded up, so that the sleep does not end just before the deadline: 0.4 ms left waits 1 ms,
    // not 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(sequenceDue_ - Clock::now());
    const int due = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    timeoutMs = timeoutMs < 0 ? due : std::min(timeoutMs, due);
  }
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {alsoFd, POLLIN, 0}};
  const nfds_t count = alsoFd >= 0 ? 2 : 1;
  if (::poll(fds, count, timeoutMs) <= 0) return;  // a signal or the timeout: the caller looks again
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) inputEnded_ = true;
}

}  // namespace quorvex
