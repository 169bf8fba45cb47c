// The faults of settings: a whole message for the user, and a fault found
// in a file's text before it is known which file that is.
#pragma once

#include <string>

namespace quorvex::settings {

// One line without the program's name and without a line end, naming where
// the fault is (the file and its line, or the variable) and what is
// accepted: "/home/a/.config/quorvex/config.toml:3: paper: \"legal\" is not
// a paper size; accepted: a4, letter".
struct SettingsError {
  std::string message;
};

// A fault in a settings text: its line (1 for the first; 0 when it belongs
// to no line) and what is wrong, without the file's name.
struct TextProblem {
  int line = 0;
  std::string what;
};

// The problem as a message about the file at `path`.
inline SettingsError inFile(const std::string& path, const TextProblem& problem) {
  const std::string where = problem.line > 0 ? path + ":" + std::to_string(problem.line) : path;
  return SettingsError{where + ": " + problem.what};
}

}  // namespace quorvex::settings
