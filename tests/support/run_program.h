// Runs a program with a given standard input, arguments and environment,
// and collects what it wrote and how it ended: the program under test (for
// the end-to-end tests in pipe mode and on the command line), the tools
// they read results with, and servers they start.
//
// Whatever is started runs in a process group of its own, which ends with
// the run however the test ends: at the run's time limit, when the test
// fails, or when ctest kills the test (see guardian.h).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program_under_test.h"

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
  // The run is killed after this long: far longer than any run takes, even
  // on a busy machine under the sanitizers; only a run that hangs meets it.
  int timeoutSeconds = 120;
  // The program's standard input and output are non-blocking descriptors,
  // as a parent that shares its own non-blocking ones would leave them.
  bool nonBlocking = false;
  // The input is written only once the program sleeps waiting for it (or
  // has ended), so that it surely finds its input empty first.
  bool typeWhenWaiting = false;
  // The transcript is read only once the program sleeps (the pipe full)
  // or has ended, so that it surely finds no room for its output first.
  bool readWhenWaiting = false;
  // The transcript is read one byte at a time, as a slow reader takes it.
  bool readByteAtATime = false;
  // The transcript's reader goes away (closes its end of the pipe) once it
  // has this many bytes.
  std::size_t readOutputBytes = std::string::npos;
  // The program's standard output is a pipe whose reader has gone before
  // the program starts: its first write meets EPIPE, however it is timed.
  bool outputUnread = false;
  // The program's standard output is this file, opened for writing, and
  // not a pipe (`out` stays empty): /dev/full, whose writes all fail.
  std::string outputFile;
  // A conversation: once the program's standard output holds a step's
  // `after` text (looked for beyond the previous step's), the step's
  // `input` follows; standard input closes after the last step's input.
  // A program that holds its output back never gets the next step, and
  // meets the time limit instead.
  struct Step {
    std::string after;
    std::string input;
  };
  std::vector<Step> steps;
  // Once the program's standard error holds `text`, `action` runs in the
  // test, once: for a test that acts on what the program says it waits
  // for (a lock the test holds, let go).
  struct ErrorCue {
    std::string text;
    std::function<void()> action;
  };
  std::optional<ErrorCue> onError;
  // The program's arguments after its name; none starts the dialogue.
  std::vector<std::string> arguments;
};

// `program` is a path; `input` is its whole standard input.
RunResult runProgram(const std::string& program, const std::string& input, const RunOptions& options);

// The program under test, without the settings file or the solar table of
// the user who runs the tests (QUORVEX_CONFIG=/dev/null and XDG_CACHE_HOME
// a folder that does not exist, unless `options` names others).
RunResult runQuorvex(const std::string& input, const RunOptions& options);
RunResult runQuorvex(const std::string& input, const std::map<std::string, std::string>& environment = {},
                     int timeoutSeconds = RunOptions{}.timeoutSeconds);

// What a shell command writes on its standard output (its standard error
// is the test's, unless the command sends it elsewhere): for the tools the
// tests read results with, such as pdftotext or lpstat.
std::string outputOf(const std::string& command);

// A program in the background, such as a server a test talks to, in a
// process group of its own; ended with all it started when this goes.
class BackgroundProgram {
 public:
  // `argv[0]` is a path. With `environment`, as RunOptions' (the test's
  // own, changed), and standard output on `outputFd` (the test's own).
  explicit BackgroundProgram(const std::vector<std::string>& argv);
  BackgroundProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                    int outputFd);
  ~BackgroundProgram() { stop(); }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // False once it has ended (it is then reaped).
  bool running();
  // SIGTERM, and what is left of its group after `grace` is killed.
  void stop(std::chrono::milliseconds grace = std::chrono::seconds(10));
  // Stops it where it is (SIGSTOP) and waits until it has stopped, or
  // ended: true when it is stopped.
  bool pause();
  // Sends `sig`, continues it should it be stopped, and waits until it has
  // ended (killed after `limit`): its exit status, or 128 + the signal.
  int endBy(int sig, std::chrono::seconds limit = std::chrono::seconds(120));

 private:
  pid_t pid_ = -1;
};

}  // namespace quorvex::testing
