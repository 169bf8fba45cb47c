// The printed page's geometry: 11-point Courier (about 11 characters per
// inch) at 6 lines per inch, 80 columns centred across the sheet, half-inch
// margins above and below. The 80 columns are 7.3 inches, which leaves at
// least 10 mm at either side of A4 and of letter, where most printers can
// print.
#pragma once

#include "printer/pdf.h"

namespace quorvex::printing {

constexpr float pointsPerInch = 72.0f;
constexpr float fontSize = 11.0f;
// Courier's characters are 0.6 em wide.
constexpr float columnWidth = fontSize * 0.6f;
constexpr float lineHeight = pointsPerInch / 6;  // 6 lines per inch
constexpr float verticalMargin = pointsPerInch / 2;
// Where the first line's baseline lies below the top of its line.
constexpr float baselineDrop = 9.0f;

struct Sheet {
  float width;
  float height;
};

constexpr Sheet sheetOf(PaperSize size) {
  if (size == PaperSize::letter) return {8.5f * pointsPerInch, 11.0f * pointsPerInch};
  return {595.276f, 841.89f};  // 210 mm x 297 mm
}

}  // namespace quorvex::printing
