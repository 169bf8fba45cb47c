// The report for a terminal: the same text as pipe mode's, with the
// screen's colours as ANSI sequences.
#include <gtest/gtest.h>

#include <regex>

#include "outputs/predict_output.h"
#include "case/case.h"
#include "memory_printer.h"

namespace quorvex::outputs {
namespace {

std::string rowsOf(bool colour) {
  CaseWords words;
  words.from = "FN42";
  words.to = "paris";
  words.dateAndActivity.date = "15,3";
  words.dateAndActivity.sunspotNumber = "100";
  words.flag = "14";
  const Case c = caseFromWords(words).value();
  MemoryPrinter printer;
  return reportRows(c, predictPath(pathInDegreesOf(c), startUpModelConstants()), printer, colour);
}

TEST(ReportColours, AreTheScreensOnTheSameText) {
  const std::string plain = rowsOf(false);
  const std::string coloured = rowsOf(true);
  // The heading's band keeps its blanks, in its colours.
  const std::string text = std::regex_replace(coloured, std::regex("\x1b\\[[0-9;]*m"), "");
  EXPECT_EQ(std::regex_replace(text, std::regex(" +\n"), "\n"), plain);
  EXPECT_NE(coloured.find("QUORVEX" + std::string(36, ' ') + "\x1b[0m\n"), std::string::npos);
  // The heading black on light grey, the chart's labels and marks light green.
  EXPECT_EQ(coloured.rfind("\x1b[0;30;47m" + std::string(79, '='), 0), 0u) << coloured;
  EXPECT_NE(coloured.find("\x1b[0;92m  MUF(MHz)    UTC\x1b[0m"), std::string::npos);
  EXPECT_NE(coloured.find("|            \x1b[0;92m.\x1b[0m\n"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[0;92m*\x1b[0m\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::outputs
