/*
 * Writes through PrinterPort to real paths: a full device, absent names, temporary files and a
 * fifo. Failures arrive as a thrown FatalError, which failureOf turns into text for comparison.
 * The constructor's second argument tells whether an absent file may be created. The tests need
 * /dev/full and a writable /tmp.
 */
#include "console/printer_port.h"

#include "numeric/arith.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {
namespace {

// An empty result means the write went through; an exception of another type is not caught and
// fails the test.
std::string failureOf(PrinterPort& port, std::string_view bytes) {
  try {
    port.write(bytes);
  } catch (const FatalError& e) {
    return e.message;
  }
  return "";
}

TEST(PrinterPort, FailuresCarryTheDeviceMessages) {
  PrinterPort full("/dev/full", true);
  EXPECT_EQ(failureOf(full, "x"), "Out of paper");
  PrinterPort missing("/nonexistent-dir/printer", true);
  EXPECT_EQ(failureOf(missing, "x"), "Device unavailable");
  // Even with creation allowed, an absent name under /dev must not turn into an ordinary file.
  PrinterPort absentDevice("/dev/quorvex-no-such-printer", true);
  EXPECT_EQ(failureOf(absentDevice, "x"), "Device unavailable");
}

TEST(PrinterPort, WriteErrorsMapToMessages) {
  EXPECT_EQ(printerErrorMessage(ENOSPC), "Out of paper");
  EXPECT_EQ(printerErrorMessage(EIO), "Device fault");
  EXPECT_EQ(printerErrorMessage(EBUSY), "Device timeout");
  EXPECT_EQ(printerErrorMessage(EAGAIN), "Device timeout");
  EXPECT_EQ(printerErrorMessage(ETIMEDOUT), "Device timeout");
  EXPECT_EQ(printerErrorMessage(EPIPE), "Device I/O error");
}

TEST(PrinterPort, AppendsToAFileAndNeverTruncatesIt) {
  char name[] = "/tmp/quorvex-printer-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "old\n", 4), 4);
  ::close(fd);
  {
    // The inner scope destroys the port before the file is read back.
    PrinterPort port(name, true);
    port.write("new");
    port.write("\r\n");
  }
  std::ifstream in(name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "old\nnew\r\n");
  std::remove(name);
}

TEST(PrinterPort, CreatesOnlyAFileTheOperatorNamed) {
  const std::string name = "/tmp/quorvex-created-" + std::to_string(::getpid());
  std::remove(name.c_str());
  // Has to run before the named port, which creates the file and would let this write succeed.
  PrinterPort unnamed(name, false);
  EXPECT_EQ(failureOf(unnamed, "x"), "Device unavailable");
  PrinterPort named(name, true);
  EXPECT_EQ(failureOf(named, "x"), "");
  std::remove(name.c_str());
}

TEST(PrinterPort, AFifoWithoutAReaderTimesOut) {
  const std::string name = "/tmp/quorvex-fifo-" + std::to_string(::getpid());
  // mkfifo fails if the name exists, so a leftover is removed first.
  std::remove(name.c_str());
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // Opening a fifo for writing normally blocks until a reader comes; the 100 ms limit bounds that
  // wait.
  PrinterPort port(name, true, std::chrono::milliseconds(100));
  EXPECT_EQ(failureOf(port, "x"), "Device timeout");
  std::remove(name.c_str());
}

}  // namespace
}  // namespace quorvex
