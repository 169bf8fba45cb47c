/*
 * Words printer failures and waits for messages, keeps the reason for a fault, and collects the
 * last lines of a command's error output. In LastLines, add gathers an unfinished line across
 * calls, endLine escapes and stores it, and joined reads both without changing them.
 */
#include "printer/printer_errors.h"

#include <cerrno>
#include <cstdio>
#include "console/escaped_text.h"
#include "console/messages.h"
#include "numeric/arith.h"

namespace quorvex {

std::string_view printerErrorMessage(int error) {
  switch (error) {
    case ENOSPC: return message::outOfPaper;
    case EIO: return message::deviceFault;
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT: return message::deviceTimeout;
    default: return message::deviceIoError;
  }
}

std::string durationText(std::chrono::milliseconds wait) {
  const long ms = static_cast<long>(wait.count());
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03ld", ms % 1000);
    // 1050 ms gives "1" and ".050", trimmed to "1.05 seconds". The remainder is not zero here, so
    // the trimming stops at a digit before it reaches the point.
    std::string digits(fraction);
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text + (ms == 1000 ? " second" : " seconds");
}

void ExplainingPrinter::failBecause(std::string_view message, std::string reason,
                                    CodeLocation where) {
  // Stored first, because raiseFatal does not come back.
  reason_ = std::move(reason);
  raiseFatal(message, where);
}

// The limit is 800 bytes because a UTF-8 character takes up to four; the rest of a longer line is
// dropped until its line feed.
void LastLines::add(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      endLine();
    } else if (partial_.size() < 4 * keptCharacters) {
      partial_ += c;  // more than a message shows is never kept
    }
  }
}

void LastLines::endLine() {
  // A line ending in CR LF loses its CR too, and a line left empty is not stored.
  if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
  if (!partial_.empty()) lines_.push_back(escapedForMessage(partial_, keptCharacters));
  partial_.clear();
  if (lines_.size() > keptLines) lines_.pop_front();
}

std::string LastLines::joined() const {
  // Works on a copy, so the unfinished line can count as one of the five while more bytes may
  // still be added to it.
  std::deque<std::string> lines = lines_;
  if (!partial_.empty()) {
    lines.push_back(escapedForMessage(partial_, keptCharacters));
    if (lines.size() > keptLines) lines.pop_front();
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

}  // namespace quorvex
