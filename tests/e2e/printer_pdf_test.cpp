// The printed copy as a PDF document: each case a page drawn in Courier,
// the emphasized heading in Courier-Bold, the file complete after each page.
#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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

// The text of a PDF's pages, one character per column as on the printer
// (Courier at 11 points is 6.6 points a column); the sheet's left margin,
// five columns on A4, taken off every line.
std::vector<std::vector<std::string>> pdfPages(const std::string& pdf) {
  std::string text = outputOf("pdftotext -layout -fixed 6.6 '" + pdf + "' -");
  std::string dedented;
  int column = 0;
  for (const char c : text) {
    if (!(column < 5 && c == ' ')) dedented.push_back(c);
    column = (c == '\n' || c == '\f') ? 0 : column + 1;
  }
  return paperPages(dedented);
}

// The smallest distance, in mm, between any word of any page and the
// sheet's edges, as pdftotext measures the words' boxes.
double smallestMarginMm(const std::string& pdf) {
  const std::string html = outputOf("pdftotext -bbox '" + pdf + "' -");
  const auto number = [&](std::size_t from, const char* name) {
    const std::size_t at = html.find(name, from);
    return at == std::string::npos ? -1.0 : std::atof(html.c_str() + at + std::strlen(name));
  };
  double smallest = 1e9;
  for (std::size_t page = html.find("<page "); page != std::string::npos;
       page = html.find("<page ", page + 1)) {
    const double width = number(page, "width=\""), height = number(page, "height=\"");
    const std::size_t end = html.find("</page>", page);
    for (std::size_t word = html.find("<word ", page); word < end;
         word = html.find("<word ", word + 1)) {
      smallest = std::min({smallest, number(word, "xMin=\""), number(word, "yMin=\""),
                           width - number(word, "xMax=\""), height - number(word, "yMax=\"")});
    }
  }
  return smallest * 25.4 / 72;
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

// 80 columns that reach both sides, and a page as long as it gets: every
// word at least 10 mm from every edge of A4 and of letter.
TEST(PrinterPdf, EveryMarginIsAtLeastTenMillimetres) {
  TempDir dir;
  const std::string pdf = dir / "margins.pdf";
  for (const char* paper : {"a4", "letter"}) {
    SCOPED_TRACE(paper);
    const auto run = runQuorvex(printedSession(3), {{"QUORVEX_PRINTER", pdf}, {"QUORVEX_PAPER", paper}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GE(smallestMarginMm(pdf), 10.0);
  }
}

TEST(PrinterPdf, APlaceWhereNoFileCanBeMadeIsUnavailable) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.pdf");
  for (const std::string& place : {dir / "missing/copy.pdf", dir / "folder.pdf"}) {
    SCOPED_TRACE(place);
    const auto run = runQuorvex(printedSession(1) + "k\n", {{"QUORVEX_PRINTER", place}});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("\nDevice unavailable in module QUORVEX"), std::string::npos);
    const std::string reason = place.find("missing") != std::string::npos ? "No such file or directory"
                                                                          : "not a regular file";
    EXPECT_NE(run.err.find("quorvex: printer: " + place + ": " + reason + "\n"), std::string::npos)
        << run.err;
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

// A PDF reached through a symbolic link: the file it names is replaced and
// keeps its mode; the link stays. A dangling link is refused with why.
TEST(PrinterPdf, ALinkIsFollowedAndTheFileKeepsItsMode) {
  TempDir dir;
  const std::string real = dir / "real.pdf", link = dir / "link.pdf";
  std::ofstream(real) << "an older document";
  ::chmod(real.c_str(), 0600);
  ::symlink("real.pdf", link.c_str());
  const auto run = runQuorvex(printedSession(1), {{"QUORVEX_PRINTER", link}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(pageCount(link), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  const std::string dangling = dir / "dangling.pdf";
  ::symlink("nowhere/copy.pdf", dangling.c_str());
  const auto refused = runQuorvex(printedSession(1) + "k\n", {{"QUORVEX_PRINTER", dangling}});
  EXPECT_EQ(refused.status, 255);
  EXPECT_NE(refused.out.find("\nDevice unavailable in module QUORVEX"), std::string::npos);
  EXPECT_NE(refused.err.find("quorvex: printer: " + dangling + ": a symbolic link to "), std::string::npos)
      << refused.err;
}

// Signals that end the run while pages are being saved leave no temporary
// file beside the document; one left by a process killed outright goes
// with the next run.
TEST(PrinterPdf, NoTemporaryFileIsLeftBehind) {
  TempDir dir;
  const std::string pdf = dir / "copy.pdf";
  const std::string session = printedSession(40);
  const std::string program = testing::programUnderTest();
  for (int run = 0; run < 24; ++run) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::setenv("QUORVEX_PRINTER", pdf.c_str(), 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    [[maybe_unused]] const ssize_t typed = ::write(in[1], session.data(), session.size());
    // The signal comes somewhere in the session: after a few pages' rows.
    std::size_t seen = 0;
    const std::size_t signalAfter = 4000 + static_cast<std::size_t>(run) * 1700;
    char buffer[4096];
    while (seen < signalAfter) {
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen += static_cast<std::size_t>(n);
    }
    ::kill(pid, run % 3 == 0 ? SIGTERM : run % 3 == 1 ? SIGINT : SIGHUP);
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    ::close(in[1]);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(outputOf("ls -A '" + dir / "" + "'"), "copy.pdf\n") << "after run " << run;
  }

  // A process killed outright (SIGKILL cannot be caught) leaves its
  // temporary file; the next run removes it.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = pdf + "." + std::to_string(gone) + ".tmp";
  std::ofstream(stale) << "a page half written";
  const auto run = runQuorvex(printedSession(1), {{"QUORVEX_PRINTER", pdf}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(outputOf("ls -A '" + dir / "" + "'"), "copy.pdf\n");
}

}  // namespace
}  // namespace quorvex
