// Runs the real program with a given standard input and environment, and
// collects what it wrote and how it ended. For end-to-end tests in pipe mode.
#pragma once

#include <map>
#include <string>

namespace quorvex::testing {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal
};

// `environment` entries are added to (or, with an empty value, removed from)
// the test's own environment. The run is killed after `timeoutSeconds`.
RunResult runQuorvex(const std::string& input,
                     const std::map<std::string, std::string>& environment = {},
                     int timeoutSeconds = 20);

}  // namespace quorvex::testing
