// Standard output that cannot take what a face writes. A reader that goes
// away (`quorvex ... | head`): every face ends quietly by the broken pipe's
// signal, as `cat` does, never with a message and status 3. A write that
// fails (a full disk, /dev/full here): every face says so in one line and
// ends with status 3, never with 0 as if all had been written.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "local_server.h"
#include "run_program.h"
#include "solar/stored_table.h"

namespace quorvex {
namespace {

constexpr int brokenPipe = 128 + 13;  // SIGPIPE's default action

// Far more than a pipe holds, so that the reader surely leaves first.
std::string longBatch() {
  std::string lines;
  for (int n = 0; n < 600; ++n) lines += "FN42 paris --date 15,3 --ssn 100\n";
  return lines;
}

// A cache folder with a solar table in it, for `solar show`.
const std::string& solarCache() {
  static const solar::testing::ScratchFolder folder;
  static const std::string cache = [] {
    const std::string path = folder.path().string();
    const auto download = solar::checkDownload(solar::fixtures::predicted, solar::fixtures::observed,
                                               std::chrono::system_clock::now(), "http://127.0.0.1/");
    solar::testing::writeFile(path + "/quorvex/solar-table.json", download.fileText);
    return path;
  }();
  return cache;
}

struct Face {
  std::string what;
  std::vector<std::string> arguments;  // none: the dialogue, in pipe mode
  std::string input;
  std::map<std::string, std::string> environment;
};

// Every face that writes to standard output, with what it is given.
std::vector<Face> everyFace() {
  const std::vector<std::string> oneCase = {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100"};
  std::vector<Face> faces = {
      {"the dialogue in pipe mode", {}, "W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\nD\n", {}},
      {"the version", {"--version"}, "", {}},
      {"the version, beside another word", {"--version", "--plain"}, "", {}},
      {"predict's report", oneCase, "", {}},
      {"predict's CSV", {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "csv"}, "", {}},
      {"a batch", {"predict", "--batch", "-", "--format", "json"}, longBatch(), {}},
      {"plan's grid", {"plan", "FN42", "--presets", "--date", "15,3", "--ssn", "100"}, "", {}},
      {"plan's CSV", {"plan", "FN42", "--presets", "--date", "15,3", "--ssn", "100", "--format", "csv"}, "", {}},
      {"config path", {"config", "path"}, "", {}},
      {"config show", {"config", "show"}, "", {}},
      {"solar show", {"solar", "show", "--month", "2026-07"}, "", {{"XDG_CACHE_HOME", solarCache()}}},
  };
  for (const char* shell : {"bash", "zsh", "words"}) {
    faces.push_back({std::string("--completions ") + shell, {"--completions", shell}, "", {}});
  }
  const std::vector<std::vector<std::string>> helps = {
      {"--help"}, {"-h"}, {"predict", "--help"}, {"plan", "--help"}, {"map", "--help"},
      {"solar", "--help"}, {"solar", "update", "--help"}, {"solar", "show", "--help"},
      {"config", "--help"}, {"config", "path", "--help"}, {"config", "show", "--help"},
      {"config", "set", "--help"}, {"config", "unset", "--help"},
  };
  for (const auto& words : helps) {
    std::string what;
    for (const std::string& word : words) what += (what.empty() ? "" : " ") + word;
    faces.push_back({what, words, "", {}});
  }
  return faces;
}

testing::RunResult run(const Face& face, const testing::RunOptions& how) {
  testing::RunOptions options = how;
  options.arguments = face.arguments;
  options.environment = face.environment;
  return testing::runQuorvex(face.input, options);
}

TEST(ClosedOutput, EndsEveryFaceQuietlyByTheBrokenPipe) {
  std::vector<Face> faces = everyFace();
  for (const char* format : {"csv", "png"}) {
    faces.push_back({std::string("the map's ") + format, {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", format}, "", {}});
  }
  testing::RunOptions gone;
  gone.outputUnread = true;
  for (const Face& face : faces) {
    SCOPED_TRACE(face.what);
    const testing::RunResult result = run(face, gone);
    EXPECT_EQ(result.status, brokenPipe);
    EXPECT_EQ(result.err, "");
  }
  // A reader that takes some of the output first.
  testing::RunOptions readForAWhile;
  readForAWhile.readOutputBytes = 100;
  const testing::RunResult batch =
      run({"a batch read for a while", {"predict", "--batch", "-", "--format", "csv"}, longBatch(), {}}, readForAWhile);
  EXPECT_EQ(batch.status, brokenPipe);
  EXPECT_EQ(batch.err, "");
  const testing::RunResult picture =
      run({"the map's PNG read for a while", {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "png"}, "", {}},
          readForAWhile);
  EXPECT_EQ(picture.status, brokenPipe);
  EXPECT_EQ(picture.err, "");
}

TEST(UnwritableOutput, EveryFaceSaysSoAndEndsWithStatus3) {
  testing::RunOptions full;
  full.outputFile = "/dev/full";
  for (const Face& face : everyFace()) {
    SCOPED_TRACE(face.what);
    const testing::RunResult result = run(face, full);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quorvex: standard output: No space left on device\n");
  }
  // The map names itself in its messages, as in all of them.
  for (const char* format : {"csv", "png", "svg", "geojson"}) {
    SCOPED_TRACE(format);
    const testing::RunResult result =
        run({"the map", {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", format}, "", {}}, full);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quorvex map: cannot write standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace quorvex
