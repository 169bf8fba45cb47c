// Pages of a line printer drawn as a PDF document: the fixed-pitch Courier
// faces at about 11 characters and 6 lines per inch, 80 columns across the
// sheet with margins a printer can print, the bold face for emphasized print.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printer/paper.h"

namespace quorvex::printing {

enum class PaperSize { a4, letter };

// How many lines a sheet of this size holds between its margins.
int linesPerPage(PaperSize size);

// The whole document, one sheet per page, as the bytes of a PDF file.
// The text of the runs is in the Windows-1252 character set. The drawing
// (libharu) is a module opened on first use; nullopt, with `why` when it is
// given, when the module cannot be opened or the library cannot build the
// document (memory).
std::optional<std::string> renderPdf(const std::vector<Page>& pages, PaperSize size,
                                     std::string* why = nullptr);

}  // namespace quorvex::printing
