// How deep a settings text nests its keys, found before toml++ reads it:
// toml++ bounds the nesting of arrays and inline tables but not of dotted
// keys and table headers, and builds (and tears down) a table per part by
// recursion, so that a line of some 30,000 dotted parts overflows the stack.
// The text is scanned as TOML's grammar has it (strings of all four kinds,
// comments, quoted keys with dots in them), without building anything.
//
// Used inside the settings room's module only, before every parse.
#pragma once

#include <string_view>

namespace quorvex::settings {

// The deepest a key may lie: the parts of its table's header, its own
// dotted parts and the arrays and inline tables around it counted
// together ([a.b] then c.d = [{ e = 1 }] puts e at level 6). A settings
// file needs 2 (solar.url); the bound leaves TOML written by hand, or by
// other programs, all the room it ever takes.
inline constexpr int maximumKeyDepth = 100;

// The line (1 for the first) of the first key, header or array that lies
// deeper than `limit` levels; 0 when none does. A text that is not TOML
// is scanned as far as it can be and then line by line, so that its
// faults are left for toml++ to name.
int firstLineTooDeep(std::string_view text, int limit = maximumKeyDepth);

}  // namespace quorvex::settings
