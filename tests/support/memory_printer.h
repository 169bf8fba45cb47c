// A printer that keeps its bytes in memory, for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace quorvex {

// The printer as a byte string, for tests; it can be told to fail.
class MemoryPrinter : public PrinterDevice {
 public:
  void write(std::string_view bytes) override;
  void close() override { closed_ = true; }
  const std::string& bytes() const { return bytes_; }
  bool closed() const { return closed_; }
  // After this many more bytes, writes raise the fatal error with `message`.
  void failAfter(std::size_t bytes, std::string message);

 private:
  std::string bytes_;
  bool closed_ = false;
  std::size_t failAt_ = static_cast<std::size_t>(-1);
  std::string failMessage_;
};

}  // namespace quorvex
