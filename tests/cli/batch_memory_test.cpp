// A batch holds no more memory after many lines than after a few: the
// input is read line by line and nothing of a case outlives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <malloc.h>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/predict_command.h"
#include "memory_printer.h"

namespace quorvex::cli {
namespace {

// An endless-looking input: `count` case lines made as they are read, with
// the heap in use noted every `every` lines.
class CaseLines : public std::streambuf {
 public:
  CaseLines(int count, int every) : remaining_(count), every_(every) {}
  const std::vector<std::size_t>& heapInUse() const { return heapInUse_; }

 protected:
  int_type underflow() override {
    if (remaining_ == 0) return traits_type::eof();
    if (remaining_ % every_ == 0) {
      const struct mallinfo2 info = mallinfo2();
      heapInUse_.push_back(info.uordblks + info.hblkhd);  // large blocks are mapped apart
    }
    --remaining_;
    line_ = std::to_string(remaining_ % 80) + "N," + std::to_string(remaining_ % 170) +
            "W paris --date 15,3 --ssn 100 --flag 14 --callsign W1AW\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  int remaining_;
  int every_;
  std::string line_;
  std::vector<std::size_t> heapInUse_;
};

TEST(Batch, TheHeapStaysFlatHoweverManyLines) {
  CaseLines lines(20000, 2500);
  std::istream in(&lines);
  std::FILE* out = std::fopen("/dev/null", "w");
  ASSERT_NE(out, nullptr);
  MemoryPrinter printer;
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("America/New_York", why);
  ASSERT_TRUE(home) << why;
  BatchOutput output;
  output.format = OutputFormat::csv;
  output.clock.homeZone = &*home;
  EXPECT_EQ(runBatch(in, out, output, printer), 0);
  std::fclose(out);
  const std::vector<std::size_t>& heap = lines.heapInUse();
  ASSERT_GE(heap.size(), 4u);
  // After the first few thousand lines (buffers at their size) the heap in
  // use moves by less than the output buffer's flush size.
  for (std::size_t i = 2; i < heap.size(); ++i) {
    EXPECT_LT(heap[i], heap[1] + 64 * 1024) << "after " << i * 2500 << " lines";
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
  std::FILE* out = std::fopen("/dev/null", "w");
  ASSERT_NE(out, nullptr);
  MemoryPrinter printer;
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("UTC", why);
  ASSERT_TRUE(home) << why;
  BatchOutput output;
  output.format = OutputFormat::csv;
  output.clock.homeZone = &*home;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runBatch(in, out, output, printer), 1);  // the long line is a bad one
  const std::string messages = ::testing::internal::GetCapturedStderr();
  std::fclose(out);
  EXPECT_EQ(messages, "quorvex: line 1: longer than 65536 bytes (64 KiB); skipped\n");
  EXPECT_LT(lines.mostHeapInUse(), before.uordblks + before.hblkhd + 4 * 1024 * 1024);
}

}  // namespace
}  // namespace quorvex::cli
