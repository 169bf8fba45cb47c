/*
 * Works out how many lines fit a sheet, and turns pages into PDF bytes through a drawing function
 * fetched by name from a module.
 */
#include "printer/pdf.h"

#include "module/module.h"
#include "printer/pdf_sheet.h"

namespace quorvex::printing {

int linesPerPage(PaperSize size) {
  const Sheet sheet = sheetOf(size);
  // The cast drops a part line: A4 gives (841.89 - 72) / 12 = 64.2, so 64; letter gives 60.
  return static_cast<int>((sheet.height - 2 * verticalMargin) / lineHeight);
}

std::optional<std::string> renderPdf(const std::vector<Page>& pages, PaperSize size,
                                     std::string* why) {
  using Draw = bool(const std::vector<Page>&, PaperSize, std::string&);
  const Expected<Draw*> draw = module::function<Draw>("pdf", "quorvex_pdf_draw");
  std::string bytes;
  if (draw && (*draw)(pages, size, bytes)) return bytes;
  if (why) *why = draw ? "the PDF library could not build the document" : draw.refusal().text;
  return std::nullopt;
}

}  // namespace quorvex::printing
