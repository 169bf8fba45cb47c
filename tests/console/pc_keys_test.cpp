#include "console/pc_keys.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

using Kind = DecodedKey::Kind;

struct CharCase {
  const char* name;
  std::uint32_t value;
  DecodedKey expected;
};

DecodedKey pc(std::string code) { return {Kind::key, std::move(code)}; }
DecodedKey scan(int code) { return pc(pckey::scan(code)); }
const DecodedKey refused{Kind::refused, {}};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class CharacterDecodingTest : public testing::TestWithParam<CharCase> {};

TEST_P(CharacterDecodingTest, GivesThePcKey) {
  const CharCase& c = GetParam();
  EXPECT_EQ(decodeCharacter(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CharacterKeys, CharacterDecodingTest,
    testing::Values(CharCase{"Letter", 'n', pc("n")},
                    CharCase{"Space", ' ', pc(" ")},
                    CharCase{"Enter", '\r', pc("\r")},
                    CharCase{"LineFeed", '\n', pc("\r")},
                    CharCase{"Delete127", 127, pc("\b")},
                    CharCase{"CtrlH", 8, pc("\b")},
                    CharCase{"Escape", 27, pc("\x1b")},
                    CharCase{"Tab", '\t', pc("\t")},
                    // Other control keys are no characters: the bell.
                    CharCase{"CtrlA", 1, refused},
                    CharCase{"CtrlU", 21, refused},
                    CharCase{"CtrlAt", 0, scan(3)},
                    CharCase{"EAcute", 0xE9, pc("\x82")},
                    CharCase{"Shade", 0x2592, pc("\xB1")},
                    CharCase{"Pi", 0x3C0, pc("\xE3")},
                    // A character the PC set lacks is a question mark, as in pipe mode.
                    CharCase{"Euro", 0x20AC, pc("?")},
                    CharCase{"C1Control", 0x85, refused},
                    // The PC's graphic characters at the control bytes are typed
                    // characters, unless the byte is a control the line or the
                    // printer acts on.
                    CharCase{"Smiley", 0x263A, pc("\x01")},
                    CharCase{"Section", 0xA7, pc("\x15")},
                    CharCase{"Pilcrow", 0xB6, pc("\x14")},
                    CharCase{"LeftArrowIsEscape", 0x2190, pc("?")},
                    CharCase{"HouseIsDelete", 0x2302, pc("?")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
