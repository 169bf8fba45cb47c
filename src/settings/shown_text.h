// Text from outside (a value, a key of the file or one typed) as the
// settings' messages show it: every character visible and a long text cut
// short, so that no message carries a terminal's control sequence or a
// whole 100,000-character value.
#pragma once

#include <string>
#include <string_view>

namespace quorvex::settings {

// The characters a message shows of a value or key before "…".
inline constexpr std::size_t shownCharacters = 60;

// A value in double quotes as a TOML basic string writes it (quotes,
// backslashes and control characters escaped: "out\u0007.pdf", the C1
// controls too), a byte that is not UTF-8 as \xff, cut after
// shownCharacters with "…".
std::string quoted(std::string_view text);

// A key as typed (`config unset KEY`): control characters and bytes that
// are not UTF-8 escaped (\x1b), cut after shownCharacters with "…".
std::string shownKey(std::string_view key);

}  // namespace quorvex::settings
