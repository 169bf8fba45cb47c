// The map's files replaced whole, through the real program: a run ended by
// a signal at a known point, a full disk and a missing module each leave
// the old file as it was (or a complete new one) and no temporary beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "e2e_support.h"
#include "map_run.h"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> theCase = {"41N,71W", "--date", "15,3", "--ssn", "100"};
const std::string oldBytes = "the old file, kept\n";

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeOld(const fs::path& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << oldBytes; }

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class MapFiles : public ::testing::Test {
 protected:
  e2e::TempDir dir_;
  const fs::path folder_ = dir_ / "";
};

// The map's run with `options`, its file written over an old one. Once the
// temporary beside it holds `temporaryBytes` (or the old file changed, as
// it did when the output was written in place; or the run ended), the run
// is stopped where it is, looked at, and ended by `sig`. Whenever that
// lands, the file is the old one or the complete new one, the old one so
// long as the temporary is there, and no temporary is left.
TEST_F(MapFiles, ARunEndedByASignalLeavesTheOldFileOrTheNewAndNoTemporary) {
  const struct {
    std::vector<std::string> options;
    const char* file;
    std::uintmax_t temporaryBytes;
    int sig;
  } cases[] = {
      {{}, "map.csv", 0, SIGTERM},
      {{}, "map.csv", 1 << 20, SIGTERM},  // a ninth of its rows
      {{"--cells"}, "map.geojson", 1 << 20, SIGINT},
      {{"--hour", "9"}, "map.geojson", 0, SIGHUP},
      {{}, "map.tif", 0, SIGTERM},
      {{}, "map.png", 0, SIGTERM},
      {{}, "map.png", 1, SIGTERM},  // while its bytes go out, or after
      {{}, "map.svg", 0, SIGINT},
      {{"--hours", "all"}, "map.png", 0, SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.file << " " << ::testing::PrintToString(c.options) << " at "
                                      << c.temporaryBytes << " bytes, signal " << c.sig);
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--output", (folder_ / c.file).string()});
    // The complete new file, from a run of its own.
    const fs::path complete = folder_ / "complete";
    fs::create_directories(complete);
    std::vector<std::string> completeOptions = c.options;
    completeOptions.insert(completeOptions.end(), {"--output", (complete / c.file).string()});
    const RunResult whole = runWith(mapWords(theCase, completeOptions));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string newBytes = contentOf(complete / c.file);
    fs::remove_all(complete);

    const fs::path file = folder_ / c.file;
    writeOld(file);
    std::vector<std::string> argv{programUnderTest()};
    const std::vector<std::string> words = mapWords(theCase, options);
    argv.insert(argv.end(), words.begin(), words.end());
    BackgroundProgram run(argv, {{"QUORVEX_CONFIG", "/dev/null"}}, -1);
    ASSERT_TRUE(run.started());
    const fs::path temporary = file.string() + "." + std::to_string(run.pid()) + ".tmp";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
      std::error_code none;
      const std::uintmax_t size = fs::file_size(temporary, none);
      if ((!none && size >= c.temporaryBytes) || contentOf(file) != oldBytes || !run.running()) break;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run neither wrote nor ended";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (run.pause()) {
      const std::string now = contentOf(file);
      EXPECT_TRUE(now == oldBytes || now == newBytes) << now.size() << " bytes while it runs";
      if (fs::exists(temporary)) {
        EXPECT_EQ(now, oldBytes) << "replaced while its temporary is written";
      }
    }
    const int status = run.endBy(c.sig);
    EXPECT_TRUE(status == 128 + c.sig || status == 0) << status;
    const std::string left = contentOf(file);
    EXPECT_TRUE(left == oldBytes || left == newBytes) << left.size() << " bytes";
    if (status == 0) {
      EXPECT_EQ(left, newBytes);
    }
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{c.file});
    fs::remove(file);
  }
}

// Past the file size limit (as on a full disk) every format fails, saying
// so once with the system's reason, and leaves the old file and no
// temporary; status 3, as for every output that cannot be written.
TEST_F(MapFiles, AFullDiskLeavesTheOldFile) {
  const struct {
    std::vector<std::string> options;
    const char* file;
  } cases[] = {
      {{}, "map.csv"},
      {{"--cells"}, "map.geojson"},
      {{}, "map.geojson"},
      {{}, "map.tif"},
      {{}, "map.png"},
      {{}, "map.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ::testing::PrintToString(c.options));
    const fs::path file = folder_ / c.file;
    writeOld(file);
    std::string command = "ulimit -f 40 && exec '" + programUnderTest() + "'";
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--output", file.string()});
    for (const std::string& word : mapWords(theCase, options)) command += " '" + word + "'";
    RunOptions shell;
    shell.arguments = {"-c", command};
    shell.environment.emplace("QUORVEX_CONFIG", "/dev/null");
    const RunResult run = runProgram("/bin/sh", "", shell);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "quorvex map: cannot write " + file.string() + ": File too large\n");
    EXPECT_EQ(contentOf(file), oldBytes);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{c.file});
    fs::remove(file);
  }
}

// A copy of the program without its modules: the GeoTIFF and the band
// areas cannot be made, which is said, and the old file stays as it was.
TEST_F(MapFiles, AMissingModuleLeavesTheOldFile) {
  const fs::path program = folder_ / "bin" / "quorvex";
  fs::create_directories(program.parent_path());
  fs::copy_file(programUnderTest(), program);
  for (const char* name : {"old.tif", "old.geojson"}) {
    const fs::path file = folder_ / name;
    writeOld(file);
    RunOptions options;
    options.arguments = mapWords(theCase, {"--output", file.string()});
    options.environment.emplace("QUORVEX_CONFIG", "/dev/null");
    const RunResult run = runProgram(program.string(), "", options);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("module quorvex-gis.so not found"), std::string::npos) << run.err;
    EXPECT_EQ(contentOf(file), oldBytes) << name;
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"bin", name}));
    fs::remove(file);
  }
}

// A file that is there is replaced with its mode kept, through a link that
// stays a link; the temporary a killed run left beside it goes, one of a
// run still going stays.
TEST_F(MapFiles, AReplacedFileKeepsItsModeAndALinkStaysALink) {
  const fs::path file = folder_ / "map.svg";
  writeOld(file);
  fs::permissions(file, fs::perms(0640));
  fs::create_symlink("map.svg", folder_ / "link.svg");
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = "map.svg." + std::to_string(gone) + ".tmp";
  const std::string running = "map.svg." + std::to_string(::getpid()) + ".tmp";
  writeOld(folder_ / stale);
  writeOld(folder_ / running);
  const RunResult run = runWith(mapWords(theCase, {"--output", (folder_ / "link.svg").string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.svg"));
  EXPECT_EQ(contentOf(file).rfind("<?xml", 0), 0u);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"link.svg", "map.svg", running}));
}

}  // namespace
}  // namespace quorvex::testing
