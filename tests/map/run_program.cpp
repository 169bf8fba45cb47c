#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
  std::vector<std::string> words{programFile()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return runCommand(std::move(words));
}

ProgramRun runCommand(std::vector<std::string> words) {
  std::string folder = (std::filesystem::temp_directory_path() / "quorvex-map-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp");
  const std::string outFile = folder + "/out";
  const std::string errFile = folder + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  int wait = 0;
  waitpid(pid, &wait, 0);

  ProgramRun run;
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  std::filesystem::remove_all(folder);
  return run;
}

ClosedPipeRun runIntoClosedPipe(const std::vector<std::string>& arguments, int deadlineSeconds) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<std::string> words{programFile()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + programFile());

  ClosedPipeRun run;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') run.firstLine += c;
  ::close(out[0]);  // the reader goes
  // Standard error reaches its end when the program does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{err[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) break;
    char text[4096];
    const ssize_t got = ::read(err[0], text, sizeof text);
    if (got <= 0) {
      run.ended = true;
      break;
    }
    run.err.append(text, static_cast<std::size_t>(got));
  }
  ::close(err[0]);
  if (!run.ended) ::kill(pid, SIGKILL);
  int wait = 0;
  waitpid(pid, &wait, 0);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  return run;
}

}  // namespace quorvex::testing
