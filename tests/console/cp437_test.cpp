/*
 * Checks how a typed Unicode character becomes a code page 437 byte for an input line: its own
 * byte, a question mark where the line cannot hold it, or no value for a control other than the
 * tab. Picked characters come first, then the glyphs of bytes 1 to 255 sent there and back, and
 * last a whole string through cleanTypedLine.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include "console/line_keyboard.h"

namespace quorvex {
namespace {

TEST(TypedCharacters, EachGoesInAsItsPcByteAQuestionMarkOrNothing) {
  const struct {
    const char* what;
    char32_t typed;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {"a letter", U'n', 'n'},
      {"the tab", U'\t', '\t'},
      {"an accented letter", U'é', 0x82},
      {"a box-drawing character", U'╬', 0xCE},
      {"the no-break space", U'\u00A0', 0xFF},
      {"the section sign", U'§', 0x15},
      {"the pilcrow", U'¶', 0x14},
      {"a smiley", U'☺', 0x01},
      {"the triangle at 31", U'▼', 0x1F},
      // Graphics whose byte the line or the printer takes as a control.
      {"the circle at the tab's byte", U'○', '?'},
      {"the note at carriage return", U'♪', '?'},
      {"the sign at form feed", U'♀', '?'},
      {"the arrow at escape", U'←', '?'},
      {"the house at delete", U'⌂', '?'},
      {"a character the set lacks", U'€', '?'},
      {"a wide one", U'中', '?'},
      {"a control character", U'\x01', std::nullopt},
      {"escape", U'\x1b', std::nullopt},
      {"delete", U'\x7f', std::nullopt},
      {"a C1 control", U'\u0085', std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(typedCharacter(c.typed), c.byte);
  }
}

TEST(TypedCharacters, EveryGlyphALineCanHoldIsTakenAsItsOwnByte) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (byte == '\t') continue;  // a line's tab is the tab key, not the circle
    SCOPED_TRACE(b);
    const std::optional<std::uint8_t> taken = typedCharacter(cp437ToUnicode(byte));
    // A byte the line cannot hold still has a visible glyph, so it must come back as '?' and not
    // as nothing: 0x1B turns into the left arrow, and the arrow into '?'.
    EXPECT_EQ(taken, isLineCharacter(byte) ? byte : std::uint8_t{'?'});
  }
}

TEST(TypedCharacters, APipeModeLineFollowsTheSameRule) {
  // The raw \x01, \x1b and \r vanish, the tab stays, and \xff, which is no valid UTF-8, becomes
  // '?'.
  EXPECT_EQ(cleanTypedLine("DL1 §¶☺ ←€\x01\x1b\tx\xff\r"), "DL1 \x15\x14\x01 ??\tx?");
}

}  // namespace
}  // namespace quorvex
