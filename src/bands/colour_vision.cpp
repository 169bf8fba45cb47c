/*
 * Converts packed sRGB to linear light, simulates a dichromat's view of it and measures how far
 * apart two colours look. A comparison runs seenBy, then labOf, then the distance, each stage
 * taking what the one before returned. Simulation and mixing need linear light, so 8-bit colours
 * enter through linearOf and leave through rgbOf.
 */
#include "bands/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), table of simulation matrices,
// severity 1.0; each row sums to 1, so that greys stay grey.
constexpr Matrix deuteranopiaMatrix{{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix protanopiaMatrix{{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix tritanopiaMatrix{{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

// Linear sRGB to CIE XYZ (IEC 61966-2-1, D65).
constexpr Matrix xyzMatrix{{
    {0.4124564, 0.3575761, 0.1804375},
    {0.2126729, 0.7151522, 0.0721750},
    {0.0193339, 0.1191920, 0.9503041},
}};

std::array<double, 3> times(const Matrix& m, const LinearRgb& c) {
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b;
  return out;
}

double linearChannel(unsigned byte) {
  const double c = byte / 255.0;
  // Bytes up to 10 fall on the straight part of the sRGB curve (10 / 255 is about 0.039), 11 and
  // above on the power part.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned encodedChannel(double linear) {
  // Clamping first keeps the result within 0 to 255, so the shifts in rgbOf cannot spill one
  // channel into the next.
  const double c = std::clamp(linear, 0.0, 1.0);
  const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<unsigned>(std::lround(encoded * 255));
}

double labCurve(double t) {
  constexpr double delta = 6.0 / 29.0;
  // The two parts meet at 6/29. Zero gives 4/29, which makes black's L* exactly 116 * 4/29 - 16 =
  // 0.
  return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

}  // namespace

const char* visionName(Vision vision) {
  switch (vision) {
    case Vision::normal: return "normal vision";
    case Vision::deuteranopia: return "deuteranopia";
    case Vision::protanopia: return "protanopia";
    case Vision::tritanopia: break;
  }
  return "tritanopia";
}

LinearRgb linearOf(unsigned rgb) {
  return LinearRgb{linearChannel((rgb >> 16) & 0xFF), linearChannel((rgb >> 8) & 0xFF),
                   linearChannel(rgb & 0xFF)};
}

unsigned rgbOf(const LinearRgb& colour) {
  return encodedChannel(colour.r) << 16 | encodedChannel(colour.g) << 8 | encodedChannel(colour.b);
}

LinearRgb seenBy(const LinearRgb& colour, Vision vision) {
  // Each case returns or sets the pointer; a new Vision without a case here would leave it null
  // when dereferenced below.
  const Matrix* m = nullptr;
  switch (vision) {
    case Vision::normal: return colour;
    case Vision::deuteranopia: m = &deuteranopiaMatrix; break;
    case Vision::protanopia: m = &protanopiaMatrix; break;
    case Vision::tritanopia: m = &tritanopiaMatrix; break;
  }
  const std::array<double, 3> v = times(*m, colour);
  // The matrices can leave the range: pure green gives a protanope's red 1.052583, cut to 1, and
  // pure red gives a blue of -0.003882, raised to 0.
  return LinearRgb{std::clamp(v[0], 0.0, 1.0), std::clamp(v[1], 0.0, 1.0), std::clamp(v[2], 0.0, 1.0)};
}

Lab labOf(const LinearRgb& colour) {
  // The white point is the primaries' white, so that greys have a* = b* = 0.
  static const std::array<double, 3> white = times(xyzMatrix, LinearRgb{1, 1, 1});
  const std::array<double, 3> xyz = times(xyzMatrix, colour);
  const double fx = labCurve(xyz[0] / white[0]);
  const double fy = labCurve(xyz[1] / white[1]);
  const double fz = labCurve(xyz[2] / white[2]);
  return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE76(const Lab& x, const Lab& y) {
  return std::hypot(x.l - y.l, x.a - y.a, x.b - y.b);
}

double deltaE76(const LinearRgb& x, const LinearRgb& y, Vision vision) {
  return deltaE76(labOf(seenBy(x, vision)), labOf(seenBy(y, vision)));
}

LinearRgb blend(const LinearRgb& paper, const LinearRgb& ink, double inkFraction) {
  // White under a quarter of black ink gives 0.75 a channel, byte 225 once encoded; averaging the
  // bytes themselves would give 191, too dark.
  const double p = 1 - inkFraction;
  return LinearRgb{p * paper.r + inkFraction * ink.r, p * paper.g + inkFraction * ink.g,
                   p * paper.b + inkFraction * ink.b};
}

}  // namespace quorvex
