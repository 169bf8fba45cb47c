/*
 * Collects printed bytes in a string; a write that would pass the set limit keeps the part that
 * fits, then raises the fatal error.
 */
#include "memory_printer.h"

#include "numeric/arith.h"

namespace quorvex {

void MemoryPrinter::write(std::string_view bytes) {
  if (bytes_.size() + bytes.size() > failAt_) {
    bytes_.append(bytes.substr(0, failAt_ - bytes_.size()));
    raiseFatal(failMessage_);
  }
  bytes_.append(bytes);
}

void MemoryPrinter::failAfter(std::size_t bytes, std::string message) {
  // Counted from what is already held: with 10 bytes there, 5 more sets the limit at 15.
  failAt_ = bytes_.size() + bytes;
  failMessage_ = std::move(message);
}

}  // namespace quorvex
