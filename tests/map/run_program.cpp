/*
 * Starts a program as a child process, waits for it to end, and returns what it wrote on each
 * stream with its status. Output goes to files in a fresh temporary folder instead of pipes, so a
 * child that writes a lot cannot block waiting for a reader. The files are read after the wait and
 * before the folder is removed.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace quorvex::testing {

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string programFile() { return QUORVEX_BINARY; }

ProgramRun runProgram(const std::vector<std::string>& arguments) {
  return runProgramAt(programFile(), arguments);
}

ProgramRun runProgramAt(const std::string& program, const std::vector<std::string>& arguments) {
  std::string folder = (std::filesystem::temp_directory_path() / "quorvex-map-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the paths below must be built after it.
  if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp");
  const std::string outFile = folder + "/out";
  const std::string errFile = folder + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int wait = 0;
  waitpid(pid, &wait, 0);

  ProgramRun run;
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  // Exit code 3 gives 3; death by signal 9 gives 137.
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace quorvex::testing
