// A batch, and a plan from a file of destinations, hold no more memory
// after many lines than after a few: the input is read line by line and
// nothing of a case outlives its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <istream>
#include <malloc.h>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/plan_command.h"
#include "cli/predict_command.h"
#include "memory_printer.h"

namespace quorvex::cli {
namespace {

// An endless-looking input: `count` case lines made as they are read, with
// the heap in use noted every `every` lines.
class CaseLines : public std::streambuf {
 public:
  CaseLines(int count, int every, std::function<std::string(int)> lineOf)
      : remaining_(count), every_(every), lineOf_(std::move(lineOf)) {}
  const std::vector<std::size_t>& heapInUse() const { return heapInUse_; }

 protected:
  int_type underflow() override {
    if (remaining_ == 0) return traits_type::eof();
    if (remaining_ % every_ == 0) {
      const struct mallinfo2 info = mallinfo2();
      heapInUse_.push_back(info.uordblks + info.hblkhd);  // large blocks are mapped apart
    }
    --remaining_;
    line_ = lineOf_(remaining_);
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  int remaining_;
  int every_;
  std::function<std::string(int)> lineOf_;
  std::string line_;
  std::vector<std::size_t> heapInUse_;
};

// The batch of `in` written to /dev/null, the home station's clock in
// `zoneName`: its exit status (-1 when the test could not run it).
int batchStatus(std::istream& in, OutputFormat format, const char* zoneName) {
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named(zoneName, why);
  EXPECT_TRUE(home) << why;
  if (!home) return -1;
  std::FILE* out = std::fopen("/dev/null", "w");
  EXPECT_NE(out, nullptr);
  if (!out) return -1;
  MemoryPrinter printer;
  BatchOutput output;
  output.format = format;
  output.clock.homeZone = &*home;
  const int status = runBatch(in, out, output, printer);
  std::fclose(out);
  return status;
}

// Cases from many stations on one date, as CSV and as band tables, and
// cases each on a date of its own (the clock and the sun of each date, and
// the sun at each place, are kept only for a while).
TEST(Batch, TheHeapStaysFlatHoweverManyLines) {
  struct Case {
    const char* what;
    OutputFormat format;
    int lines;  // past the kept dates, and sampled at least four times
    std::function<std::string(int)> lineOf;
  };
  const Case cases[] = {
      {"stations", OutputFormat::csv, 20000,
       [](int n) {
         return std::to_string(n % 80) + "N," + std::to_string(n % 170) +
                "W paris --date 15,3 --ssn 100 --flag 14 --callsign W1AW\n";
       }},
      {"stations' band tables", OutputFormat::bands, 20000,
       [](int n) {
         // No place twice at either end: the sun kept for the places asked for last only.
         return std::to_string(n % 80) + "." + std::to_string(n % 97) + "N," + std::to_string(n % 170) + "." +
                std::to_string(n % 89) + "W " + std::to_string(n % 60) + "S," + std::to_string(n % 150) + "E --date 15,3 --ssn 100\n";
       }},
      {"dates", OutputFormat::bands, 10000,
       [](int n) {
         // A day of each month of each year, 1950 onwards: no date twice.
         return "FN42 paris --date " + std::to_string(1950 + n / 336) + "-" + std::to_string(n / 28 % 12 + 1) +
                "-" + std::to_string(n % 28 + 1) + " --ssn 100\n";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseLines lines(c.lines, 2500, c.lineOf);
    std::istream in(&lines);
    EXPECT_EQ(batchStatus(in, c.format, "America/New_York"), 0);
    const std::vector<std::size_t>& heap = lines.heapInUse();
    ASSERT_GE(heap.size(), 4u);
    // After the first few thousand lines (buffers and kept days at their
    // size) the heap in use moves by less than the output buffer's flush size.
    for (std::size_t i = 2; i < heap.size(); ++i) {
      EXPECT_LT(heap[i], heap[1] + 64 * 1024) << "after " << i * 2500 << " lines";
    }
  }
}

// One line of `length` bytes made as it is read, with no newline till its
// end, and then a good case; the heap in use noted as it goes.
class OneLongLine : public std::streambuf {
 public:
  explicit OneLongLine(std::size_t length) : left_(length), block_(64 * 1024, 'x') {}
  std::size_t mostHeapInUse() const { return most_; }

 protected:
  int_type underflow() override {
    const struct mallinfo2 info = mallinfo2();
    most_ = std::max(most_, info.uordblks + info.hblkhd);
    if (left_ > 0) {
      const std::size_t n = std::min(left_, block_.size());
      left_ -= n;
      setg(block_.data(), block_.data(), block_.data() + n);
    } else if (!tailGiven_) {
      tailGiven_ = true;
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::size_t left_;
  std::string block_;
  std::string tail_ = "\nFN42 paris --date 15,3 --ssn 100\n";
  bool tailGiven_ = false;
  std::size_t most_ = 0;
};

TEST(Batch, AnOverlongLineIsPassedOverWithoutBeingHeld) {
  const struct mallinfo2 before = mallinfo2();
  OneLongLine lines(64 * 1024 * 1024);
  std::istream in(&lines);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(batchStatus(in, OutputFormat::csv, "UTC"), 1);  // the long line is a bad one
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages, "quorvex: line 1: longer than 65536 bytes (64 KiB); skipped\n");
  EXPECT_LT(lines.mostHeapInUse(), before.uordblks + before.hblkhd + 4 * 1024 * 1024);
}

// A plan to 10,000 destinations, written as they are computed: in each
// format the heap stays as it was after the first 2,000 (the text's key
// has named its first rows and counts the rest).
TEST(Plan, TheHeapStaysFlatHoweverManyDestinations) {
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("America/New_York", why);
  ASSERT_TRUE(home) << why;
  PlanRequest request;
  request.station = stationCase(parsePosition("FN42", End::from).value(), readDateAndActivity({"15,3", "100", "", ""}).value(), std::nullopt);
  request.band = 4;  // 20 m
  request.clock.homeZone = &*home;
  for (const OutputFormat format : {OutputFormat::text, OutputFormat::csv, OutputFormat::json}) {
    SCOPED_TRACE(entryOf(format).name);
    request.format = format;
    CaseLines lines(10000, 2000, [](int n) {
      return std::to_string(n % 80) + "." + std::to_string(n % 7) + "S," + std::to_string(n % 170) + "E\n";
    });
    std::istream in(&lines);
    PlanDestinations destinations;
    destinations.file = &in;
    destinations.fileName = "generated";
    std::FILE* out = std::fopen("/dev/null", "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(runPlan(request, destinations, out), 0);
    std::fclose(out);
    const std::vector<std::size_t>& heap = lines.heapInUse();
    ASSERT_GE(heap.size(), 4u);
    for (std::size_t i = 2; i < heap.size(); ++i) {
      EXPECT_LT(heap[i], heap[1] + 64 * 1024) << "after " << i * 2000 << " destinations";
    }
  }
}

}  // namespace
}  // namespace quorvex::cli
