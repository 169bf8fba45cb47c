// How a colour looks to each eye: the chain from sRGB to CIELAB and the
// dichromacy simulations, checked against published values.
#include <gtest/gtest.h>

#include "bands/colour_vision.h"

namespace quorvex {
namespace {

void expectLab(const Lab& got, const Lab& want, double tolerance, const char* what) {
  EXPECT_NEAR(got.l, want.l, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(ColourVision, SrgbToLabKnownValues) {
  expectLab(labOf(linearOf(0xFFFFFF)), {100, 0, 0}, 1e-9, "white");
  expectLab(labOf(linearOf(0x000000)), {0, 0, 0}, 1e-9, "black");
  // The published CIELAB (D65) of the sRGB primaries and a mid grey.
  expectLab(labOf(linearOf(0xFF0000)), {53.24, 80.09, 67.20}, 0.5, "red");
  expectLab(labOf(linearOf(0x00FF00)), {87.73, -86.18, 83.18}, 0.5, "green");
  expectLab(labOf(linearOf(0x0000FF)), {32.30, 79.19, -107.86}, 0.5, "blue");
  expectLab(labOf(linearOf(0x808080)), {53.59, 0, 0}, 0.05, "grey");
  // The sRGB curve's linear toe: 10/255 is below its knee.
  EXPECT_NEAR(linearOf(0x0A0000).r, 10 / 255.0 / 12.92, 1e-12);
}

TEST(ColourVision, EightBitRoundTrip) {
  for (unsigned v = 0; v < 256; ++v) {
    const unsigned rgb = v << 16 | (255 - v) << 8 | (v * 7 % 256);
    EXPECT_EQ(rgbOf(linearOf(rgb)), rgb) << std::hex << rgb;
  }
}

TEST(ColourVision, SimulationsAreMachadosFullSeverityMatrices) {
  // A primary picks out one column of the matrix (clamped): a transposed or
  // mistyped matrix shows here.
  const struct {
    Vision vision;
    LinearRgb in;
    LinearRgb out;
  } cases[] = {
      {Vision::deuteranopia, {1, 0, 0}, {0.367322, 0.280085, 0}},
      {Vision::deuteranopia, {0, 0, 1}, {0, 0.047413, 0.968881}},
      {Vision::protanopia, {0, 1, 0}, {1, 0.786281, 0}},
      {Vision::protanopia, {1, 0, 0}, {0.152286, 0.114503, 0}},
      {Vision::tritanopia, {0, 0, 1}, {0, 0.147602, 0.303900}},
      {Vision::tritanopia, {0, 1, 0}, {0, 0.930809, 0.691367}},
      {Vision::normal, {0.2, 0.5, 0.7}, {0.2, 0.5, 0.7}},
  };
  for (const auto& c : cases) {
    const LinearRgb seen = seenBy(c.in, c.vision);
    EXPECT_NEAR(seen.r, c.out.r, 1e-9) << visionName(c.vision);
    EXPECT_NEAR(seen.g, c.out.g, 1e-9) << visionName(c.vision);
    EXPECT_NEAR(seen.b, c.out.b, 1e-9) << visionName(c.vision);
  }
  // Every row sums to one: greys look the same to every eye.
  for (Vision v : everyVision) {
    for (double level : {0.0, 0.18, 0.5, 1.0}) {
      const LinearRgb seen = seenBy({level, level, level}, v);
      EXPECT_NEAR(seen.r, level, 2e-6) << visionName(v);
      EXPECT_NEAR(seen.g, level, 2e-6) << visionName(v);
      EXPECT_NEAR(seen.b, level, 2e-6) << visionName(v);
    }
  }
}

TEST(ColourVision, DichromatsLoseTheirMissingContrast) {
  // Red against green is obvious to normal vision, much less so without
  // red-green vision; blue against green loses most for a tritanope.
  const LinearRgb red = linearOf(0xCC3333);
  const LinearRgb green = linearOf(0x55AA33);
  const double normal = deltaE76(red, green, Vision::normal);
  EXPECT_LT(deltaE76(red, green, Vision::deuteranopia), normal / 2);
  EXPECT_LT(deltaE76(red, green, Vision::protanopia), normal / 2);
  EXPECT_LT(deltaE76(linearOf(0x3377FF), linearOf(0x33AA88), Vision::tritanopia),
            deltaE76(linearOf(0x3377FF), linearOf(0x33AA88), Vision::normal) / 2);
}

TEST(ColourVision, DeltaEAndBlend) {
  EXPECT_DOUBLE_EQ(deltaE76(Lab{50, 0, 0}, Lab{53, 4, 0}), 5);
  EXPECT_DOUBLE_EQ(deltaE76(Lab{20, -3, 7}, Lab{20, -3, 7}), 0);
  const LinearRgb grey = blend({1, 1, 1}, {0, 0, 0}, 0.25);
  EXPECT_DOUBLE_EQ(grey.r, 0.75);
  EXPECT_DOUBLE_EQ(grey.g, 0.75);
  EXPECT_DOUBLE_EQ(grey.b, 0.75);
}

}  // namespace
}  // namespace quorvex
