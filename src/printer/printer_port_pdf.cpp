#include "printer/printer_port_pdf.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "console/messages.h"
#include "files/file_replace.h"
#include "numeric/arith.h"
#include "console/cp437.h"
#include "printer/printer_errors.h"

namespace quorvex {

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
  try {
    const std::string target = files::followLinks(path_);
    struct stat info{};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      failBecause(message::deviceUnavailable, path_ + ": not a regular file");
    }
    files::checkWritableBeside(path_, target);
  } catch (const files::FileError& error) {
    failBecause(message::deviceUnavailable, error.message);
  }
  checked_ = true;
}

void PdfPrinter::save() {
  const std::vector<printing::Page>& pages = paper_.finishedPages();
  std::string why;
  const std::optional<std::string> document = printing::renderPdf(pages, size_, &why);
  if (!document) failBecause(message::deviceIoError, path_ + ": " + why);
  // The pages count as saved either way, so that closing does not try again.
  savedPages_ = pages.size();
  try {
    files::replaceFile(path_, *document, 0666);
  } catch (const files::FileError& error) {
    failBecause(printerErrorMessage(error.error), error.message);
  }
}

}  // namespace quorvex
