// The printed copy as a PDF document: each case a page drawn in Courier,
// the emphasized heading in Courier-Bold, the file complete after each page.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

#include "printer_outputs_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

using e2e::outputOf;
using e2e::paperPages;
using e2e::printedSession;
using e2e::readFile;
using e2e::TempDir;
using testing::runQuorvex;

// The text of a PDF's pages, one character per 10th of an inch as on the
// printer; the sheet's left margin (one column) taken off every line.
std::vector<std::vector<std::string>> pdfPages(const std::string& pdf) {
  std::string text = outputOf("pdftotext -layout -fixed 7.2 '" + pdf + "' -");
  std::string dedented;
  bool lineStart = true;
  for (const char c : text) {
    if (!(lineStart && c == ' ')) dedented.push_back(c);
    lineStart = c == '\n' || c == '\f';
  }
  return paperPages(dedented);
}

// The page count pdfinfo reads (which also checks the file), -1 for none.
int pageCount(const std::string& pdf) {
  const std::string info = outputOf("pdfinfo '" + pdf + "' 2>&1");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

TEST(PrinterPdf, EachCaseIsAPageOfTheTextADeviceGets) {
  TempDir dir;
  const auto device = runQuorvex(printedSession(2), {{"QUORVEX_PRINTER", dir / "device"}});
  ASSERT_EQ(device.status, 0) << device.err;
  const std::string pdf = dir / "Copy.PDF";
  const auto run = runQuorvex(printedSession(2), {{"QUORVEX_PRINTER", pdf}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, device.out);

  const auto expected = paperPages(readFile(dir / "device"));
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(pdfPages(pdf), expected);
  EXPECT_EQ(pageCount(pdf), 2);
  EXPECT_NE(outputOf("pdfinfo '" + pdf + "'").find("595.276 x 841.89 pts (A4)"), std::string::npos);
  const std::string fonts = outputOf("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("Courier-Bold "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Courier "), std::string::npos) << fonts;

  const auto letter = runQuorvex(printedSession(1),
                                 {{"QUORVEX_PRINTER", pdf}, {"QUORVEX_PAPER", "letter"}});
  EXPECT_EQ(letter.status, 0);
  EXPECT_NE(outputOf("pdfinfo '" + pdf + "'").find("612 x 792 pts (letter)"), std::string::npos);
  EXPECT_EQ(pageCount(pdf), 1) << "a run starts a new document";
}

TEST(PrinterPdf, APlaceWhereNoFileCanBeMadeIsUnavailable) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.pdf");
  for (const std::string& place : {dir / "missing/copy.pdf", dir / "folder.pdf"}) {
    SCOPED_TRACE(place);
    const auto run = runQuorvex(printedSession(1) + "k\n", {{"QUORVEX_PRINTER", place}});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("\nDevice unavailable in module QUORVEX"), std::string::npos);
  }
  EXPECT_EQ(outputOf("ls -A '" + dir / "" + "'"), "folder.pdf\n");
}

// A file system that takes the first page but not the second: the file
// that stays is the complete one-page document.
TEST(PrinterPdf, AFaultAfterTheFirstPageLeavesTheOnePageDocument) {
  TempDir dir;
  const std::string pdf = dir / "copy.pdf";
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Ignored here and so in the program: a file too large is a write error.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 2000;  // one page is about 1.4 kB, two about 2.3 kB
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto run = runQuorvex(printedSession(2) + "k\n", {{"QUORVEX_PRINTER", pdf}});
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.out.find("\nDevice I/O error in module QUORVEX"), std::string::npos);
  EXPECT_EQ(pageCount(pdf), 1);
  EXPECT_EQ(pdfPages(pdf).size(), 1u);
  EXPECT_EQ(outputOf("ls -A '" + dir / "" + "'"), "copy.pdf\n") << "no temporary file is left";
}

}  // namespace
}  // namespace quorvex
