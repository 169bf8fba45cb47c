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

// Runs another program: its path first, then its arguments.
ProgramRun runCommand(std::vector<std::string> words);

// Runs the program with standard output into a pipe whose reader takes
// the first line and goes, as `| head -1` does. `ended` says whether the
// program ended within `deadlineSeconds` of that (it is killed if not).
struct ClosedPipeRun {
  std::string firstLine;
  std::string err;
  int status = -1;
  bool ended = false;
};
ClosedPipeRun runIntoClosedPipe(const std::vector<std::string>& arguments, int deadlineSeconds);

// The program under test.
std::string programFile();

}  // namespace quorvex::testing
