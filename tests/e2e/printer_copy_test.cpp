// The printed copy through the real program, into a file named by
// QUORVEX_PRINTER.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

TEST(PrinterCopy, EachCaseAddsAPageToTheNamedFile) {
  const e2e::TempDir dir;
  const std::string paper = dir / "paper";
  const std::string oneCase = "17\n40,75\n49,-2\n15,3\nS\n100\nY\nY\n14\n";
  const auto run = testing::runQuorvex("W1AW\n" + oneCase + "N\n" + oneCase + "D\n",
                                       {{"QUORVEX_PRINTER", paper}});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string bytes = e2e::readFile(paper);
  std::remove(paper.c_str());  // the second run must find no file
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_EQ(bytes.substr(0, 2), "\x1b" "E");
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  EXPECT_NE(bytes.find("\r\n    13.6       0   |             .\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("DISTANCE:  3675  miles.\r\n\f\r\n\x1b" "E"), std::string::npos);
  // Without a printed copy nothing at all is sent: the file is not even made.
  const auto screenOnly = testing::runQuorvex("W1AW\n17\n40,75\n49,-2\n15,3\nS\n100\nN\nN\nD\n",
                                              {{"QUORVEX_PRINTER", paper}});
  EXPECT_EQ(screenOnly.status, 0);
  EXPECT_FALSE(std::ifstream(paper).good());
}

}  // namespace
}  // namespace quorvex
