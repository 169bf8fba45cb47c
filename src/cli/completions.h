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
  // choice: one of `values`, from the table that checks the value.
  enum class Value { none, text, file, directory, choice } value = Value::none;
  std::string valueName;  // the help's name of the value (FILE, N, ...)
  std::vector<std::string> values;
};

// The values offered after a word that is no option: a setting's own
// values after its name (`config set paper`).
struct CompletionAfterWord {
  std::string word;
  std::vector<std::string> values;
};

// One command of the tree: its words from the program on ("quorvex",
// "quorvex predict") and what may follow it. Hidden options and
// subcommands (an empty group) are left out.
struct CompletionLevel {
  std::string command;
  std::vector<CompletionWord> subcommands;
  std::vector<CompletionOption> options;  // one entry per name: -h and --help both
  // What its words (positionals) may be: destinations, setting keys.
  std::vector<std::string> values;
  std::vector<CompletionAfterWord> afterWords;
};

// What the tables of the program cannot give the tree: the destinations'
// names a word may be besides the presets (the country file's entities).
struct CompletionData {
  std::vector<std::string> entityNames;
};

// Every command of the tree under program, the program first, parents
// before their subcommands. The values of options and words come from the
// tables that check them: --format's from the formats' table, --band's from
// the bands', --projection's, a value whose help name is a lower-case word
// (--hours all), the presets and `data`'s entities for FROM, TO and WORDS,
// the settings' keys for KEY and a key's fixed values for its VALUE.
std::vector<CompletionLevel> completionLevels(const CLI::App& program, const CompletionData& data = {});

// The script for the shell named: "bash" (a function for `complete -F`),
// "zsh" (a #compdef file), or "words" (a line "COMMAND<TAB>WORD" for each
// subcommand, option name and word's value, and "COMMAND OPTION<TAB>VALUE"
// for each value after an option or a key, for checking the scripts).
// Nothing for any other name.
std::optional<std::string> completionScript(const std::vector<CompletionLevel>& levels,
                                            const std::string& shell);

}  // namespace quorvex::cli
