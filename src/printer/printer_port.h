// The printer port, chosen by QUORVEX_PRINTER:
//   a device, FIFO or file    bytes as they are, appended
//   "|command"                each case's copy piped to the command (a spooler)
//   a file ending in ".pdf"   each case drawn as a page of a PDF document
// Unset: /dev/lp0 when it exists, else the spooler through "lp -o raw" when
// lp is on the PATH. The port opens on first use; every write reaches the
// operating system before it returns; failures end the run with the
// console's device messages.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "printer/printer_errors.h"
#include "printer/pdf.h"

namespace quorvex {

inline constexpr const char* printerVariable = "QUORVEX_PRINTER";
inline constexpr const char* paperVariable = "QUORVEX_PAPER";
inline constexpr const char* defaultPrinterPath = "/dev/lp0";
inline constexpr const char* defaultSpoolerCommand = "lp -o raw";
inline constexpr std::chrono::milliseconds printerTimeout = std::chrono::seconds(30);

// What a setting of QUORVEX_PRINTER names.
struct PrinterChoice {
  enum class Kind { device, command, pdf };
  Kind kind = Kind::device;
  std::string target;  // the path, or the shell command
  bool named = false;  // the operator named it (only then may a file be created)
  bool operator==(const PrinterChoice&) const = default;
};

// `setting` is null or empty when the variable is unset.
PrinterChoice choosePrinter(const char* setting, bool defaultDeviceExists, bool spoolerOnPath);
// "letter" in any case gives US Letter; anything else A4.
printing::PaperSize choosePaper(const char* setting);

class PrinterPort : public PrinterDevice {
 public:
  // A device, FIFO or file at `path`.
  PrinterPort(std::string path, bool named, std::chrono::milliseconds timeout = printerTimeout);
  PrinterPort(const PrinterChoice& choice, printing::PaperSize paper,
              std::chrono::milliseconds timeout = printerTimeout);
  // From the settings' printer (nullopt: the default choice) and paper
  // ("a4" or "letter"), checked already; the default's spooler is looked
  // for on `path`, the search path.
  static PrinterPort fromSettings(const std::optional<std::string>& printer, std::string_view paper,
                                  std::string_view path);
  ~PrinterPort() override;
  PrinterPort(PrinterPort&&) noexcept;
  PrinterPort& operator=(PrinterPort&&) = delete;

  void write(std::string_view bytes) override;
  void close() override;

  // Why the port failed, for the line after the run: the file or command
  // and what the system or the command said, and for a printer nobody
  // named, what the default choice tried. Empty until a fault.
  std::string faultReason() const;

 private:
  std::unique_ptr<ExplainingPrinter> port_;
  std::string defaultChoice_;  // what the default tried, when nothing was named
};

}  // namespace quorvex
