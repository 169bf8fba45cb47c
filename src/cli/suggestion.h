// What the command line says of a word it does not know: the closest word
// it does know (a mistyped subcommand or option), and the subcommands of
// the level where a subcommand was wanted.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::cli {

// The edits (a character put in, left out, changed, or two neighbours
// swapped) that make one word the other, letters compared in any case.
std::size_t editDistance(std::string_view a, std::string_view b);

// The known word closest to `word`, when it is close enough to be a typing
// slip (a third of the longer word's letters at most); the first of equals.
std::optional<std::string> closestWord(std::string_view word, const std::vector<std::string>& known);

// The message for a parse error caused by a word the parser does not know
// (an unexpected word where a subcommand or an option could stand, or a
// missing subcommand after a word that is none), naming the word and the
// closest known one; nothing for any other error. `program` is the parser
// that threw, after the parse.
std::optional<std::string> unknownWordMessage(const CLI::Error& error, const CLI::App& program);

}  // namespace quorvex::cli
