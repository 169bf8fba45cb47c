#include "console/cell_look.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

struct LookCase {
  int foreground;
  int background;
  ColorDepth depth;
  CellLook look;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  static const char* const depths[] = {"monochrome", "eight", "sixteen"};
  *os << c.foreground << " on " << c.background << ", " << depths[static_cast<int>(c.depth)];
}

class CellLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(CellLookTest, MapsPcColoursToTheTerminal) {
  const LookCase& c = GetParam();
  EXPECT_EQ(cellLook(static_cast<std::uint8_t>(c.foreground), static_cast<std::uint8_t>(c.background),
                     c.depth),
            c.look)
      << "foreground " << c.foreground << " background " << c.background;
}

constexpr auto sixteen = ColorDepth::sixteen;
constexpr auto eight = ColorDepth::eight;
constexpr auto mono = ColorDepth::monochrome;

// Terminal colours: 0 black, 1 red, 2 green, 3 yellow (brown), 4 blue,
// 5 magenta, 6 cyan, 7 white (light grey); 8..15 the bright ones.
INSTANTIATE_TEST_SUITE_P(
    Table, CellLookTest,
    testing::Values(
        // Every PC colour by its number.
        LookCase{0, 0, sixteen, {0, 0}}, LookCase{1, 0, sixteen, {4, 0}},
        LookCase{2, 0, sixteen, {2, 0}}, LookCase{3, 0, sixteen, {6, 0}},
        LookCase{4, 0, sixteen, {1, 0}}, LookCase{5, 0, sixteen, {5, 0}},
        LookCase{6, 0, sixteen, {3, 0}}, LookCase{7, 0, sixteen, {7, 0}},
        LookCase{8, 0, sixteen, {8, 0}}, LookCase{9, 0, sixteen, {12, 0}},
        LookCase{10, 0, sixteen, {10, 0}}, LookCase{11, 0, sixteen, {14, 0}},
        LookCase{12, 0, sixteen, {9, 0}}, LookCase{13, 0, sixteen, {13, 0}},
        LookCase{14, 0, sixteen, {11, 0}}, LookCase{15, 0, sixteen, {15, 0}},
        // The heading band; backgrounds show modulo 8; 16..31 blink.
        LookCase{0, 7, sixteen, {0, 7}}, LookCase{7, 9, sixteen, {7, 4}},
        LookCase{7, 15, sixteen, {7, 7}}, LookCase{26, 0, sixteen, {10, 0, false, true}},
        LookCase{17, 4, sixteen, {4, 1, false, true}},
        // Eight colours: the bright half bold.
        LookCase{10, 0, eight, {2, 0, true}}, LookCase{14, 1, eight, {3, 4, true}},
        LookCase{7, 0, eight, {7, 0}}, LookCase{0, 7, eight, {0, 7}},
        LookCase{31, 8, eight, {7, 0, true, true}}, LookCase{9, 12, eight, {4, 1, true}},
        // No colours: a lit background in reverse video, bright text bold.
        LookCase{0, 7, mono, {-1, -1, false, false, true}}, LookCase{7, 0, mono, {}},
        LookCase{10, 0, mono, {-1, -1, true}}, LookCase{23, 0, mono, {-1, -1, false, true}},
        LookCase{15, 1, mono, {-1, -1, true, false, true}}, LookCase{7, 8, mono, {}}));

}  // namespace
}  // namespace quorvex
