// The printed copy drawn as a line printer would print it, into a PDF file:
// each form feed ends a page, and after each page the whole file is written
// again beside itself and renamed into place, so that what is on disk is
// always a complete document. A run starts a new document.
#pragma once

#include <string>
#include <string_view>

#include "console/devices.h"
#include "printer/printer_errors.h"
#include "printer/paper.h"
#include "printer/pdf.h"

namespace quorvex {

class PdfPrinter : public ExplainingPrinter {
 public:
  PdfPrinter(std::string path, printing::PaperSize size);
  ~PdfPrinter() override;
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  void write(std::string_view bytes) override;
  // A page left in the printer is ejected and saved.
  void close() override;

 private:
  void checkPlace();
  void save();

  std::string path_;
  printing::PaperSize size_;
  printing::LinePrinter paper_;
  std::size_t savedPages_ = 0;
  bool checked_ = false;
};

// A byte of the PC character set as its Windows-1252 byte, the set of the
// PDF's standard fonts ("?" for the characters that set lacks).
char pcToWinAnsi(unsigned char byte);

}  // namespace quorvex
