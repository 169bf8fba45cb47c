// What the map's end-to-end tests share: the program run with arguments, a
// map's words, and the lines of its output.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace quorvex::testing {

// A today that is none of the maps' dates, so that a picture without
// --hour is 0 UTC's whatever day the tests run on.
inline constexpr const char* notAMapsDate = "2030-01-01";

// The program with `arguments` and no input.
inline RunResult runWith(std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  // (A test that names its own today sets it in the environment.)
  if (std::getenv("QUORVEX_TODAY") == nullptr) options.environment = {{"QUORVEX_TODAY", notAMapsDate}};
  return runQuorvex("", options);
}

// `quorvex map`, the station's words, then the options.
inline std::vector<std::string> mapWords(const std::vector<std::string>& station,
                                         const std::vector<std::string>& options) {
  std::vector<std::string> words{"map"};
  words.insert(words.end(), station.begin(), station.end());
  words.insert(words.end(), options.begin(), options.end());
  return words;
}

// The lines of a text, without their ends (LF or CR LF).
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quorvex::testing
