// The program's start-up against a minimal C++ program linked with ncurses:
// the whole of `quorvex --version`, and of a one-case pipe-mode session.
// Each iteration starts the process and waits for it; InterleavedRatios
// gives the two ratios from runs taken in turn, the steadiest figure on a
// machine whose load moves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* oneCase = "W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\nD\n";

// Runs the program with `input` on standard input and its output thrown away.
void runOnce(benchmark::State& state, const std::vector<std::string>& words, const char* input) {
  int in[2];
  if (::pipe(in) != 0) state.SkipWithError("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("spawn");
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  const std::string text = input ? input : "";
  if (!text.empty() && ::write(in[1], text.data(), text.size()) < 0) state.SkipWithError("write");
  ::close(in[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
}

void MinimalNcursesProgram(benchmark::State& state) {
  for (auto _ : state) runOnce(state, {QUORVEX_MINIMAL}, nullptr);
}
void QuorvexVersion(benchmark::State& state) {
  for (auto _ : state) runOnce(state, {QUORVEX_BINARY, "--version"}, nullptr);
}
void QuorvexOneCasePipeMode(benchmark::State& state) {
  for (auto _ : state) runOnce(state, {QUORVEX_BINARY}, oneCase);
}

// The three interleaved, run after run, so that a change in the machine's
// load falls on all of them alike: the ratios to the minimal program.
void InterleavedRatios(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration minimal{}, version{}, pipeMode{};
  const auto timed = [&](Clock::duration& total, const std::vector<std::string>& words, const char* input) {
    const Clock::time_point start = Clock::now();
    runOnce(state, words, input);
    total += Clock::now() - start;
  };
  for (auto _ : state) {
    timed(minimal, {QUORVEX_MINIMAL}, nullptr);
    timed(version, {QUORVEX_BINARY, "--version"}, nullptr);
    timed(pipeMode, {QUORVEX_BINARY}, oneCase);
  }
  const auto ms = [&](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
  };
  state.counters["minimal_ms"] = ms(minimal);
  state.counters["version_of_minimal"] = ms(version) / ms(minimal);
  state.counters["pipe_mode_of_minimal"] = ms(pipeMode) / ms(minimal);
}

BENCHMARK(MinimalNcursesProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QuorvexVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QuorvexOneCasePipeMode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InterleavedRatios)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
