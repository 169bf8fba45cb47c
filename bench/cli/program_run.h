// One run of the real program for a benchmark: its output thrown away,
// its standard input a descriptor (or none), its wall time and resource
// use taken from wait4. A run that does not end with the expected status
// aborts the benchmark: a figure of a failed run means nothing.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quorvex::bench {

struct ProgramRun {
  double wallSeconds = 0;
  rusage usage{};
};

// `input`: the descriptor for standard input, or -1 to leave it as it is.
inline ProgramRun runProgram(const std::vector<std::string>& arguments, int input = -1,
                             int expectedStatus = 0) {
  const int null = open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, null, 1);
  posix_spawn_file_actions_adddup2(&actions, null, 2);
  std::vector<char*> argv{const_cast<char*>("quorvex")};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, QUORVEX_BINARY, &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  ProgramRun run;
  wait4(pid, &status, 0, &run.usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  close(null);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) std::abort();
  run.wallSeconds = std::chrono::duration<double>(end - start).count();
  return run;
}

}  // namespace quorvex::bench
