// A soak run of the real program in pipe mode: one session of many random
// but complete cases, the printed copy going to a fresh file. It checks that
// the run ends normally with every report on the transcript and every page
// in the file, and measures the processor time per case, the peak memory
// and the start-up time.
//
//   soak --binary PATH [--cases N] [--hardcopy all|none|mixed] [--seed S]
//        one session; exit status 0 when it checks out
//   soak --binary PATH --report [--trivial PATH] [--cases N] [--seed S]
//        the figures: sessions of 100 and N cases with and without the
//        printed copy (medians of five runs each), and the start-up time
//        against a trivial program
//   soak --binary PATH --start-up [--trivial PATH]
//        only the start-up time
//   soak --binary PATH --typed [--cases N] [--hardcopy ...] [--seed S]
//        prints the session's typed lines instead of running it
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

enum class Hardcopy { all, none, mixed };

const std::string_view nextCasePrompt =
    "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.";
const std::string_view sameLocation = "Transmitter and receiver at same location.";
const std::string_view fatalMark = " in module QUORVEX  at address ";

// The typed lines of one session and what the transcript and the printed
// copy must then hold.
struct Session {
  std::string input;     // everything up to the last next-case prompt
  std::string quitKey;   // typed once the program waits at that prompt
  int cases = 0;
  int pages = 0;         // cases with the printed copy
  int nextCasePrompts = 0;
};

// Random cases over all seventeen paths, with now and then a refused
// answer first, so that every dialogue's second try is soaked as well.
class SessionWriter {
 public:
  SessionWriter(std::uint64_t seed, Hardcopy hardcopy) : random_(seed), hardcopy_(hardcopy) {}

  Session write(int cases) {
    Session s;
    s.cases = cases;
    line(s, "SOAK1");
    for (int n = 0; n < cases; ++n) {
      writeCase(s);
      if (chance(0.03)) {
        line(s, pick({"x", "", " ", "Q"}));  // "Try again." and the prompt once more
        ++s.nextCasePrompts;
      }
      ++s.nextCasePrompts;
      if (n + 1 < cases) line(s, pick({"N", "n"}));
    }
    s.quitKey = std::string(pick({"D", "d", "B", "b"})) + "\n";
    return s;
  }

 private:
  static constexpr int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

  void writeCase(Session& s) {
    if (chance(0.03)) line(s, pick({"0", "18", "2.5", "-1", "", "x"}));
    const int path = static_cast<int>(whole(1, 17));
    line(s, std::to_string(path));
    if (path <= 16) line(s, point(90, 180));  // the own station: any numbers go
    if (path == 17) enterPoint(s);
    if (path >= 16) {
      if (path == 17 && chance(0.02)) {
        line(s, lastPoint_);  // both ends at one place
      } else if (chance(0.02)) {
        line(s, number(uniform(-90, 90), 1) + "," + lastLongitude_);  // due north or south
      } else {
        enterPoint(s);
      }
    }

    if (chance(0.03)) line(s, pick({"31,4", "29,2", "0,5", "15,13", "15,0", "15"}));
    const int month = static_cast<int>(whole(1, 12));
    line(s, std::to_string(whole(1, monthLength[month - 1])) + "," + std::to_string(month));

    if (chance(0.03)) line(s, pick({"X", "", "SF", "Sunspot"}));
    if (chance(0.5)) {
      line(s, pick({"S", "s"}));
      if (chance(0.03)) line(s, "-5");
      line(s, number(uniform(0, 250), chance(0.5) ? 0 : 1));
    } else {
      line(s, pick({"F", "f"}));
      if (chance(0.03)) line(s, "50");
      line(s, number(uniform(65, 300), chance(0.5) ? 0 : 1));
    }

    const bool printed = hardcopy_ == Hardcopy::all || (hardcopy_ == Hardcopy::mixed && chance(0.5));
    if (chance(0.03)) line(s, "maybe");
    line(s, printed ? pick({"Y", "y"}) : pick({"N", "n"}));
    if (printed) ++s.pages;
    if (chance(0.5)) {
      line(s, pick({"Y", "y"}));
      line(s, number(uniform(2, 35), 1));
    } else {
      line(s, pick({"N", "n"}));
    }
  }

  // A transmitter or receiver: range-checked, so sometimes refused first.
  void enterPoint(Session& s) {
    if (chance(0.03)) line(s, pick({"95,0", "-91,10", "10,361", "10,-400", "10", "a,b"}));
    const std::string latitude = number(uniform(-90, 90), 2);
    lastLongitude_ = number(uniform(-360, 360), 2);
    lastPoint_ = latitude + "," + lastLongitude_;
    line(s, lastPoint_);
  }

  std::string point(double latitudeRange, double longitudeRange) {
    return number(uniform(-latitudeRange, latitudeRange), 1) + "," +
           number(uniform(-longitudeRange, longitudeRange), 1);
  }

  static void line(Session& s, std::string_view text) {
    s.input += text;
    s.input += '\n';
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  long whole(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }
  const char* pick(std::initializer_list<const char*> choices) {
    return choices.begin()[whole(0, static_cast<long>(choices.size()) - 1)];
  }
  static std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }

  std::mt19937_64 random_;
  Hardcopy hardcopy_;
  std::string lastPoint_ = "0,0";
  std::string lastLongitude_ = "0";
};

// What one session gave.
struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  double cpuSeconds = 0;
  // The program's own high-water mark (VmHWM) and its anonymous memory
  // (heap, stack, data) as it waits at the last prompt. The rest of the
  // mark is pages of the binary and the C library, which vary by some
  // 100 kB from run to run. wait4's ru_maxrss is no use here: it counts
  // the spawning process too.
  long peakKb = 0;
  long anonKb = 0;
  int reports = 0;
  int nextCasePrompts = 0;
  int fatalReports = 0;
  std::size_t transcriptBytes = 0;
  long pages = 0;       // form feeds in the printed copy
  long pageHeadings = 0;
  std::size_t printedBytes = 0;
  std::deque<std::string> lastRows;  // for the diagnosis of a failed run
  std::string err;
};

[[noreturn]] void die(const char* what) {
  std::fprintf(stderr, "soak: %s: %s\n", what, std::strerror(errno));
  std::exit(2);
}

pid_t spawn(const std::string& binary, int in, int out, int err, const std::vector<std::string>& env) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
  pid_t pid = -1;
  // posix_spawn does not copy this process's memory, so the child's figures
  // are its own.
  const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    errno = failed;
    die(binary.c_str());
  }
  return pid;
}

std::vector<std::string> environmentWith(const std::string& name, const std::string& value) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).substr(0, name.size() + 1) != name + "=") env.emplace_back(*e);
  }
  env.push_back(name + "=" + value);
  return env;
}

void readMemory(pid_t pid, Outcome& o) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) o.peakKb = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.rfind("RssAnon:", 0) == 0) o.anonKb = std::strtol(line.c_str() + 8, nullptr, 10);
  }
}

void countPrintedCopy(const std::string& path, Outcome& o) {
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  char previous = 0;
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    o.printedBytes += n;
    for (std::size_t i = 0; i < n; ++i) {
      if (buffer[i] == '\f') ++o.pages;
      if (previous == '\x1b' && buffer[i] == 'E') ++o.pageHeadings;
      previous = buffer[i];
    }
  }
}

// Whether the process sits waiting for its standard input (Linux only;
// nullopt where the kernel does not tell): in a read of it, or in a poll of
// two descriptors without a timeout (its input beside its signal notices).
std::optional<bool> waitsForInput(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first, second, third;
  if (!(syscall >> number)) return std::nullopt;
  syscall >> first >> second >> third;
  if (number == "0") return first == "0x0";
  const bool poll = number == "7" && (third == "0xffffffff" || third == "0xffffffffffffffff");
  const bool ppoll = number == "271" && third == "0x0";
  return (poll || ppoll) && second == "0x2";
}

// Runs the session through pipes, as a script would, the printed copy going
// to a new file. The quit key is typed only once the program has taken all
// the other lines and waits at the last next-case prompt, so that its
// high-water mark can be read before it ends. (Pipe mode sends a row when it
// leaves the screen, so that prompt itself is not on the transcript yet.)
Outcome run(const std::string& binary, const Session& session) {
  char printerPath[] = "/tmp/quorvex-soak-printer-XXXXXX";
  const int printerFd = mkstemp(printerPath);
  if (printerFd < 0) die("mkstemp");
  close(printerFd);

  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) die("pipe");
  const pid_t pid = spawn(binary, in[0], out[1], err[1], environmentWith("QUORVEX_PRINTER", printerPath));
  close(in[0]);
  close(out[1]);
  close(err[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  Outcome o;
  std::string pending = session.input;
  std::size_t written = 0;
  bool quitSent = false;
  std::string partial;
  bool outOpen = true, errOpen = true;
  auto lastActivity = Clock::now();
  const auto takeRow = [&](std::string row) {
    if (row == nextCasePrompt) ++o.nextCasePrompts;
    else if (row.find("DISTANCE: ") != std::string::npos || row == sameLocation) ++o.reports;
    else if (row.find(fatalMark) != std::string::npos) ++o.fatalReports;
    o.lastRows.push_back(std::move(row));
    if (o.lastRows.size() > 30) o.lastRows.pop_front();
  };
  while (outOpen || errOpen) {
    const bool writing = in[1] >= 0 && written < pending.size();
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {writing ? in[1] : -1, POLLOUT, 0}};
    if (!outOpen) fds[0].fd = -1;
    if (!errOpen) fds[1].fd = -1;
    const bool awaitingQuit = !quitSent && written == pending.size();
    if (poll(fds, 3, awaitingQuit ? 1 : 1000) > 0) lastActivity = Clock::now();
    if (Clock::now() - lastActivity > std::chrono::minutes(1)) {
      std::fprintf(stderr, "soak: the program is stuck for a minute; stopping it\n");
      kill(pid, SIGKILL);
      break;
    }
    char buffer[1 << 16];
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) {
        outOpen = false;
      } else {
        o.transcriptBytes += static_cast<std::size_t>(n);
        partial.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0, newline;
        while ((newline = partial.find('\n', start)) != std::string::npos) {
          takeRow(partial.substr(start, newline - start));
          start = newline + 1;
        }
        partial.erase(0, start);
      }
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(err[0], buffer, sizeof buffer);
      if (n <= 0) errOpen = false;
      else o.err.append(buffer, static_cast<std::size_t>(n));
    }
    if (writing && (fds[2].revents & (POLLOUT | POLLERR))) {
      const ssize_t n = write(in[1], pending.data() + written, pending.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      else if (errno != EAGAIN && errno != EINTR) written = pending.size();  // it stopped reading
    }
    if (awaitingQuit) {
      int unread = 0;
      ioctl(in[1], FIONREAD, &unread);
      const std::optional<bool> waiting = unread == 0 ? waitsForInput(pid) : false;
      if (!waiting || *waiting) {
        if (waiting) readMemory(pid, o);
        pending += session.quitKey;
        quitSent = true;
      }
    }
    if (quitSent && in[1] >= 0 && written == pending.size()) {
      close(in[1]);
      in[1] = -1;
    }
  }
  if (!partial.empty()) takeRow(partial);
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  countPrintedCopy(printerPath, o);
  unlink(printerPath);
  return o;
}

// Whether the session ended as it must; prints what is wrong.
bool checks(const Session& s, const Outcome& o) {
  bool good = true;
  const auto expect = [&](bool ok, const char* what, long got, long wanted) {
    if (!ok) std::printf("FAILED: %s: %ld, wanted %ld\n", what, got, wanted);
    good = good && ok;
  };
  expect(o.status == 0, "exit status", o.status, 0);
  expect(o.reports == s.cases, "reports on the transcript", o.reports, s.cases);
  expect(o.nextCasePrompts == s.nextCasePrompts, "next-case prompts", o.nextCasePrompts,
         s.nextCasePrompts);
  expect(o.fatalReports == 0, "fatal reports", o.fatalReports, 0);
  expect(o.pages == s.pages, "pages (form feeds)", o.pages, s.pages);
  expect(o.pageHeadings == s.pages, "page headings", o.pageHeadings, s.pages);
  if (!good) {
    std::printf("standard error: %s\nlast rows of the transcript:\n", o.err.c_str());
    for (const std::string& row : o.lastRows) std::printf("  | %s\n", row.c_str());
  }
  return good;
}

const char* hardcopyName(Hardcopy h) {
  return h == Hardcopy::all ? "all" : h == Hardcopy::none ? "none" : "mixed";
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The medians of a few runs of one session.
struct Figures {
  double microsecondsPerCase = 0;
  long peakKb = 0;
  long anonKb = 0;
  long pages = 0;
  int failures = 0;
};

Figures measure(const std::string& binary, std::uint64_t seed, Hardcopy hardcopy, int cases,
                int runs) {
  const Session s = SessionWriter(seed, hardcopy).write(cases);
  Figures f;
  std::vector<double> cpu;
  std::vector<long> peak, anon;
  for (int r = 0; r < runs; ++r) {
    const Outcome o = run(binary, s);
    if (!checks(s, o)) ++f.failures;
    cpu.push_back(o.cpuSeconds * 1e6 / cases);
    peak.push_back(o.peakKb);
    anon.push_back(o.anonKb);
    f.pages = o.pages;
  }
  f.microsecondsPerCase = median(cpu);
  f.peakKb = median(peak);
  f.anonKb = median(anon);
  std::printf("%6d cases, printed copy %-5s %6.1f us/case  peak %ld kB (%ld..%ld)  "
              "anonymous %ld kB  %ld pages  (median of %d)\n",
              cases, hardcopyName(hardcopy), f.microsecondsPerCase, f.peakKb,
              *std::min_element(peak.begin(), peak.end()),
              *std::max_element(peak.begin(), peak.end()), f.anonKb, f.pages, runs);
  return f;
}

// Median time from the start of a process to its first bytes on standard
// output, or to its end when it writes nothing. With lines typed, the input
// stays open, so the program shows what it has and waits for more (after a
// callsign: the menu, waiting for its choice); without, the input is closed
// at once.
double startUpMicroseconds(const std::string& binary, const std::string& typed, int runs) {
  std::vector<double> times;
  const std::vector<std::string> env = environmentWith("QUORVEX_PRINTER", "/dev/null");
  for (int r = 0; r < runs; ++r) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) die("pipe");
    if (write(in[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) die("write");
    if (typed.empty()) {
      close(in[1]);
      in[1] = -1;
    }
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const auto start = Clock::now();
    const pid_t pid = spawn(binary, in[0], out[1], devNull, env);
    close(in[0]);
    close(out[1]);
    close(devNull);
    char byte;
    (void)!read(out[0], &byte, 1);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    waitpid(pid, nullptr, 0);
  }
  return median(times);
}

struct Options {
  std::string binary;
  std::string trivial = "/bin/true";
  int cases = 10000;
  Hardcopy hardcopy = Hardcopy::all;
  std::uint64_t seed = 7;
  bool report = false;
  bool typedOnly = false;
  bool startUpOnly = false;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "soak: %s wants a value\n", argv[i]);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--binary") o.binary = value();
    else if (a == "--trivial") o.trivial = value();
    else if (a == "--cases") o.cases = std::max(1, std::atoi(value().c_str()));
    else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--report") o.report = true;
    else if (a == "--typed") o.typedOnly = true;
    else if (a == "--start-up") o.startUpOnly = true;
    else if (a == "--hardcopy") {
      const std::string h = value();
      o.hardcopy = h == "none" ? Hardcopy::none : h == "mixed" ? Hardcopy::mixed : Hardcopy::all;
    } else {
      std::fprintf(stderr, "soak: unknown argument %s\n", argv[i]);
      std::exit(2);
    }
  }
  if (o.binary.empty()) {
    std::fprintf(stderr, "usage: soak --binary PATH [--cases N] [--hardcopy all|none|mixed] "
                         "[--seed S] [--report | --start-up] [--trivial PATH] [--typed]\n");
    std::exit(2);
  }
  return o;
}

// Start-up against the trivial program; interleaved, so that a busy moment
// of the machine weighs on both alike. Shown, not judged: loading the shared
// libraries is most of it, and no operator sees a millisecond.
void startUp(const Options& options) {
  constexpr int rounds = 15, runs = 21;
  std::vector<double> program, atEnd, trivial;
  for (int r = 0; r < rounds; ++r) {
    program.push_back(startUpMicroseconds(options.binary, "SOAK1\n", runs));
    atEnd.push_back(startUpMicroseconds(options.binary, "", runs));
    trivial.push_back(startUpMicroseconds(options.trivial, "", runs));
  }
  const double p = median(program), e = median(atEnd), t = median(trivial);
  std::printf("start-up: %.0f us to the first prompt that waits (the menu), %.0f us for a run "
              "whose input is empty; %s %.0f us (%.2fx and %.2fx)\n",
              p, e, options.trivial.c_str(), t, p / t, e / t);
}

int report(const Options& options) {
  constexpr int runs = 5;
  std::printf("seed %llu\n", static_cast<unsigned long long>(options.seed));
  const Figures small = measure(options.binary, options.seed, Hardcopy::all, 100, runs);
  const Figures large = measure(options.binary, options.seed, Hardcopy::all, options.cases, runs);
  const Figures smallOff = measure(options.binary, options.seed, Hardcopy::none, 100, runs);
  const Figures largeOff = measure(options.binary, options.seed, Hardcopy::none, options.cases, runs);
  int failures = small.failures + large.failures + smallOff.failures + largeOff.failures;

  const auto growth = [](const Figures& a, const Figures& b) {
    return 100.0 * static_cast<double>(b.peakKb - a.peakKb) / static_cast<double>(a.peakKb);
  };
  std::printf("\nprocessor time per case, printed copy off: %.1f us (goal: at most 100)\n",
              largeOff.microsecondsPerCase);
  std::printf("peak memory, printed copy on:  %ld kB at 100 cases, %ld kB at %d (%+.1f %%; goal "
              "within 5 %%); anonymous %ld and %ld kB\n",
              small.peakKb, large.peakKb, options.cases, growth(small, large), small.anonKb,
              large.anonKb);
  std::printf("peak memory, printed copy off: %ld kB at 100 cases, %ld kB at %d (%+.1f %%); "
              "anonymous %ld and %ld kB\n",
              smallOff.peakKb, largeOff.peakKb, options.cases, growth(smallOff, largeOff),
              smallOff.anonKb, largeOff.anonKb);
  std::printf("printed copy of the %d-case session: %ld pages\n", options.cases, large.pages);
  if (largeOff.microsecondsPerCase > 100) ++failures;
  if (std::abs(growth(small, large)) > 5) ++failures;
  startUp(options);
  std::printf("%s\n", failures ? "SOME GOALS MISSED" : "all goals met");
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  const Options options = parse(argc, argv);
  if (options.report) return report(options);
  if (options.startUpOnly) {
    startUp(options);
    return 0;
  }
  if (options.typedOnly) {
    // The session's typed lines, to replay it by hand (under perf, say).
    const Session s = SessionWriter(options.seed, options.hardcopy).write(options.cases);
    std::fwrite(s.input.data(), 1, s.input.size(), stdout);
    std::fwrite(s.quitKey.data(), 1, s.quitKey.size(), stdout);
    return 0;
  }
  return measure(options.binary, options.seed, options.hardcopy, options.cases, 1).failures ? 1 : 0;
}
