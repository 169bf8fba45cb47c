// Shell completions of the command line, read from the parser itself, so
// that a subcommand or option added later is completed without more work.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::cli {

// A name the shell may complete, with its help text.
struct CompletionWord {
  std::string name;
  std::string description;
};

// An option's name and what its value is completed with.
struct CompletionOption {
  CompletionWord word;
  enum class Value { none, text, file, directory } value = Value::none;
  std::string valueName;  // the help's name of the value (FILE, N, ...)
};

// One command of the tree: its words from the program on ("quorvex",
// "quorvex predict") and what may follow it. Hidden options and
// subcommands (an empty group) are left out.
struct CompletionLevel {
  std::string command;
  std::vector<CompletionWord> subcommands;
  std::vector<CompletionOption> options;  // one entry per name: -h and --help both
};

// Every command of the tree under program, the program first, parents
// before their subcommands.
std::vector<CompletionLevel> completionLevels(const CLI::App& program);

// The script for the shell named: "bash" (a function for `complete -F`),
// "zsh" (a #compdef file), or "words" (a line "COMMAND<TAB>WORD" for each
// subcommand and option name, for checking the scripts). Nothing for any
// other name.
std::optional<std::string> completionScript(const std::vector<CompletionLevel>& levels,
                                            const std::string& shell);

}  // namespace quorvex::cli
