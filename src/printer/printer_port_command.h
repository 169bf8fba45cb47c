// The printed copy piped to a command, such as a spooler ("lp -o raw"): the
// command is started through /bin/sh at the first byte of a case's copy and
// its input is closed after the line end that follows the copy's form feed,
// so that each case is one print job. Only the operator's own setting
// reaches the shell.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "console/devices.h"
#include "printer/printer_errors.h"
#include "printer/printer_port_wait.h"

namespace quorvex {

// Where one print job ends in the byte stream: with the first line feed
// after a form feed.
class JobBoundary {
 public:
  // How many bytes of `bytes` complete the job in progress, or npos when
  // it goes on past them.
  std::size_t endIn(std::string_view bytes);

 private:
  bool formFed_ = false;
};

class CommandPrinter : public ExplainingPrinter {
 public:
  CommandPrinter(std::string command, std::chrono::milliseconds timeout);
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void write(std::string_view bytes) override;
  // Ends the job in progress, if there is one.
  void close() override;

  // The running command's process id, or -1 between jobs.
  pid_t child() const { return child_; }

 private:
  void start();
  void send(std::string_view bytes);
  void endJob();
  [[noreturn]] void fail(std::string_view message, const std::string& what);
  // The reason: the command, what went wrong, and its last words.
  std::string reason(const std::string& what) const;
  void drainErrors();
  void closeErrors() noexcept;
  void killAndReap() noexcept;

  std::string command_;
  std::chrono::milliseconds timeout_;
  JobBoundary boundary_;
  pid_t child_ = -1;
  int input_ = -1;
  // The command's standard error, read while it runs; passed on to ours
  // unless that is the terminal, and its last lines kept for a reason.
  int errors_ = -1;
  bool passErrorsOn_ = false;
  LastLines lastWords_;
  printer_wait::Drain drain_{&errors_, [this] { drainErrors(); }};
};

}  // namespace quorvex
