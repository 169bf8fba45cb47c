#include "console/terminal/keys.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>

namespace quorvex {
namespace {

using Kind = DecodedKey::Kind;

struct KeyCase {
  const char* name;
  bool keyCode;
  std::uint32_t value;
  DecodedKey expected;
};

DecodedKey pc(std::string code) { return {Kind::key, std::move(code)}; }
DecodedKey scan(int code) { return pc(std::string{'\0', static_cast<char>(code)}); }
const DecodedKey refused{Kind::refused, {}};
const DecodedKey ignored{Kind::ignored, {}};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyDecodingTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecodingTest, GivesThePcKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(decodeKey(c.keyCode, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FunctionAndCursorKeys, KeyDecodingTest,
    testing::Values(KeyCase{"F1", true, static_cast<std::uint32_t>(KEY_F(1)), scan(59)},
                    KeyCase{"F2", true, static_cast<std::uint32_t>(KEY_F(2)), scan(60)},
                    KeyCase{"F10", true, static_cast<std::uint32_t>(KEY_F(10)), scan(68)},
                    KeyCase{"F11", true, static_cast<std::uint32_t>(KEY_F(11)), scan(133)},
                    KeyCase{"F12", true, static_cast<std::uint32_t>(KEY_F(12)), scan(134)},
                    KeyCase{"Home", true, KEY_HOME, scan(71)},
                    KeyCase{"Up", true, KEY_UP, scan(72)},
                    KeyCase{"PgUp", true, KEY_PPAGE, scan(73)},
                    KeyCase{"Left", true, KEY_LEFT, scan(75)},
                    KeyCase{"Right", true, KEY_RIGHT, scan(77)},
                    KeyCase{"End", true, KEY_END, scan(79)},
                    KeyCase{"Down", true, KEY_DOWN, scan(80)},
                    KeyCase{"PgDn", true, KEY_NPAGE, scan(81)},
                    KeyCase{"Ins", true, KEY_IC, scan(82)},
                    KeyCase{"Del", true, KEY_DC, scan(83)},
                    KeyCase{"KeypadHome", true, KEY_A1, scan(71)},
                    KeyCase{"KeypadPgDn", true, KEY_C3, scan(81)},
                    KeyCase{"ShiftTab", true, KEY_BTAB, scan(15)},
                    KeyCase{"BackspaceKey", true, KEY_BACKSPACE, pc("\b")},
                    KeyCase{"KeypadEnter", true, KEY_ENTER, pc("\r")},
                    KeyCase{"Mouse", true, KEY_MOUSE, ignored},
                    KeyCase{"Resize", true, KEY_RESIZE, ignored}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
