/*
 * Builds a case between two points, lets the model predict it, prints the report on a scripted
 * console and compares the screen transcript and the printer's bytes with expected text. The
 * Report fixture carries this path: its setters fill one case, run computes the prediction from
 * that case and prints it, and the transcript and printer then hold the result. Some tests alter
 * the case between setting the path and running, and one alters the prediction itself to plant a
 * fault. Rows of the chart are recognised by their layout, so the row format, the expected tables
 * and the helper that reads the hour must change together.
 */
#include "report/screen_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "console_fixture.h"
#include "model/muf_model.h"
#include "report/chart.h"
#include "report/printer_report.h"

namespace quorvex {
namespace {

using testing::ScriptedConsole;

// The setters return the fixture itself, so a test can chain them and end with run. Set the path
// first: it also resets the date and the sunspot number, so changes to those made earlier would be
// lost.
struct Report {
  ScriptedConsole s;
  Case pathCase;  // as the dialogue enters it
  ModelConstants constants = startUpModelConstants();

  // A path between two free points, entered in degrees.
  Report& path(Single txLat, Single txLon, Single rxLat, Single rxLon) {
    // Choice 17 is the path between two given points, so both ends come from the arguments and not
    // from a preset. West longitudes are positive: Paris is entered as -2. The flag and hard copy
    // settings are left as they were.
    Case& c = pathCase;
    c.pathChoice = 17;
    c.txLabel = "Transmitter";
    c.rxLabel = "Receiver";
    c.transmitter = EarthPoint::fromWestLongitude(txLat, txLon);
    c.receiver = EarthPoint::fromWestLongitude(rxLat, rxLon);
    c.day = 15;
    c.month = 3;
    c.sunspotNumber = 100;
    return *this;
  }
  // With a flag frequency of 14, an hour at 14.3 MHz is marked with a star and one at 13.6 MHz
  // with a dot.
  Report& flags(Single frequency) {
    pathCase.flagOn = true;
    pathCase.flagFrequency = frequency;
    return *this;
  }
  Report& hardcopy() {
    pathCase.hardcopy = true;
    return *this;
  }
  Report& run() {
    printScreenReport(s.console, pathCase, prediction());
    return *this;
  }
  // Computed afresh from the case at each call, so it reflects the latest changes to the case. A
  // test that needs an altered prediction must print that object itself, because run would compute
  // a new one.
  PathPrediction prediction() const {
    return predictPath(pathInDegreesOf(pathCase), constants);
  }
  std::vector<std::string> transcriptLines() {
    std::vector<std::string> lines;
    std::istringstream in(s.transcript());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The hour of a chart row ("    13.6       0   |  ..."), or -1.
int hourOfRow(const std::string& line) {
  // The bar at index 19 also appears in the header and axis lines; the decimal point within the
  // first ten characters tells a row from them. The size test comes first because the index and
  // the substring need those characters.
  if (line.size() < 20 || line[19] != '|' || line.find('.') >= 10) return -1;
  // The three characters from index 14 hold the hour with spaces around it: " 0 " for hour 0 and "
  // 14" for hour 14. Conversion skips the leading space and stops at the trailing one.
  return std::stoi(line.substr(14, 3));
}

// Picks hours 0, 1, 2, 9, 14, 22 and 23, the seven rows spelled out in the example tables.
bool shownInExample(int hour) { return hour <= 2 || hour == 9 || hour == 14 || hour >= 22; }

// Starts at the date line, after the four lines of the banner. A mark stands 20 columns right of
// the rounded MUF: 20.9 rounds to 21 and gives column 41.
const char* const exampleScreen[] = {
    "DATE: 15 MAR",
    "",
    "Transmitter Location                      Receiver Location",
    " LATITUDE: 40   LONGITUDE: 75              LATITUDE: 49   LONGITUDE:-2",
    "",
    "SUNSPOT NUMBER =  100",
    "",
    "  MUF(MHz)    UTC  0    5    10   15   20   25   30   35   40   45   50   55",
    "  ========    ===  |====|====|====|====|====|====|====|====|====|====|====|=",
    "    13.6       0   |             .",
    "    13.1       1   |            .",
    "    12.6       2   |            .",
    "    20.9       9   |                    *",
    "    31.6       14  |                               *",
    "    15.1       22  |              *",
    "    14.3       23  |             *",
    "                   |====|====|====|====|====|====|====|====|====|====|====|=",
    "                   0    5    10   15   20   25   30   35   40   45   50   55",
    "BEARING:  53  degrees east of true north.",
    "DISTANCE:  3675  miles.",
};

TEST(ScreenReport, ReproducesTheExampleCaseRowByRow) {
  Report r;
  r.path(40, 75, 49, -2).flags(14).run();
  std::vector<std::string> lines = r.transcriptLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(79, '='));
  EXPECT_EQ(lines[1], std::string(36, ' ') + "QUORVEX");
  EXPECT_EQ(lines[2], std::string(79, '='));
  EXPECT_EQ(lines[3], "");
  std::vector<std::string> shown;
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const int hour = hourOfRow(lines[i]);
    // Lines that are not chart rows are kept whatever they hold, so a stray or missing line
    // between the rows also fails the comparison.
    if (hour < 0 || shownInExample(hour)) shown.push_back(lines[i]);
  }
  EXPECT_EQ(shown, std::vector<std::string>(std::begin(exampleScreen), std::end(exampleScreen)));

  // All 24 rows are there, in order, with the model's figures.
  const char* const figures[] = {"13.6", "13.1", "12.6", "12.3", "12.0", "11.7", "11.6", "11.8",
                                 "11.6", "20.9", "25.3", "27.9", "29.6", "30.8", "31.6", "31.4",
                                 "30.9", "30.1", "28.9", "27.1", "24.5", "19.8", "15.1", "14.3"};
  // Counts the rows as they come, so a skipped, repeated or misplaced hour shows at the row where
  // it happens, and the final count catches a chart that ends early.
  int hour = 0;
  for (const std::string& line : lines) {
    if (hourOfRow(line) < 0) continue;
    EXPECT_EQ(hourOfRow(line), hour);
    EXPECT_EQ(line.substr(4, 4), figures[hour]);
    ++hour;
  }
  EXPECT_EQ(hour, 24);
  // A report that reaches its end rings four times; the failing reports further down ring none.
  EXPECT_EQ(r.s.display.bells(), 4);
  EXPECT_TRUE(r.s.printer.bytes().empty());  // no byte without a printed copy
}

TEST(ScreenReport, LabelsAndMarksAreLightGreenAndEverythingElseLightGrey) {
  Report r;
  r.path(40, 75, 49, -2).run();
  // The last rows on the screen: ..., hour 23, axis, scale, bearing, distance.
  const Screen& screen = r.s.console.screen();
  // The cursor rests on the row below the distance, so five rows up lies hour 23: distance,
  // bearing, scale, axis, then the row.
  const int hour23 = r.s.cursorRow() - 5;
  ASSERT_EQ(r.s.row(hour23), "    14.3       23  |             *");
  // Columns count from 1. Hour 23 has 14.3 MHz, which rounds to 14, so its mark is in column 34;
  // column 20 is the bar and column 5 the first digit of the figure.
  EXPECT_EQ(screen.cell(hour23, 34).foreground, 10);
  EXPECT_EQ(screen.cell(hour23, 20).foreground, 7);
  EXPECT_EQ(screen.cell(hour23, 5).foreground, 7);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
}

// The report stops where the prediction's arithmetic failed, on the screen
// and on paper alike, and raises the failure there.
TEST(ScreenReport, StopsWhereThePredictionFailed) {
  // Inside this test the name hides the program's own Case; the fixture's member keeps the outer
  // type. A fault at an hour leaves the rows of the hours before it, so hour 5 gives the five rows
  // 0 to 4.
  struct Case {
    const char* what;
    FaultStage stage;
    int hour;
    int rows;            // the chart rows printed
    bool closing;        // the axis and scale under them
  };
  const Case cases[] = {
      {"before the first hour", FaultStage::hour, 0, 0, false},
      {"at hour 5", FaultStage::hour, 5, 5, false},
      {"at hour 23", FaultStage::hour, 23, 23, false},
      {"at the great circle", FaultStage::greatCircle, 0, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Report r;
    r.path(40, 75, 49, -2).hardcopy();
    PathPrediction prediction = r.prediction();
    const FatalError error{"Overflow", 0x1234, 0x56};
    // The prediction is a real one with a fault planted in it, so the stage and hour of the
    // failure can be chosen freely.
    prediction.fault = PredictionFault{c.stage, c.hour, error};
    prediction.greatCircle.reset();
    try {
      // Printed directly with the altered prediction, since run would replace it by a fresh one
      // without the fault.
      printScreenReport(r.s.console, r.pathCase, prediction);
      FAIL() << "no fault raised";
    } catch (const FatalError& raised) {
      EXPECT_EQ(raised.message, error.message);
      EXPECT_EQ(raised.fileTag, error.fileTag);
      EXPECT_EQ(raised.line, error.line);
    }
    const auto lines = r.transcriptLines();
    int rows = 0;
    for (const std::string& line : lines) rows += hourOfRow(line) >= 0;
    EXPECT_EQ(rows, c.rows);
    // The chart header has the same axis but begins with the underlining of its titles, so the 19
    // leading spaces match the closing axis alone.
    const std::string axis = std::string(19, ' ') + std::string(chartAxis);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), axis), c.closing ? 1 : 0);
    EXPECT_EQ(r.s.display.bells(), 0);
    // The printed copy holds the same rows and ends where the screen does.
    const std::string& paper = r.s.printer.bytes();
    // Each row has one bar and each axis twelve. A fault at hour 5 gives 5 + 12 = 17 bars; one at
    // the great circle gives 24 + 24 = 48, as both axes are printed.
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '|'), c.rows + (c.closing ? 2 : 1) * 12);
    EXPECT_EQ(paper.find("BEARING"), std::string::npos);
    EXPECT_EQ(paper.find('\f'), std::string::npos);
  }
}

// The failure must travel inside the prediction and be raised by the printing. Were it thrown
// while predicting, the transcript would be empty and the check for lines would fail.
TEST(ScreenReport, AnOwnStationBeyondTheTrigonometricRangeEndsAfterTheChartHeader) {
  Report r;
  r.path(42, 1.2e11f, 49, -2).hardcopy();
  try {
    r.run();
    FAIL() << "no fault raised";
  } catch (const FatalError& raised) {
    EXPECT_EQ(raised.message, "Illegal function call");
  }
  const auto lines = r.transcriptLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(0, 20), "  ========    ===  |");
}

struct MonthCase {
  Single month;
  const char* name;
};

TEST(ScreenReport, TheMonthNameIsTakenAtTheRoundedPosition) {
  // The position in the joined abbreviations is three times the month less two, rounded with ties
  // to even. Month 2.5 gives 5.5, so 6, and the three letters from there are BMA.
  const MonthCase cases[] = {{1, "JAN"}, {3, "MAR"}, {12, "DEC"},
                             {2.5f, "BMA"}, {1.5f, "ANF"}, {11.9f, "DEC"}};
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Report r;
    r.path(40, 75, 49, -2);
    // Set after the path, which would put the month back to 3.
    r.pathCase.month = c.month;
    r.run();
    EXPECT_EQ(r.transcriptLines()[4], std::string("DATE: 15 ") + c.name);
  }
}

TEST(ScreenReport, AFractionalDayIsPrintedWithItsFraction) {
  Report r;
  r.path(40, 75, 49, -2);
  r.pathCase.day = 15.5f;
  r.run();
  EXPECT_EQ(r.transcriptLines()[4], "DATE: 15.5 MAR");
}

// The second label belongs at column 43. Forty letters and " Location" take 49 columns, so that
// place is already passed and the label goes to the same column one row down.
TEST(ScreenReport, ALongFirstLabelPushesTheSecondToTheNextRow) {
  Report r;
  r.path(40, 75, 49, -2);
  r.pathCase.txLabel = std::string(40, 'K');
  r.run();
  const auto lines = r.transcriptLines();
  EXPECT_EQ(lines[6], std::string(40, 'K') + " Location");
  EXPECT_EQ(lines[7], std::string(42, ' ') + "Receiver Location");
}

// 14.5 rounds down to 14 and 15.5 up to 16, giving columns 34 and 36. 60.5 becomes 60 and just
// reaches column 80; 61 would give 81 and is held at 80.
TEST(ScreenReport, MarkColumnsRoundTiesToEvenAndStopAtTheLastColumn) {
  EXPECT_EQ(markColumn(14.5f), 34);
  EXPECT_EQ(markColumn(15.5f), 36);
  EXPECT_EQ(markColumn(24.54f), 45);
  EXPECT_EQ(markColumn(60.5f), 80);
  EXPECT_EQ(markColumn(61.0f), 80);
  EXPECT_EQ(markColumn(100.0f), 80);
}

TEST(ScreenReport, AMufEqualToTheFlagFrequencyIsMarkedWithAStar) {
  // The flag exactly at hour 0's MUF, computed as the report computes it.
  Report exact;
  exact.path(40, 75, 49, -2);
  // Taken unrounded from the prediction: the printed 13.6 is a rounded figure and would not test
  // equality.
  const Single hour0 = exact.prediction().muf[0];
  exact.flags(hour0).run();
  EXPECT_EQ(exact.transcriptLines()[13], "    13.6       0   |             *");
  Report below;
  // The flag moves up by the smallest step a single can make; 100 merely gives the direction. The
  // printed figure stays 13.6, so the mark alone tells the two cases apart.
  below.path(40, 75, 49, -2).flags(std::nextafter(hour0, 100.0f)).run();
  EXPECT_EQ(below.transcriptLines()[13], "    13.6       0   |             .");
}

TEST(ScreenReport, AMufAbove60IsMarkedInTheLastColumnOnScreenAndPaper) {
  Report r;
  r.path(40, 75, -23, 44).hardcopy();
  r.pathCase.sunspotNumber = 1000;
  r.run();
  const auto lines = r.transcriptLines();
  // Twenty columns up to the bar, 59 spaces and the star fill all 80 columns. A figure too wide
  // for its field is printed with a percent sign before it.
  EXPECT_EQ(lines[13], "    %100.0     0   |" + std::string(59, ' ') + "*");
  EXPECT_EQ(lines[14].substr(0, 20), "    %100.0     1   |");  // no blank row after it
  const std::string& paper = r.s.printer.bytes();
  const std::string row0 = "    %100.0     0   |" + std::string(59, ' ') + "*\r\n\r\n";
  // On paper the full row is followed by a second line end, unlike on the screen.
  EXPECT_NE(paper.find(row0), std::string::npos);
}

struct BearingCase {
  Single txLat, txLon, rxLat, rxLon;
  std::vector<std::string> lines;
};

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The due north and due south cases lie 30 degrees of latitude apart on one meridian, at 69 miles
// a degree: 2070 miles.
TEST(BearingLines, EachKindOfPathHasTheSameLinesOnScreenAndPaper) {
  const BearingCase cases[] = {
      {42, 71, 42, 71, {"Transmitter and receiver at same location."}},
      {40, 100, 10, 100, {"BEARING: Due South                     DISTANCE:  2070  miles."}},
      {10, 100, 40, 100, {"BEARING: Due North                     DISTANCE:  2070  miles."}},
      {42, 71, 49, -2, {"BEARING:  55  degrees east of true north.", "DISTANCE:  3425  miles."}},
      {40, 0, -60, -90, {"BEARING:  217  degrees west of true north.", "DISTANCE:  8544  miles."}},
  };
  for (const BearingCase& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    Report r;
    r.path(c.txLat, c.txLon, c.rxLat, c.rxLon).hardcopy().run();
    auto lines = r.transcriptLines();
    const std::vector<std::string> last(lines.end() - static_cast<long>(c.lines.size()), lines.end());
    EXPECT_EQ(last, c.lines);
    // On paper the closing scale's line stays open after "55 ", so the
    // lines start on a new one; the form feed follows them.
    const std::string paperTail = "55 \r\n" + crlf(c.lines) + "\f\r\n";
    const std::string& paper = r.s.printer.bytes();
    // Without this check a short output would make the unsigned subtraction below wrap round.
    ASSERT_GE(paper.size(), paperTail.size());
    EXPECT_EQ(paper.substr(paper.size() - paperTail.size()), paperTail);
  }
}

TEST(PrinterReport, TheExampleCaseByteForByte) {
  Report r;
  r.path(40, 75, 49, -2).flags(14).hardcopy().run();
  const std::string rule(79, '=');
  const std::string scale =
      "                   0    5    10   15   20   25   30   35   40   45   50   55 ";
  const std::string axis = "|====|====|====|====|====|====|====|====|====|====|====|=";
  // The literals are split after the escape byte because E and F are hexadecimal digits and would
  // otherwise be read as part of the escape. Paper also differs from the screen in its capital
  // LOCATION and in the spaces after the longitude and the sunspot number.
  std::string expected = "\x1b" "E" + rule + "\r\n\r\n" +
                         crlf({std::string(36, ' ') + "QUORVEX", rule}) + "\x1b" "F\r\n" +
                         crlf({"DATE: 15 MAR", "",
                               "Transmitter LOCATION                      Receiver LOCATION",
                               " LATITUDE: 40   LONGITUDE: 75              LATITUDE: 49   LONGITUDE:-2 ",
                               "", "SUNSPOT NUMBER = 100 ", "",
                               "  MUF(MHz)    UTC" + scale.substr(17),
                               "  ========    ===  " + axis,
                               "    13.6       0   |             .",
                               "    13.1       1   |            .",
                               "    12.6       2   |            .",
                               "    20.9       9   |                    *",
                               "    31.6       14  |                               *",
                               "    15.1       22  |              *",
                               "    14.3       23  |             *",
                               std::string(19, ' ') + axis, scale,
                               "BEARING:  53  degrees east of true north.",
                               "DISTANCE:  3675  miles."}) +
                         "\f\r\n";
  // Keep the rows of the hours the example shows.
  std::string kept;
  std::istringstream in(r.s.printer.bytes());
  for (std::string line; std::getline(in, line);) {
    // Splitting at line feeds leaves the carriage return on each line. It is removed just for
    // recognising the row; the kept text has the line as it was, so line ends are compared too.
    const std::string text = line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1);
    const int hour = hourOfRow(text);
    if (hour >= 0 && !shownInExample(hour)) continue;
    kept += line + "\n";
  }
  EXPECT_EQ(kept, expected);
}

TEST(PrinterReport, TwoCasesGiveTwoPages) {
  Report r;
  r.path(40, 75, 49, -2).hardcopy().run();
  r.path(40, 75, 49, -2).hardcopy().run();
  const std::string& paper = r.s.printer.bytes();
  EXPECT_EQ(std::count(paper.begin(), paper.end(), '\f'), 2);
  EXPECT_EQ(paper.substr(paper.size() - 3), "\f\r\n");
  // The search starts at index 1 to pass over the first page's opening sequence. The second page
  // must begin right after the three bytes that end the first.
  EXPECT_EQ(paper.find("\x1b" "E", 1), paper.find("\f\r\n") + 3);
}

TEST(PrinterReport, APrinterThatFailsMidReportEndsTheRunWithTheScreenSoFar) {
  Report r;
  r.path(40, 75, 49, -2).hardcopy();
  r.s.printer.failAfter(900, "Out of paper");
  try {
    r.run();
    FAIL() << "the report went on";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message, "Out of paper");
  }
  EXPECT_EQ(r.s.display.bells(), 0);
  // The first hour's row had reached the screen before the printer failed, and what was shown
  // stays there.
  EXPECT_NE(r.s.transcript().find("       0   |"), std::string::npos);
}

}  // namespace
}  // namespace quorvex
