// How a colour looks to an eye with normal colour vision and to dichromats:
// sRGB to linear light, the dichromacy simulations of Machado, Oliveira and
// Fernandes (2009) at full severity, CIE XYZ (D65), CIELAB and the CIE76
// colour difference. No dependency beyond the standard library, so that the
// palette's search tool can build it on its own.
#pragma once

#include <array>

namespace quorvex {

// Linear-light RGB with sRGB primaries, each channel 0..1.
struct LinearRgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

enum class Vision { normal, deuteranopia, protanopia, tritanopia };
inline constexpr std::array<Vision, 4> everyVision{Vision::normal, Vision::deuteranopia,
                                                   Vision::protanopia, Vision::tritanopia};
const char* visionName(Vision vision);

// 0xRRGGBB (8-bit sRGB) to linear light, and back (rounded, clamped).
LinearRgb linearOf(unsigned rgb);
unsigned rgbOf(const LinearRgb& colour);

// The colour as the eye sees it: itself for normal vision; for a dichromat,
// the full-severity simulation matrix applied in linear light, clamped to 0..1.
LinearRgb seenBy(const LinearRgb& colour, Vision vision);

// Linear light to CIELAB, with the D65 white of the sRGB primaries.
Lab labOf(const LinearRgb& colour);

// CIE76: the Euclidean distance in CIELAB.
double deltaE76(const Lab& x, const Lab& y);

// The difference of two colours as the eye of `vision` sees them.
double deltaE76(const LinearRgb& x, const LinearRgb& y, Vision vision);

// The area average of a pattern that covers `inkFraction` of a surface of
// `paper` with `ink`: what the eye sees from where the pattern blurs.
LinearRgb blend(const LinearRgb& paper, const LinearRgb& ink, double inkFraction);

}  // namespace quorvex
