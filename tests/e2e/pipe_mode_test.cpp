// The program driven through standard input and output, as a script would.
#include <gtest/gtest.h>

#include "run_binary.h"

namespace quorvex {
namespace {

using testing::runQuorvex;

const std::string heading =
    std::string(79, '=') + "\n" + std::string(36, ' ') + "QUORVEX\n" + std::string(79, '=') + "\n";
const std::string nextCasePrompt =
    "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.\n";

TEST(PipeMode, TheCallsignIsTheFirstLineOfTheTranscript) {
  const auto run = runQuorvex("W1AW\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1AW\n");
}

TEST(PipeMode, AnEmptyInputEndsTheRunAtTheCallsignWithStatus1) {
  const auto run = runQuorvex("");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "ENTER YOUR CALLSIGN ?\n");
  EXPECT_EQ(run.err, "quorvex: input ended before the case was complete\n");
}

TEST(PipeMode, ControlCharactersAndBadUtf8NeverReachTheTranscript) {
  const auto run = runQuorvex("W1\x1b[31mAW\x07\xc3\x28\r\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "ENTER YOUR CALLSIGN ? W1[31mAW?(\n");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
}

}  // namespace
}  // namespace quorvex
