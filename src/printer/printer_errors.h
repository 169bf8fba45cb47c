// The console's message for a printer that failed, and the reason behind
// it: the file or command and what the system or the command said. The
// message is what the fatal report shows, exactly; the reason goes to
// standard error once the terminal is the shell's again.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "numeric/arith.h"

namespace quorvex {

// The console's message for a write that failed with `error` (an errno).
std::string_view printerErrorMessage(int error);

// "30 seconds", "1.5 seconds": a printer's wait as a reason names it.
std::string durationText(std::chrono::milliseconds wait);

// A printer port that says why it failed.
class ExplainingPrinter : public PrinterDevice {
 public:
  // Empty until a fault.
  const std::string& faultReason() const { return reason_; }

 protected:
  // Ends the run with the console's `message`, keeping `reason`; the fatal
  // report names the place that called it, as raiseFatal does.
  [[noreturn]] void failBecause(std::string_view message, std::string reason,
                                CodeLocation where = CodeLocation::current());

 private:
  std::string reason_;
};

// The last lines a command wrote to its standard error: at most 5 lines of
// at most 200 characters each, control characters and bytes that are not
// UTF-8 shown escaped (\t, \x1b), so that a message can hold them safely.
class LastLines {
 public:
  static constexpr std::size_t keptLines = 5;
  static constexpr std::size_t keptCharacters = 200;

  void add(std::string_view bytes);
  // The lines kept, oldest first, joined by "; " (a line not yet ended
  // included).
  std::string joined() const;

 private:
  std::deque<std::string> lines_;
  std::string partial_;
  void endLine();
};

}  // namespace quorvex
