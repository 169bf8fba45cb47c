// The map's colours stay apart for every eye: the palette on sea and land,
// the single band's two colours and the terminal's colours and characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bands/palette.h"

namespace quorvex {
namespace {

// --- the palette ----------------------------------------------------------

// The closest two of a set of renderings as one eye sees them.
struct ClosestPair {
  double distance = 1e9;
  int first = -1;
  int second = -1;
};
using Rendering = std::function<LinearRgb(int)>;
ClosestPair closestPair(int count, const Rendering& a, const Rendering& b, Vision v) {
  ClosestPair closest;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      if (i == j) continue;
      const double d = deltaE76(a(i), b(j), v);
      if (d < closest.distance) closest = ClosestPair{d, i, j};
    }
  }
  return closest;
}

std::string nameOf(int entry) { return legendText(legendEntries[static_cast<std::size_t>(entry)]); }

LinearRgb sea(int entry) { return linearOf(colourOf(legendEntries[static_cast<std::size_t>(entry)])); }
LinearRgb land(int entry) { return landAverage(colourOf(legendEntries[static_cast<std::size_t>(entry)])); }

TEST(Palette, LegendEntriesInOrder) {
  for (int i = 0; i < paletteEntries; ++i) {
    EXPECT_EQ(legendIndexOf(legendEntries[static_cast<std::size_t>(i)]), i);
  }
  EXPECT_EQ(colourOf(CellBand{CellKind::band, 4}), bandColours[4]);
  EXPECT_EQ(colourOf(CellBand{}), noValueColour);
  EXPECT_EQ(colourOf(CellBand{CellKind::belowBands, -1}), belowBandsColour);
}

TEST(Palette, EveryTwoEntriesApartForEveryEye) {
  const struct {
    const char* what;
    Rendering a;
    Rendering b;
  } sets[] = {
      {"sea and sea", sea, sea},
      {"land and land", land, land},
      // So that even where the hatch blurs a land cell never passes for
      // another entry's sea.
      {"sea and another's land", sea, land},
  };
  for (const auto& set : sets) {
    for (Vision v : everyVision) {
      const ClosestPair p = closestPair(paletteEntries, set.a, set.b, v);
      EXPECT_GE(p.distance, 10) << set.what << ", " << visionName(v) << ": " << nameOf(p.first)
                                << " and " << nameOf(p.second) << " are " << p.distance << " apart";
    }
  }
}

TEST(Palette, LandStandsOutFromItsSea) {
  for (int i = 0; i < paletteEntries; ++i) {
    for (Vision v : everyVision) {
      // The hatch's lines against the colour they cross...
      EXPECT_GE(deltaE76(sea(i), linearOf(hatchInk), v), 25) << nameOf(i) << ", " << visionName(v);
      // ...and the hatched area as a whole against the plain one.
      EXPECT_GE(deltaE76(sea(i), land(i), v), 3.5) << nameOf(i) << ", " << visionName(v);
    }
  }
}

TEST(Palette, BandsReadAsOrderedValuesForEveryEye) {
  for (Vision v : everyVision) {
    double previous = labOf(seenBy(linearOf(belowBandsColour), v)).l;
    for (std::size_t i = 0; i < amateurBands.size(); ++i) {
      const double lightness = labOf(seenBy(linearOf(bandColours[i]), v)).l;
      EXPECT_GT(lightness, previous + 2) << amateurBands[i].name << ", " << visionName(v);
      previous = lightness;
    }
  }
}

TEST(Palette, LandHatchCoversAQuarterInDiagonalLines) {
  const unsigned colour = bandColours[3];
  const auto tile = landTile(colour);
  EXPECT_EQ(std::count(tile.begin(), tile.end(), hatchInk), hatchPeriod);
  EXPECT_DOUBLE_EQ(hatchInkFraction, 0.25);
  for (int y = -9; y < 9; ++y) {
    int ink = 0;
    for (int x = -9; x < 11; ++x) {
      const unsigned pixel = landPixelColour(colour, x, y);
      EXPECT_TRUE(pixel == hatchInk || pixel == colour);
      ink += pixel == hatchInk;
      // A repeat of the tile, and lines rising to the right ("/").
      const auto wrap = [](int n) { return ((n % hatchPeriod) + hatchPeriod) % hatchPeriod; };
      EXPECT_EQ(pixel, tile[static_cast<std::size_t>(wrap(y) * hatchPeriod + wrap(x))]) << x << "," << y;
      EXPECT_EQ(isHatchPixel(x, y), isHatchPixel(x + 1, y - 1));
      if (isHatchPixel(x, y)) {
        EXPECT_FALSE(isHatchPixel(x + 1, y));  // one pixel thin
      }
    }
    EXPECT_EQ(ink, 5) << y;  // 20 pixels of a row
  }
  // The average the rule above measures is a quarter of ink in linear light.
  const LinearRgb average = landAverage(0xFFFFFF);
  EXPECT_DOUBLE_EQ(average.g, 0.75);
}

// --- one band at a time ---------------------------------------------------

TEST(SingleBand, ThreeStatesByTheCellsFigure) {
  const int twentyMetres = 4;
  // 14.0 opens 20 m on some days; 16.5 (0.85 x 16.5 = 14.025) on most.
  const struct {
    std::optional<Single> muf;
    int band;
    BandState state;
  } cases[] = {
      {13.94f, twentyMetres, BandState::closed},   {13.96f, twentyMetres, BandState::someDays},
      {16.44f, twentyMetres, BandState::someDays}, {16.46f, twentyMetres, BandState::mostDays},
      {50.0f, twentyMetres, BandState::mostDays},  {3.0f, 0, BandState::closed},
      {3.5f, 0, BandState::someDays},              {4.2f, 0, BandState::mostDays},
      {std::nullopt, twentyMetres, BandState::noValue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bandStateOf(c.muf, c.band), c.state) << (c.muf ? *c.muf : -1) << " MHz";
  }
  EXPECT_EQ(colourOf(BandState::mostDays), bandOpenColour);
  EXPECT_EQ(colourOf(BandState::someDays), bandSomeDaysColour);
  EXPECT_EQ(colourOf(BandState::closed), bandClosedColour);
  EXPECT_EQ(colourOf(BandState::noValue), noValueColour);
  std::set<std::string> words;
  for (BandState state : bandStates) EXPECT_TRUE(words.insert(bandStateText(state)).second);
  EXPECT_EQ(bandStateText(BandState::someDays), "open on some days");
}

TEST(SingleBand, TheThreeStatesAndNoValueStayApartForEveryEye) {
  const Rendering seaOf = [&](int i) { return linearOf(colourOf(bandStates[static_cast<std::size_t>(i)])); };
  const Rendering landOf = [&](int i) { return landAverage(colourOf(bandStates[static_cast<std::size_t>(i)])); };
  const int mostDays = 0;
  const int closed = 2;
  for (Vision v : everyVision) {
    // Open on most days and closed as far apart as open and closed were.
    EXPECT_GE(deltaE76(seaOf(mostDays), seaOf(closed), v), 40) << visionName(v);
    EXPECT_GE(deltaE76(landOf(mostDays), landOf(closed), v), 40) << visionName(v);
    EXPECT_GE(deltaE76(seaOf(mostDays), landOf(closed), v), 40) << visionName(v);
    EXPECT_GE(deltaE76(seaOf(closed), landOf(mostDays), v), 40) << visionName(v);
    // Every two of the three states and no value told apart, on sea and land.
    for (const auto& [a, b] : {std::pair{seaOf, seaOf}, std::pair{landOf, landOf}, std::pair{seaOf, landOf}}) {
      const ClosestPair p = closestPair(static_cast<int>(bandStates.size()), a, b, v);
      EXPECT_GE(p.distance, 10) << visionName(v) << ": " << p.first << " and " << p.second;
    }
    for (int i = 0; i < 3; ++i) EXPECT_GE(deltaE76(seaOf(i), linearOf(hatchInk), v), 25) << i;
  }
}

// --- terminals ------------------------------------------------------------

using LookKey = std::tuple<int, int, char, bool>;
LookKey keyOf(const TerminalLook& look) {
  return {look.background, look.foreground, look.glyph, look.reverse};
}

// Two colours of the terminal a dichromat (or anyone) could take for each
// other, in xterm's default colours; with a margin over the palette's 10 for
// terminals whose colours differ a little.
bool lookAlike(int x, int y) {
  for (Vision v : everyVision) {
    if (deltaE76(linearOf(xtermColour(x)), linearOf(xtermColour(y)), v) < 12) return true;
  }
  return false;
}

void expectLooksApart(const std::vector<TerminalLook>& sea, const std::vector<TerminalLook>& land, int colours,
                      const std::function<std::string(int)>& name) {
  const int count = static_cast<int>(sea.size());
  std::set<LookKey> seen;
  for (const auto* looks : {&sea, &land}) {
    for (const TerminalLook& look : *looks) {
      EXPECT_TRUE(seen.insert(keyOf(look)).second) << colours << " colours: '" << look.glyph << "'";
    }
  }
  for (int i = 0; i < count; ++i) {
    const TerminalLook& s = sea[static_cast<std::size_t>(i)];
    const TerminalLook& l = land[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.background, l.background) << name(i);
    EXPECT_FALSE(s.reverse) << name(i);
    if (colours < 8) {
      EXPECT_EQ(s.background, -1);
      EXPECT_EQ(s.foreground, -1);
      EXPECT_NE(s.glyph, ' ') << name(i);  // each entry's letter stands for it
      EXPECT_TRUE(l.reverse) << name(i);
      continue;
    }
    EXPECT_GE(s.background, 0);
    EXPECT_LT(s.background, colours) << name(i);
    // Characters in a colour that stands out from the cell's.
    EXPECT_GE(std::abs(labOf(linearOf(xtermColour(s.foreground))).l - labOf(linearOf(xtermColour(s.background))).l), 35)
        << colours << " colours, " << name(i);
    for (int j = i + 1; j < count; ++j) {
      const TerminalLook& t = sea[static_cast<std::size_t>(j)];
      const TerminalLook& m = land[static_cast<std::size_t>(j)];
      // The legend's test: never the same colour and character.
      EXPECT_FALSE(s.background == t.background && s.glyph == t.glyph) << colours << " colours: " << name(i) << ", " << name(j);
      // And where the colours could be taken for each other, other characters.
      if (lookAlike(s.background, t.background)) {
        EXPECT_NE(s.glyph, t.glyph) << colours << " colours: " << name(i) << ", " << name(j);
        EXPECT_FALSE(l.glyph == m.glyph && l.reverse == m.reverse) << colours << " colours: " << name(i) << ", " << name(j);
        EXPECT_NE(s.glyph, m.glyph) << colours << " colours: " << name(i) << ", " << name(j);
        EXPECT_NE(l.glyph, t.glyph) << colours << " colours: " << name(i) << ", " << name(j);
      }
    }
  }
}

TEST(TerminalLooks, EveryLegendEntryLooksItsOwnOnEveryTerminal) {
  for (int colours : {0, 2, 8, 16, 88, 256}) {
    std::vector<TerminalLook> sea;
    std::vector<TerminalLook> land;
    for (const CellBand& cell : legendEntries) {
      sea.push_back(terminalLook(cell, false, colours));
      land.push_back(terminalLook(cell, true, colours));
    }
    expectLooksApart(sea, land, colours, nameOf);
  }
}

// Black, the colour most terminals stand on, is never a cell's background:
// a blank sea cell on it would read as no map at all.
TEST(TerminalLooks, NoCellInTheTerminalsBlack) {
  for (int colours : {8, 16, 256}) {
    for (bool land : {false, true}) {
      for (const CellBand& cell : legendEntries) {
        const TerminalLook look = terminalLook(cell, land, colours);
        EXPECT_NE(look.background, 0) << colours << " colours: " << legendText(cell);
        EXPECT_NE(xtermColour(look.background), 0x000000u) << colours << " colours: " << legendText(cell);
      }
      for (BandState state : {BandState::mostDays, BandState::someDays, BandState::closed, BandState::noValue}) {
        EXPECT_NE(xtermColour(terminalLook(state, land, colours).background), 0x000000u) << colours << " colours";
      }
    }
  }
}

// Every legend entry's look on 8 and 16 colours (88 show the 16's) and
// without colours (vt100, a terminal of 2): its background, its
// characters' colour, its character on sea and on land; no value alone is
// reversed on land, and without colours land is the sea's letter reversed.
TEST(TerminalLooks, EachEntrysColourAndCharacterOnEveryTerminal) {
  struct Entry {
    int background;
    int foreground;
    char sea;
    char land;
  };
  // Below, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6 m, no value; on eight
  // colours below the bands shares 80 m's blue, with marks of its own.
  constexpr std::array<Entry, paletteEntries> eight{{
      {4, 7, ':', '%'}, {4, 7, ' ', '/'}, {4, 7, '+', 'x'}, {5, 7, ' ', '/'}, {5, 7, '+', 'x'}, {1, 7, ' ', '/'},
      {1, 7, '+', 'x'}, {3, 0, ' ', '/'}, {3, 0, '+', 'x'}, {2, 0, ':', '%'}, {6, 0, ' ', '/'}, {7, 0, '?', '?'},
  }};
  constexpr std::array<Entry, paletteEntries> sixteen{{
      {8, 15, ' ', '/'}, {4, 15, ' ', '/'}, {12, 15, ' ', '/'}, {5, 15, ' ', '/'}, {13, 0, '+', 'x'}, {1, 15, ' ', '/'},
      {9, 15, '+', 'x'}, {3, 0, ' ', '/'}, {11, 0, ' ', '/'}, {10, 0, '+', 'x'}, {14, 0, ' ', '/'}, {7, 0, '?', '?'},
  }};
  constexpr std::array<char, paletteEntries> letters{'.', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', '?'};
  for (std::size_t i = 0; i < legendEntries.size(); ++i) {
    const CellBand& cell = legendEntries[i];
    const bool noValue = cell.kind == CellKind::noValue;
    for (const auto& [colours, table] : {std::pair{8, &eight}, std::pair{16, &sixteen}, std::pair{88, &sixteen}}) {
      const Entry& e = (*table)[i];
      EXPECT_EQ(terminalLook(cell, false, colours), (TerminalLook{e.background, e.foreground, e.sea, false}))
          << colours << " colours, sea: " << nameOf(static_cast<int>(i));
      EXPECT_EQ(terminalLook(cell, true, colours), (TerminalLook{e.background, e.foreground, e.land, noValue}))
          << colours << " colours, land: " << nameOf(static_cast<int>(i));
    }
    for (int colours : {0, 2}) {
      EXPECT_EQ(terminalLook(cell, false, colours), (TerminalLook{-1, -1, letters[i], false})) << colours;
      EXPECT_EQ(terminalLook(cell, true, colours), (TerminalLook{-1, -1, letters[i], true})) << colours;
    }
  }
}

TEST(TerminalLooks, LandIsHatchedInColourAndReversedWithout) {
  const CellBand twenty{CellKind::band, 4};
  EXPECT_EQ(terminalLook(twenty, false, 256), (TerminalLook{205, 16, ' ', false}));
  EXPECT_EQ(terminalLook(twenty, true, 256), (TerminalLook{205, 16, '/', false}));
  EXPECT_EQ(terminalLook(twenty, true, 0), (TerminalLook{-1, -1, 'E', true}));
  // Sharing blue on eight colours, 60 m has its own marks.
  EXPECT_EQ(terminalLook(CellBand{CellKind::band, 1}, false, 8), (TerminalLook{4, 7, '+', false}));
  EXPECT_EQ(terminalLook(CellBand{CellKind::band, 1}, true, 8), (TerminalLook{4, 7, 'x', false}));
  EXPECT_EQ(terminalLook(CellBand{}, true, 16), (TerminalLook{7, 0, '?', true}));
}

TEST(TerminalLooks, TwoFiftySixColoursKeepThePalettesSeparation) {
  // Those terminals show the palette's own colours, as near as xterm's
  // palette has them, and the same rule holds there.
  for (Vision v : everyVision) {
    const Rendering shown = [](int i) {
      return linearOf(xtermColour(terminalLook(legendEntries[static_cast<std::size_t>(i)], false, 256).background));
    };
    const ClosestPair p = closestPair(paletteEntries, shown, shown, v);
    EXPECT_GE(p.distance, 10) << visionName(v) << ": " << nameOf(p.first) << " and " << nameOf(p.second);
    for (int i = 0; i < paletteEntries; ++i) EXPECT_LT(deltaE76(shown(i), sea(i), Vision::normal), 15) << nameOf(i);
  }
}

TEST(TerminalLooks, SingleBandOnEveryTerminal) {
  for (int colours : {0, 8, 16, 256}) {
    std::vector<TerminalLook> sea;
    std::vector<TerminalLook> land;
    for (BandState s : bandStates) {
      sea.push_back(terminalLook(s, false, colours));
      land.push_back(terminalLook(s, true, colours));
    }
    expectLooksApart(sea, land, colours, [](int i) { return std::to_string(i); });
    if (colours >= 8) {
      for (Vision v : everyVision) {
        const auto shown = [&](int i) { return linearOf(xtermColour(sea[static_cast<std::size_t>(i)].background)); };
        EXPECT_GE(deltaE76(shown(0), shown(2), v), 40) << colours << " colours, " << visionName(v);
        for (int i = 0; i < 4; ++i) {
          for (int j = i + 1; j < 4; ++j) {
            EXPECT_GE(deltaE76(shown(i), shown(j), v), 10) << colours << " colours, " << visionName(v) << ": " << i << ", " << j;
          }
        }
      }
    }
  }
}

TEST(TerminalLooks, XtermsColours) {
  EXPECT_EQ(xtermColour(1), 0xCD0000u);
  EXPECT_EQ(xtermColour(15), 0xFFFFFFu);
  EXPECT_EQ(xtermColour(16), 0x000000u);
  EXPECT_EQ(xtermColour(25), 0x005FAFu);
  EXPECT_EQ(xtermColour(231), 0xFFFFFFu);
  EXPECT_EQ(xtermColour(232), 0x080808u);
  EXPECT_EQ(xtermColour(255), 0xEEEEEEu);
}

}  // namespace
}  // namespace quorvex
