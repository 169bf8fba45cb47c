// The printer port on today's machines: a device, FIFO or file named by
// QUORVEX_PRINTER, else /dev/lp0. Opened on first use; every write reaches
// the operating system before it returns; failures end the run with the
// console's device messages.
#pragma once

#include <chrono>
#include <string>

#include "console/devices.h"

namespace quorvex {

inline constexpr const char* printerVariable = "QUORVEX_PRINTER";
inline constexpr const char* defaultPrinterPath = "/dev/lp0";

class PrinterPort : public PrinterDevice {
 public:
  // `path` and whether the operator named it (only then may a missing
  // regular file be created).
  PrinterPort(std::string path, bool named,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // From the environment.
  static PrinterPort fromEnvironment();
  ~PrinterPort() override;
  PrinterPort(PrinterPort&&) noexcept;
  PrinterPort& operator=(PrinterPort&&) = delete;

  void write(std::string_view bytes) override;
  void close() override;

 private:
  void open();

  std::string path_;
  bool named_;
  std::chrono::milliseconds timeout_;
  int fd_ = -1;
};

// The console message for a failed write's errno.
std::string_view printerErrorMessage(int error);

}  // namespace quorvex
