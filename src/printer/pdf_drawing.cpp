/*
 * Draws pages into a PDF with libharu and hands the bytes out through one entry function with C
 * linkage. The entry calls drawPdf, which creates the document, gets both fonts, adds a sheet per
 * page through drawPage, saves to the library's memory stream and copies that out. A step found to
 * have failed gives up the whole document, so no partial PDF is returned.
 */
#include <hpdf.h>

#include "printer/pdf.h"
#include "printer/pdf_sheet.h"

namespace quorvex::printing {

namespace {

// The library reports errors here; the status codes say the same, so the
// handler only has to keep it from printing or aborting.
void ignoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

// Owns the library's handle, so every early return in drawPdf frees it. Copying is deleted because
// two owners would free it twice. The handle is null when HPDF_New fails, which the user of get()
// must check.
class Document {
 public:
  Document() : pdf_(HPDF_New(ignoreError, nullptr)) {}
  ~Document() {
    if (pdf_) HPDF_Free(pdf_);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  HPDF_Doc get() const { return pdf_; }

 private:
  HPDF_Doc pdf_;
};

bool drawPage(HPDF_Doc pdf, const Page& page, Sheet sheet, HPDF_Font regular, HPDF_Font bold) {
  HPDF_Page sheetPage = HPDF_AddPage(pdf);
  if (!sheetPage) return false;
  HPDF_Page_SetWidth(sheetPage, sheet.width);
  HPDF_Page_SetHeight(sheetPage, sheet.height);
  // The 80 columns, centred across the sheet.
  const float left = (sheet.width - paperColumns * columnWidth) / 2;
  // PDF measures y upwards from the bottom edge, so later lines get smaller values: on A4 the
  // first baseline is 841.89 - 36 - 9 = 796.89 and the second 784.89.
  const float top = sheet.height - verticalMargin;
  if (HPDF_Page_BeginText(sheetPage) != HPDF_OK) return false;
  // A new page starts with no font selected, so null makes its first run set one; after that the
  // font is set only when the face changes.
  HPDF_Font current = nullptr;
  for (std::size_t line = 0; line < page.lines.size(); ++line) {
    const float baseline = top - static_cast<float>(line) * lineHeight - baselineDrop;
    for (const TextRun& run : page.lines[line]) {
      HPDF_Font font = run.bold ? bold : regular;
      if (font != current) {
        HPDF_Page_SetFontAndSize(sheetPage, font, fontSize);
        current = font;
      }
      // Columns count from 1, so column 1 lands on the left edge; on A4, column 11 is at 33.6 + 10
      // * 6.6 = 99.6 points.
      const float x = left + static_cast<float>(run.column - 1) * columnWidth;
      if (HPDF_Page_TextOut(sheetPage, x, baseline, run.text.c_str()) != HPDF_OK) return false;
    }
  }
  return HPDF_Page_EndText(sheetPage) == HPDF_OK;
}

}  // namespace

std::optional<std::string> drawPdf(const std::vector<Page>& pages, PaperSize size) {
  Document document;
  HPDF_Doc pdf = document.get();
  if (!pdf) return std::nullopt;
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "quorvex");
  HPDF_Font regular = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Courier-Bold", "WinAnsiEncoding");
  if (!regular || !bold) return std::nullopt;
  const Sheet sheet = sheetOf(size);
  for (const Page& page : pages) {
    if (!drawPage(pdf, page, sheet, regular, bold)) return std::nullopt;
  }
  if (HPDF_SaveToStream(pdf) != HPDF_OK) return std::nullopt;
  std::string bytes(HPDF_GetStreamSize(pdf), '\0');
  HPDF_UINT32 size32 = static_cast<HPDF_UINT32>(bytes.size());
  const HPDF_STATUS read =
      HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size32);
  // Reaching the stream's end while reading is no failure here, since the whole stream was asked
  // for.
  if (read != HPDF_OK && read != HPDF_STREAM_EOF) return std::nullopt;
  // The read call sets size32 to the number of bytes it delivered, so the string keeps just those.
  bytes.resize(size32);
  return bytes;
}

}  // namespace quorvex::printing

// The module's entry: the document's bytes in `out`, false when the
// library cannot build it.
extern "C" __attribute__((visibility("default"))) bool quorvex_pdf_draw(
    const std::vector<quorvex::printing::Page>& pages, quorvex::printing::PaperSize size,
    std::string& out) {
  std::optional<std::string> bytes = quorvex::printing::drawPdf(pages, size);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}
