// Runs the real program with a given standard input and environment, and
// collects what it wrote and how it ended. For end-to-end tests in pipe mode.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorvex::testing {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal
};

struct RunOptions {
  // Entries are added to (or, with an empty value, removed from) the test's
  // own environment.
  std::map<std::string, std::string> environment;
  // The run is killed after this long.
  int timeoutSeconds = 20;
  // The program's standard input and output are non-blocking descriptors,
  // as a parent that shares its own non-blocking ones would leave them.
  bool nonBlocking = false;
  // The input is written only once the program sleeps waiting for it (or
  // has ended), so that it surely finds its input empty first.
  bool typeWhenWaiting = false;
  // The transcript is read only once the program sleeps (the pipe full)
  // or has ended, so that it surely finds no room for its output first.
  bool readWhenWaiting = false;
  // The transcript's reader goes away (closes its end of the pipe) once it
  // has this many bytes.
  std::size_t readOutputBytes = std::string::npos;
  // The program's arguments after its name; none starts the dialogue.
  std::vector<std::string> arguments;
};

RunResult runQuorvex(const std::string& input, const RunOptions& options);

RunResult runQuorvex(const std::string& input,
                     const std::map<std::string, std::string>& environment = {},
                     int timeoutSeconds = 20);

}  // namespace quorvex::testing
