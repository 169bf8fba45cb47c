// The printed page's geometry: Courier at 10 characters and 6 lines per
// inch, 80 columns centred across the sheet, half-inch margins above and
// below.
#pragma once

#include "printer/pdf.h"

namespace quorvex::printing {

constexpr float pointsPerInch = 72.0f;
constexpr float columnWidth = pointsPerInch / 10;  // 10 characters per inch
constexpr float lineHeight = pointsPerInch / 6;    // 6 lines per inch
// Courier's characters are 0.6 em wide, so this size gives 10 per inch.
constexpr float fontSize = columnWidth / 0.6f;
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
