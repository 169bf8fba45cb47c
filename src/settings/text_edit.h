// One setting changed in a settings file's text, as `config set` and
// `config unset` change it: only that setting's lines change, and the
// user's comments, blank lines, order and other keys stay byte for byte.
// Pure functions of the text (toml++ finds the lines; it cannot write the
// document back with its comments).
#pragma once

#include <string>
#include <string_view>

namespace quorvex::settings {

// The text with `key` ("paper"; "solar.url" for url in the [solar] table)
// set to `value`, written as a TOML basic string:
//  - a key already there gets the new value in place of the old one, on
//    its line, a comment after it kept;
//  - a new key goes on a line of its own after the last key of its table
//    (a root key before the first table when the root has none); a table
//    not yet there goes at the end of the file, after a blank line;
//  - new lines end as the file's first line ends (LF or CR LF).
// The value is not checked here. Throws TextProblem for a text that is not
// TOML, for a key that is a table, and for a new key in an inline table
// (`solar = { ... }`: that line is the user's to change).
std::string withValue(std::string_view text, std::string_view key, std::string_view value);

// The text without `key`'s lines: a value's line or lines (a comment on
// them goes too), or a table's header and all its keys; the text as it is
// when the key is not there. Throws TextProblem for a text that is not
// TOML and for a key inside an inline table.
std::string withoutKey(std::string_view text, std::string_view key);

// Whether the text, which must be TOML, holds the key (a value or a table).
bool holdsKey(std::string_view text, std::string_view key);

}  // namespace quorvex::settings
