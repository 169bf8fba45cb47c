#include "console/transcript.h"

#include "console/arith.h"
#include "console/cp437.h"

namespace quorvex {

void TranscriptDisplay::rowLeaving(const Row& row) {
  int length = screenColumns;
  while (length > 0 && row[static_cast<std::size_t>(length - 1)].character == ' ') --length;
  for (int c = 0; c < length; ++c) appendUtf8(text_, cp437ToUnicode(row[static_cast<std::size_t>(c)].character));
  text_.push_back('\n');
}

void TranscriptDisplay::finish(const Screen& screen) {
  for (int r = 1; r <= screen.lowestWrittenRow(); ++r) rowLeaving(screen.rowCells(r));
}

void MemoryPrinter::write(std::string_view bytes) {
  if (bytes_.size() + bytes.size() > failAt_) {
    bytes_.append(bytes.substr(0, failAt_ - bytes_.size()));
    raiseFatal(failMessage_);
  }
  bytes_.append(bytes);
}

void MemoryPrinter::failAfter(std::size_t bytes, std::string message) {
  failAt_ = bytes_.size() + bytes;
  failMessage_ = std::move(message);
}

}  // namespace quorvex
