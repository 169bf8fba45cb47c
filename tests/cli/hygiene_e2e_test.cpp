// The command line's manners with what it is given: a batch fed line by
// line answers line by line; overlong lines, long or unprintable values,
// a byte-order mark and unexpected words are each dealt with as a person
// reading the messages needs; JSON keeps longitudes in -180..180.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::RunResult;

RunResult predict(std::vector<std::string> arguments, const std::string& input = "",
                  std::vector<testing::RunOptions::Step> steps = {}) {
  testing::RunOptions options;
  // A batch that holds its output back waits for ever: long against the
  // milliseconds a case takes, short enough to tell.
  if (!steps.empty()) options.timeoutSeconds = 30;
  arguments.insert(arguments.begin(), "predict");
  options.arguments = std::move(arguments);
  options.steps = std::move(steps);
  options.environment.emplace("TZ", "UTC");
  return testing::runQuorvex(input, options);
}

const std::string paris = "FN42 paris --date 15,3 --ssn 100\n";
const std::string tokyo = "FN42 japan --date 15,3 --ssn 100\n";

TEST(BatchFromAPipe, EachCaseIsWrittenAsSoonAsItIsComplete) {
  // The next line is sent only once the case before it has come out: a
  // batch that held its output until the input ended would never get it,
  // and would meet the run's time limit instead.
  for (const char* format : {"csv", "json", "report", "bands"}) {
    SCOPED_TRACE(format);
    const std::string firstCaseEnd = std::string(format) == "csv"      ? "\r\n1,23,"
                                     : std::string(format) == "json"   ? "}\n"
                                     : std::string(format) == "report" ? "DISTANCE:"
                                                                       : "\n 23 ";
    const RunResult run = predict({"--batch", "-", "--format", format}, paris, {{firstCaseEnd, tokyo}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(std::string(format) == "json" ? "to Japan" : ""));
  }
}

TEST(BatchLines, ALineLongerThan64KiBIsRefusedByItsNumberAndSkipped) {
  const std::string longest(64 * 1024 - paris.size() + 1, ' ');  // with the case: 64 KiB exactly
  const std::string tooLong(200 * 1024, 'x');
  const RunResult run = predict({"--batch", "-", "--format", "csv"},
                                longest + paris + tooLong + "\n" + tokyo + tooLong);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "quorvex: line 2: longer than 65536 bytes (64 KiB); skipped\n"
            "quorvex: line 4: longer than 65536 bytes (64 KiB); skipped\n");
  const std::vector<std::string> rows = e2e::rows(run.out);
  ASSERT_EQ(rows.size(), 1u + 2 * 24);
  EXPECT_THAT(rows[1], StartsWith("1,0,"));
  EXPECT_THAT(rows[25], StartsWith("3,0,"));
}

TEST(BatchLines, ABatchWithoutAGoodLineWritesNothing) {
  for (const char* format : {"csv", "json", "report", "bands"}) {
    const RunResult run = predict({"--batch", "-", "--format", format}, "FN42 atlantis --date 15,3 --ssn 100\n\n");
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.out, "") << format;
  }
}

TEST(BatchLines, AByteOrderMarkAtTheStartIsSkipped) {
  const RunResult run = predict({"--batch", "-", "--format", "json"}, "\xEF\xBB\xBF" + paris);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["to"]["label"], "to Paris");
  // Elsewhere it is what it is: no word.
  const RunResult later = predict({"--batch", "-", "--format", "json"}, paris + "\xEF\xBB\xBF" + paris);
  EXPECT_EQ(later.status, 1);
  EXPECT_THAT(later.err, StartsWith("quorvex: line 2: FROM \"\xEF\xBB\xBF" "FN42\": "));
}

// Where each case of a batch's output ends: after the CSV's header and
// every 24 rows, after each JSON line, before each report's form feed.
std::set<std::size_t> caseEnds(const std::string& out, const std::string& format) {
  std::set<std::size_t> ends{0, out.size()};
  std::size_t rows = 0;
  for (std::size_t at = 0; at < out.size(); ++at) {
    if (format == "report") {
      if (out[at] == '\f') ends.insert(at);
    } else if (out[at] == '\n' && (format == "json" || rows++ % 24 == 0)) {
      ends.insert(at + 1);
    }
  }
  return ends;
}

// A batch written into a file (`> file`) and ended by a signal: stopped
// once the file holds `bytes` (or the run has ended), looked at, then
// ended by the signal. Wherever that lands, the file is the beginning of
// the whole batch's output up to the end of a case, never a case cut short.
TEST(BatchToAFile, ASignalLeavesItEndingOnAWholeCase) {
  e2e::TempDir dir;
  std::string lines;
  for (int n = 0; n < 2000; ++n) lines += paris + tokyo;
  std::ofstream(dir / "batch.txt") << lines;
  const struct {
    const char* format;
    std::uintmax_t bytes;
    int sig;
  } cases[] = {
      {"csv", 1, SIGTERM}, {"csv", 1 << 20, SIGINT}, {"json", 1, SIGHUP}, {"json", 1 << 20, SIGTERM},
      {"report", 1, SIGTERM}, {"report", 1 << 20, SIGHUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format << " at " << c.bytes << " bytes, signal " << c.sig);
    const std::vector<std::string> words{"--batch", dir / "batch.txt", "--format", c.format};
    const RunResult whole = predict(words);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::set<std::size_t> ends = caseEnds(whole.out, c.format);

    const std::string file = dir / "out";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::vector<std::string> argv{testing::programUnderTest(), "predict"};
    argv.insert(argv.end(), words.begin(), words.end());
    testing::BackgroundProgram run(argv, {{"QUORVEX_CONFIG", "/dev/null"}, {"TZ", "UTC"}}, fd);
    ::close(fd);
    ASSERT_TRUE(run.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::filesystem::file_size(file) < c.bytes && run.running()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the batch neither wrote nor ended";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (run.pause()) {
      const std::string now = e2e::readFile(file);
      EXPECT_EQ(now, whole.out.substr(0, now.size()));
      EXPECT_TRUE(ends.count(now.size())) << now.size() << " bytes while it runs: a case cut short";
    }
    const int status = run.endBy(c.sig);
    EXPECT_TRUE(status == 128 + c.sig || status == 0) << status;
    const std::string left = e2e::readFile(file);
    EXPECT_EQ(left, whole.out.substr(0, left.size()));
    EXPECT_TRUE(ends.count(left.size())) << left.size() << " bytes: a case cut short";
  }
}

TEST(Messages, AnEchoedValueIsCutShortAndItsControlsEscaped) {
  const std::string huge(100 * 1024, '9');  // an argument may hold 128 KiB
  const RunResult run = predict({"FN42", "paris", "--date", "15,3", "--ssn", "100", "--flag", huge + "x"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvex: --flag \"" + std::string(60, '9') + "\xE2\x80\xA6\": not a number\n");

  static const char withNul[] = "FN42 par\0is\x01\xff --date 15,3 --ssn 100\n";
  const RunResult nul = predict({"--batch", "-"}, std::string(withNul, sizeof withNul - 1));
  EXPECT_EQ(nul.status, 1);
  EXPECT_EQ(nul.err.substr(0, 46), "quorvex: line 1: TO \"par\\x00is\\x01\\xff\": not a");

  const RunResult option = predict({"FN42", "paris", "--date", "15,3", "--ssn", "100", "--" + huge});
  EXPECT_EQ(option.status, 2);
  EXPECT_LT(option.err.size(), 300u);
  EXPECT_THAT(option.err, HasSubstr("--" + std::string(58, '9') + "\xE2\x80\xA6"));
}

TEST(Messages, UnexpectedWordsAreListedInTheOrderGiven) {
  const RunResult line = predict({"FN42", "paris", "extra", "words", "here", "--date", "15,3", "--ssn", "100"});
  EXPECT_EQ(line.status, 2);
  EXPECT_THAT(line.err, HasSubstr("quorvex: The following arguments were not expected: extra words here\n"));
  const RunResult batch = predict({"--batch", "-"}, "FN42 paris extra words here --date 15,3 --ssn 100\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.err, "quorvex: line 1: The following arguments were not expected: extra words here\n");
}

TEST(PredictJson, LongitudesLieIn180WestTo180East) {
  struct Case {
    const char* from;
    double lon;
  };
  // The dialogue's range is 0 to 360 either way.
  const Case cases[] = {{"10N,200W", 160}, {"10N,200.3E", -159.7}, {"10N,180W", 180}, {"10N,180E", 180},
                        {"10N,359.5W", 0.5}, {"10N,71.06W", -71.06}};
  for (const Case& c : cases) {
    const RunResult run = predict({c.from, "paris", "--date", "15,3", "--ssn", "100", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["from"]["lon"].get<double>(), c.lon) << c.from;
  }
}

}  // namespace
}  // namespace quorvex
