/*
 * Chooses where printed bytes go and sends them there. choosePrinter and choosePaper turn settings
 * into a choice, makePort builds the port for it, and PrinterPort forwards write and close to that
 * port. DevicePrinter, the port for devices and files, opens its path on the first write, carries
 * on after short writes and waits while the device takes nothing. A failure leaves through
 * failBecause, which keeps the reason that PrinterPort::faultReason later reads.
 */
#include "printer/printer_port.h"
#include "console/messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "numeric/arith.h"
#include "numeric/text.h"
#include "printer/printer_port_command.h"
#include "printer/printer_errors.h"
#include "printer/printer_port_pdf.h"
#include "printer/printer_port_wait.h"

namespace quorvex {

namespace {

using printer_wait::Clock;

// A device node, FIFO or plain file, written byte for byte.
class DevicePrinter : public ExplainingPrinter {
 public:
  DevicePrinter(std::string path, bool named, std::chrono::milliseconds timeout)
      : path_(std::move(path)), named_(named), timeout_(timeout) {}
  ~DevicePrinter() override { close(); }
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  void write(std::string_view bytes) override;
  // A descriptor of -1 means closed, so closing twice does nothing and a write after close opens
  // the path again.
  void close() override {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

 private:
  void open();

  std::string path_;
  // Lets open() create a missing file, though not under /dev/.
  bool named_;
  std::chrono::milliseconds timeout_;
  int fd_ = -1;
};

void DevicePrinter::open() {
  // Never truncate: a file keeps earlier printouts; a device is not created.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const bool underDev = path_.rfind("/dev/", 0) == 0;
  // A missing device such as /dev/lp9 must fail to open; creating it would leave a plain file
  // there that swallows the printout.
  if (named_ && !underDev) flags |= O_CREAT;
  // With O_NONBLOCK, opening a FIFO that has no reader fails at once with ENXIO instead of
  // blocking, so the loop tries again after short naps until this deadline.
  auto deadline = Clock::now() + timeout_;
  for (;;) {
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ >= 0) return;
    if (errno == EINTR) continue;
    // A FIFO without a reader yet: wait for one, up to the timeout.
    if (errno == ENXIO && printer_wait::millisecondsLeft(deadline) > 0) {
      printer_wait::nap(std::chrono::milliseconds(20), deadline);
      continue;
    }
    if (errno == ENXIO) {
      failBecause(message::deviceTimeout, path_ + ": no reader came within " + durationText(timeout_));
    }
    failBecause(message::deviceUnavailable, path_ + ": " + std::strerror(errno));
  }
}

void DevicePrinter::write(std::string_view bytes) {
  if (fd_ < 0) open();
  auto deadline = Clock::now() + timeout_;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // The device may take only part of the bytes, so each turn offers what is left after `sent`.
    const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN only means that the non-blocking descriptor has no room now, so it goes on to the
    // wait below; other errors end the run with the console's message for that errno.
    if (n < 0 && errno != EAGAIN) {
      failBecause(printerErrorMessage(errno), path_ + ": " + std::strerror(errno));
    }
    // The device takes nothing now: wait for it, but not for ever.
    if (printer_wait::millisecondsLeft(deadline) == 0) {
      failBecause(message::deviceTimeout, path_ + ": took no data for " + durationText(timeout_));
    }
    const short ready = printer_wait::waitFor(fd_, POLLOUT, deadline);
    if (ready & (POLLERR | POLLHUP | POLLNVAL)) {
      // One more write says what it is (a FIFO whose reader left: EPIPE).
      const bool says = ::write(fd_, bytes.data() + sent, 1) < 0 && errno != EAGAIN && errno != EINTR;
      failBecause(message::deviceIoError,
                  path_ + ": " + (says ? std::strerror(errno) : "the device reported an error"));
    }
  }
}

// The length check comes first because size() - 4 would wrap around for a shorter path. Case does
// not matter: "copy.PDF" matches.
bool endsInPdf(std::string_view path) {
  if (path.size() < 4) return false;
  return lowerCase(path.substr(path.size() - 4)) == ".pdf";
}

// Whether an executable `name` is in one of the search path's folders.
bool onPath(std::string_view name, std::string_view path) {
  if (path.empty()) return false;
  std::string_view folders(path);
  while (true) {
    const std::size_t colon = folders.find(':');
    // Without a colon, find returns npos and substr takes everything that remains, which is the
    // last folder.
    std::string folder(folders.substr(0, colon));
    // By the search path's convention an empty entry is the current folder: "/bin:" tries
    // "/bin/lp" and then "./lp".
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + std::string(name);
    struct stat info{};
    // A folder can pass the X_OK test too, so the entry must also be a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

std::unique_ptr<ExplainingPrinter> makePort(const PrinterChoice& choice, printing::PaperSize paper,
                                        std::chrono::milliseconds timeout) {
  switch (choice.kind) {
    case PrinterChoice::Kind::command:
      return std::make_unique<CommandPrinter>(choice.target, timeout);
    case PrinterChoice::Kind::pdf:
      return std::make_unique<PdfPrinter>(choice.target, paper);
    case PrinterChoice::Kind::device:
      break;
  }
  return std::make_unique<DevicePrinter>(choice.target, choice.named, timeout);
}

}  // namespace


// Depends only on its arguments; the caller looks at the system and passes in what it found.
PrinterChoice choosePrinter(const char* setting, bool defaultDeviceExists, bool spoolerOnPath) {
  using Kind = PrinterChoice::Kind;
  if (setting && *setting) {
    const std::string_view value(setting);
    // Tested before the PDF ending, so "|cat > out.pdf" is a command and not a PDF file. The bar
    // itself is not part of the command.
    if (value.front() == '|') return {Kind::command, std::string(value.substr(1)), true};
    if (endsInPdf(value)) return {Kind::pdf, std::string(value), true};
    return {Kind::device, std::string(value), true};
  }
  if (!defaultDeviceExists && spoolerOnPath) return {Kind::command, defaultSpoolerCommand, false};
  // The device, whether it is there or not: a missing one is "Device unavailable".
  return {Kind::device, defaultPrinterPath, false};
}

printing::PaperSize choosePaper(const char* setting) {
  // A null setting becomes an empty string first, which is not "letter" and so gives A4.
  return lowerCase(setting ? setting : "") == "letter" ? printing::PaperSize::letter : printing::PaperSize::a4;
}

// Leaves defaultChoice_ empty even when `named` is false, so faultReason then returns the port's
// reason alone.
PrinterPort::PrinterPort(std::string path, bool named, std::chrono::milliseconds timeout)
    : port_(std::make_unique<DevicePrinter>(std::move(path), named, timeout)) {}

PrinterPort::PrinterPort(const PrinterChoice& choice, printing::PaperSize paper,
                         std::chrono::milliseconds timeout)
    : port_(makePort(choice, paper, timeout)) {
  // For a named printer defaultChoice_ stays empty, which tells faultReason to add nothing.
  if (choice.named) return;
  defaultChoice_ = choice.kind == PrinterChoice::Kind::command
                       ? std::string("no printer is named and ") + defaultPrinterPath +
                             " is absent, so the copy went to \"" + choice.target + "\""
                       : std::string("no printer is named and lp is not on the PATH, so the copy went to ") +
                             choice.target;
}

std::string PrinterPort::faultReason() const {
  const std::string& reason = port_->faultReason();
  // Before a fault the reason is empty and must stay so, even when a default was chosen.
  if (reason.empty() || defaultChoice_.empty()) return reason;
  return reason + " (" + defaultChoice_ +
         "; name a printer with QUORVEX_PRINTER or `printer` in the settings file)";
}

PrinterPort PrinterPort::fromSettings(const std::optional<std::string>& printer,
                                      std::string_view paper, std::string_view path) {
  // An empty setting counts as none, so both lead to the default choice.
  const bool unset = !printer || printer->empty();
  // Looked for only when needed: the default device first, then the spooler.
  const bool deviceExists = unset && ::access(defaultPrinterPath, F_OK) == 0;
  const bool spooler = unset && !deviceExists && onPath("lp", path);
  // The settings reach the choosers as C strings. `paper` is a view that need not end in a zero
  // byte, so it is copied into a string, which lives until the call is done.
  return PrinterPort(choosePrinter(unset ? nullptr : printer->c_str(), deviceExists, spooler),
                     choosePaper(std::string(paper).c_str()));
}

// Moving leaves the source with a null port_, so it may only be destroyed afterwards: write, close
// and faultReason all go through that pointer.
PrinterPort::PrinterPort(PrinterPort&&) noexcept = default;

PrinterPort::~PrinterPort() = default;

void PrinterPort::write(std::string_view bytes) { port_->write(bytes); }

void PrinterPort::close() { port_->close(); }

}  // namespace quorvex
