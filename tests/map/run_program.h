// Runs the real program with arguments, standard input from /dev/null, and
// collects what it wrote and how it ended.
#pragma once

#include <string>
#include <vector>

namespace quorvex::testing {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal
};

ProgramRun runProgram(const std::vector<std::string>& arguments);
// The same with another copy of the program.
ProgramRun runProgramAt(const std::string& program, const std::vector<std::string>& arguments);

// The program under test.
std::string programFile();

}  // namespace quorvex::testing
