#include "printer/printer_port_pdf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/messages.h"
#include "numeric/arith.h"
#include "console/cp437.h"
#include "printer/printer_errors.h"

namespace quorvex {

namespace {

std::string temporaryBeside(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

// Writes the bytes to a new file beside `path` and renames it over `path`;
// 0, or the errno of the step that failed (the old file is then intact).
int replaceWhole(const std::string& path, std::string_view bytes) {
  const std::string temporary = temporaryBeside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                        0666);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t sent = 0; sent < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) sent += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR) error = errno;
  }
  // On disk before it replaces the old one, so a crash leaves one or the other.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

char pcToWinAnsi(unsigned char byte) {
  if (byte < 0x80) return static_cast<char>(byte);
  const char32_t c = cp437ToUnicode(byte);
  if (c >= 0xa0 && c <= 0xff) return static_cast<char>(c);
  if (c == 0x192) return static_cast<char>(0x83);  // the florin sign
  return '?';
}

PdfPrinter::PdfPrinter(std::string path, printing::PaperSize size)
    : path_(std::move(path)), size_(size), paper_(printing::linesPerPage(size)) {}

PdfPrinter::~PdfPrinter() {
  try {
    close();
  } catch (...) {
    // The run is over; the file keeps its last complete page.
  }
}

void PdfPrinter::write(std::string_view bytes) {
  if (!checked_) checkPlace();
  std::string translated(bytes);
  for (char& c : translated) c = pcToWinAnsi(static_cast<unsigned char>(c));
  paper_.feed(translated);
  if (paper_.finishedPages().size() > savedPages_) save();
}

void PdfPrinter::close() {
  if (!paper_.pageHasInk()) return;
  paper_.feed("\f");
  save();
}

// Like opening a device: a place where no file can be made is unavailable.
void PdfPrinter::checkPlace() {
  struct stat info{};
  if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    failBecause(message::deviceUnavailable, path_ + ": not a regular file");
  }
  const std::string temporary = temporaryBeside(path_);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) failBecause(message::deviceUnavailable, path_ + ": " + std::strerror(errno));
  ::close(fd);
  ::unlink(temporary.c_str());
  checked_ = true;
}

void PdfPrinter::save() {
  const std::vector<printing::Page>& pages = paper_.finishedPages();
  std::string why;
  const std::optional<std::string> document = printing::renderPdf(pages, size_, &why);
  if (!document) failBecause(message::deviceIoError, path_ + ": " + why);
  const int error = replaceWhole(path_, *document);
  // The pages count as saved either way, so that closing does not try again.
  savedPages_ = pages.size();
  if (error != 0) failBecause(printerErrorMessage(error), path_ + ": " + std::strerror(error));
}

}  // namespace quorvex
