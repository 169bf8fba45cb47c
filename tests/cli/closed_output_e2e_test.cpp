// A reader of standard output that goes away (`quorvex ... | head`): every
// face of the command line ends quietly by the broken pipe's signal, as
// `cat` does, never with a message and status 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace quorvex {
namespace {

constexpr int brokenPipe = 128 + 13;  // SIGPIPE's default action

testing::RunResult runWithoutReader(std::vector<std::string> arguments, const std::string& input = "",
                                    std::size_t readBytes = std::string::npos) {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  if (readBytes == std::string::npos) {
    options.outputUnread = true;
  } else {
    options.readOutputBytes = readBytes;
  }
  return testing::runQuorvex(input, options);
}

// Far more than a pipe holds, so that the reader surely leaves first.
std::string longBatch() {
  std::string lines;
  for (int n = 0; n < 600; ++n) lines += "FN42 paris --date 15,3 --ssn 100\n";
  return lines;
}

TEST(ClosedOutput, EndsEveryFaceQuietlyByTheBrokenPipe) {
  const std::vector<std::string> oneCase = {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100"};
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
    std::size_t readBytes;
  };
  const std::size_t gone = std::string::npos;
  const Case cases[] = {
      {"the version", {"--version"}, "", gone},
      {"predict's report", oneCase, "", gone},
      {"predict's CSV", {"predict", "FN42", "paris", "--date", "15,3", "--ssn", "100", "--format", "csv"}, "", gone},
      {"a batch, its reader gone at once", {"predict", "--batch", "-", "--format", "json"}, longBatch(), gone},
      {"a batch read for a while", {"predict", "--batch", "-", "--format", "csv"}, longBatch(), 100},
      {"plan's grid", {"plan", "FN42", "--presets", "--date", "15,3", "--ssn", "100"}, "", gone},
      {"plan's CSV", {"plan", "FN42", "--presets", "--date", "15,3", "--ssn", "100", "--format", "csv"}, "", gone},
      {"the map's CSV", {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "csv"}, "", gone},
      {"the map's PNG", {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "png"}, "", gone},
      {"the map's PNG read for a while", {"map", "FN42", "--date", "15,3", "--ssn", "100", "--format", "png"}, "", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::RunResult run = runWithoutReader(c.arguments, c.input, c.readBytes);
    EXPECT_EQ(run.status, brokenPipe);
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace quorvex
