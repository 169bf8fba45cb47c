// The search that chose the map's colours: the band palette of
// bands/band_colours.h and the 256-colour terminal indices of
// bands/palette.cpp. It is not part of the build; run it from the source
// tree after a change to the rules:
//
//   c++ -std=c++20 -O2 -Isrc -o /tmp/palette-search tools/palette-search.cpp src/bands/colour_vision.cpp
//   /tmp/palette-search 1
//
// (the argument is the random seed; seed 1 gave today's constants, in about
// half a minute). tests/bands/palette_test.cpp holds the constants to the
// rules, so the search is only needed to find new ones.
//
// What it looks for. Twelve colours: below the bands, the ten bands from 80 m
// up, no value. Every pair must stay apart (CIE76) for normal vision and under
// the three full-severity dichromacy simulations, on sea and on land, where
// land is the colour hatched with black over a quarter of its pixels and seen
// from afar as the area average in linear light; a sea colour must also stay
// apart from every other entry's land. The bands must read as ordered values:
// lightness rising band by band for every eye, hue turning one way, enough
// chroma; the two other entries are greys, the one below the bands darker
// than 80 m, and nothing so dark that the black hatch would vanish in it.
//
// How. First a smooth curve in CIE LCh (lightness and hue linear in the band,
// chroma a parabola, two grey levels), fitted by random restarts and hill
// climbing; then the colours themselves, one channel at a time by simulated
// annealing, each kept within a few units of the curve so that the ramp stays
// smooth. Last, the nearest colours of xterm's 256-colour palette, picked
// among each colour's closest ones so that the same pairs stay apart there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>

#include "bands/colour_vision.h"

using namespace quorvex;

namespace {

constexpr int entries = 12;  // below, 80 m .. 6 m, no value
constexpr double inkFraction = 0.25;
constexpr double lowestBandLightness = 30;
constexpr double lowestLightness = 25;
constexpr double largestDeviation = 7;
using Palette = std::array<unsigned, entries>;

LinearRgb land(unsigned rgb) { return blend(linearOf(rgb), LinearRgb{0, 0, 0}, inkFraction); }

struct Separation {
  double sea = 1e9;    // least distance between two sea colours
  double land = 1e9;   // between two land renderings
  double cross = 1e9;  // between a sea colour and another entry's land
  double own = 1e9;    // between a sea colour and its own land
};

Separation separationOf(const Palette& p) {
  Separation s;
  for (Vision v : everyVision) {
    std::array<Lab, entries> sea{};
    std::array<Lab, entries> ground{};
    for (int i = 0; i < entries; ++i) {
      sea[i] = labOf(seenBy(linearOf(p[i]), v));
      ground[i] = labOf(seenBy(land(p[i]), v));
    }
    for (int i = 0; i < entries; ++i) {
      s.own = std::min(s.own, deltaE76(sea[i], ground[i]));
      for (int j = i + 1; j < entries; ++j) {
        s.sea = std::min(s.sea, deltaE76(sea[i], sea[j]));
        s.land = std::min(s.land, deltaE76(ground[i], ground[j]));
        s.cross = std::min({s.cross, deltaE76(sea[i], ground[j]), deltaE76(sea[j], ground[i])});
      }
    }
  }
  return s;
}

Lab labOfRgb(unsigned rgb) { return labOf(linearOf(rgb)); }
double hueOf(unsigned rgb) {
  const Lab c = labOfRgb(rgb);
  return std::atan2(c.b, c.a) * 180 / std::numbers::pi;
}
double chromaOf(unsigned rgb) {
  const Lab c = labOfRgb(rgb);
  return std::hypot(c.a, c.b);
}

// How far the palette is from reading as ordered values (0: not at all).
double disorder(const Palette& p) {
  double penalty = 0;
  for (int i = 1; i < 10; ++i) {
    const double rise = labOfRgb(p[i + 1]).l - labOfRgb(p[i]).l;
    if (rise < 4) penalty += 4 - rise;
    double turn = hueOf(p[i + 1]) - hueOf(p[i]);
    while (turn > 180) turn -= 360;
    while (turn < -180) turn += 360;
    if (turn < 4) penalty += (4 - turn) * 0.3;
    if (turn > 70) penalty += (turn - 70) * 0.3;
  }
  // Darker to lighter for every eye, not just for normal vision.
  for (Vision v : everyVision) {
    for (int i = 0; i < 10; ++i) {
      const double rise = labOf(seenBy(linearOf(p[i + 1]), v)).l - labOf(seenBy(linearOf(p[i]), v)).l;
      if (rise < 2.5) penalty += 2.5 - rise;
    }
  }
  for (int i = 1; i <= 10; ++i) {
    if (chromaOf(p[i]) < 25) penalty += (25 - chromaOf(p[i])) * 0.3;
    if (labOfRgb(p[i]).l < lowestBandLightness) penalty += lowestBandLightness - labOfRgb(p[i]).l;
  }
  for (int i : {0, entries - 1}) penalty += std::max(0.0, chromaOf(p[i]) - 2);
  const double below = labOfRgb(p[0]).l;
  if (below < lowestLightness) penalty += lowestLightness - below;
  if (below > labOfRgb(p[1]).l - 3) penalty += below - labOfRgb(p[1]).l + 3;
  return penalty;
}

double worth(const Separation& s) { return std::min({s.sea, s.land, s.cross}) + 0.05 * s.own; }

// CIELAB to linear sRGB, for the curve.
double labCurveInverse(double t) {
  constexpr double delta = 6.0 / 29.0;
  return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
}
LinearRgb linearOfLab(const Lab& c) {
  const double fy = (c.l + 16) / 116;
  const double x = 0.9504700 * labCurveInverse(fy + c.a / 500);
  const double y = labCurveInverse(fy);
  const double z = 1.0888300 * labCurveInverse(fy - c.b / 200);
  return LinearRgb{3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
                   -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                   0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}
bool inGamut(const LinearRgb& c) {
  constexpr double e = 1e-9;
  return c.r >= -e && c.r <= 1 + e && c.g >= -e && c.g <= 1 + e && c.b >= -e && c.b <= 1 + e;
}
// The colour of that lightness and hue with the chroma asked for, or as much
// of it as sRGB holds.
unsigned lch(double l, double chroma, double hue) {
  const auto at = [&](double c) {
    const double h = hue * std::numbers::pi / 180;
    return linearOfLab(Lab{l, c * std::cos(h), c * std::sin(h)});
  };
  if (inGamut(at(chroma))) return rgbOf(at(chroma));
  double low = 0;
  double high = chroma;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    (inGamut(at(mid)) ? low : high) = mid;
  }
  return rgbOf(at(low));
}

struct Curve {
  std::array<double, 9> v;  // L first, L last, hue first, hue last, chroma first, middle, last, grey below, grey no value
};
Palette paletteOf(const Curve& c) {
  Palette p{};
  for (int i = 0; i < 10; ++i) {
    const double t = i / 9.0;
    const double chroma = c.v[4] * (1 - t) * (1 - 2 * t) + c.v[5] * 4 * t * (1 - t) + c.v[6] * t * (2 * t - 1);
    p[i + 1] = lch(c.v[0] + (c.v[1] - c.v[0]) * t, std::max(0.0, chroma), c.v[2] + (c.v[3] - c.v[2]) * t);
  }
  p[0] = lch(c.v[7], 0, 0);
  p[entries - 1] = lch(c.v[8], 0, 0);
  return p;
}

unsigned xtermColour(int index) {
  constexpr std::array<unsigned, 6> levels{0, 95, 135, 175, 215, 255};
  if (index >= 232) return (8 + 10 * (index - 232)) * 0x010101u;
  const int i = index - 16;
  return levels[i / 36] << 16 | levels[i / 6 % 6] << 8 | levels[i % 6];
}

double seaSeparation(const std::array<unsigned, entries>& p) {
  double least = 1e9;
  for (Vision v : everyVision) {
    for (int i = 0; i < entries; ++i) {
      for (int j = i + 1; j < entries; ++j) least = std::min(least, deltaE76(linearOf(p[i]), linearOf(p[j]), v));
    }
  }
  return least;
}

void print(const char* what, const Palette& p) {
  const Separation s = separationOf(p);
  std::printf("%s: sea %.2f  land %.2f  sea/other land %.2f  own land %.2f  disorder %.2f\n  ", what,
              s.sea, s.land, s.cross, s.own, disorder(p));
  for (unsigned c : p) std::printf(" 0x%06X", c);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::mt19937 random(argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1u);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(random); };

  // The curve.
  const auto curveWorth = [&](const Curve& c) {
    const Palette p = paletteOf(c);
    return worth(separationOf(p)) - disorder(p);
  };
  Curve curve{};
  double curveBest = -1e9;
  for (int restart = 0; restart < 1500; ++restart) {
    Curve c{{uniform(lowestBandLightness, 60), uniform(85, 98), uniform(0, 360), 0, uniform(20, 80),
             uniform(20, 90), uniform(20, 100), uniform(20, 45), uniform(60, 95)}};
    c.v[3] = c.v[2] + uniform(60, 300);
    double w = curveWorth(c);
    for (int step = 0; step < 600; ++step) {
      Curve next = c;
      next.v[random() % next.v.size()] += uniform(-3, 3) * (step < 300 ? 1 : 0.3);
      const double nextWorth = curveWorth(next);
      if (nextWorth > w) {
        c = next;
        w = nextWorth;
      }
    }
    if (w > curveBest) {
      curveBest = w;
      curve = c;
    }
  }
  const Palette smooth = paletteOf(curve);
  print("curve", smooth);

  // The colours near the curve.
  const auto colourWorth = [&](const Palette& p) {
    double straying = 0;
    for (int i = 0; i < entries; ++i) {
      straying += std::max(0.0, deltaE76(labOfRgb(p[i]), labOfRgb(smooth[i])) - largestDeviation);
    }
    return worth(separationOf(p)) - 3 * disorder(p) - 3 * straying;
  };
  Palette palette = smooth;
  Palette best = smooth;
  double w = colourWorth(palette);
  double bestWorth = w;
  constexpr int steps = 300000;
  for (int step = 0; step < steps; ++step) {
    const double temperature = 0.5 * (1 - static_cast<double>(step) / steps) + 0.005;
    Palette next = palette;
    const int i = static_cast<int>(random() % entries);
    const int shift = 8 * static_cast<int>(random() % 3);
    const int channel = std::clamp(static_cast<int>((next[i] >> shift) & 0xFF) + static_cast<int>(random() % 11) - 5, 0, 255);
    next[i] = (i == 0 || i == entries - 1) ? channel * 0x010101u
                                           : (next[i] & ~(0xFFu << shift)) | static_cast<unsigned>(channel) << shift;
    const double nextWorth = colourWorth(next);
    if (nextWorth >= w || uniform(0, 1) < std::exp((nextWorth - w) / temperature)) {
      palette = next;
      w = nextWorth;
      if (w > bestWorth) {
        bestWorth = w;
        best = palette;
      }
    }
  }
  print("palette", best);

  // The 256-colour terminal: each entry one of its eight nearest xterm
  // colours, the choice that keeps the sea pairs 12 apart with the least
  // change of colour.
  std::array<std::array<int, 8>, entries> candidates{};
  for (int i = 0; i < entries; ++i) {
    std::array<int, 240> order{};
    for (int k = 0; k < 240; ++k) order[k] = 16 + k;
    const auto distance = [&](int index) { return deltaE76(labOfRgb(best[i]), labOfRgb(xtermColour(index))); };
    std::partial_sort(order.begin(), order.begin() + 8, order.end(), [&](int a, int b) { return distance(a) < distance(b); });
    std::copy_n(order.begin(), 8, candidates[i].begin());
  }
  std::array<int, entries> pick{};
  double pickWorth = -1;
  for (int restart = 0; restart < 200; ++restart) {
    std::array<int, entries> choice{};
    for (int& c : choice) c = static_cast<int>(random() % 8);
    const auto valueOf = [&](const std::array<int, entries>& ch) {
      std::array<unsigned, entries> colours{};
      double error = 0;
      for (int i = 0; i < entries; ++i) {
        colours[i] = xtermColour(candidates[i][ch[i]]);
        error += deltaE76(labOfRgb(best[i]), labOfRgb(colours[i]));
      }
      return std::min(seaSeparation(colours), 12.0) - 0.001 * error;
    };
    double v = valueOf(choice);
    for (bool better = true; better;) {
      better = false;
      for (int i = 0; i < entries; ++i) {
        for (int k = 0; k < 8; ++k) {
          std::array<int, entries> next = choice;
          next[i] = k;
          const double nv = valueOf(next);
          if (nv > v + 1e-9) {
            choice = next;
            v = nv;
            better = true;
          }
        }
      }
    }
    if (v > pickWorth) {
      pickWorth = v;
      pick = choice;
    }
  }
  std::array<unsigned, entries> terminal{};
  std::printf("256 colours:");
  for (int i = 0; i < entries; ++i) {
    terminal[i] = xtermColour(candidates[i][pick[i]]);
    std::printf(" %d (%.1f)", candidates[i][pick[i]], deltaE76(labOfRgb(best[i]), labOfRgb(terminal[i])));
  }
  std::printf("  (sea pairs %.2f apart)\n", seaSeparation(terminal));
}
