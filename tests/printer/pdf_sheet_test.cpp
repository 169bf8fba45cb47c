// The printed page's geometry leaves a margin a printer can print on every
// side, with the widest line (80 columns) and the longest page.
#include <gtest/gtest.h>

#include "printer/paper.h"
#include "printer/pdf_sheet.h"

namespace quorvex::printing {
namespace {

TEST(PdfSheet, EightyColumnsAndAFullPageLeaveTenMillimetresOnEverySide) {
  constexpr float tenMm = 10 * pointsPerInch / 25.4f;
  for (const PaperSize size : {PaperSize::a4, PaperSize::letter}) {
    SCOPED_TRACE(size == PaperSize::a4 ? "A4" : "letter");
    const Sheet sheet = sheetOf(size);
    EXPECT_GE((sheet.width - paperColumns * columnWidth) / 2, tenMm);
    EXPECT_GE(verticalMargin, tenMm);
    const float textBottom = verticalMargin + static_cast<float>(linesPerPage(size)) * lineHeight;
    EXPECT_GE(sheet.height - textBottom, tenMm);
  }
  EXPECT_EQ(linesPerPage(PaperSize::a4), 64);
  EXPECT_EQ(linesPerPage(PaperSize::letter), 60);
}

}  // namespace
}  // namespace quorvex::printing
