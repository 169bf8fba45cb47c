/*
 * Checks the questions on date, solar activity and output options by playing typed lines to them.
 * Each run queues its answers in a new EntryRig, calls one entry function, then compares both what
 * was shown and what was stored in the rig's pathCase. The answers must be queued before the call,
 * as the function reads them while it runs. Fields that a dialogue may leave alone are given a
 * marker value first, so that an unwanted write shows.
 */
#include "entry/case_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_rig.h"

namespace quorvex::entry_test {
namespace {

const std::string datePrompt = "DATE (Day, Month),Example 15,3 ?";
const std::string sourcePrompt = "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux";
const std::string sunspotPrompt = "SMOOTHED INTERNATIONAL SUNSPOT NUMBER = ?";
const std::string fluxPrompt = "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ?";

TEST(DateEntry, TestsTheMonthThenTheDayAgainstItsNearestWholeMonth) {
  const std::string month = "INVALID Month.  Must be in range (1 to 12)";
  // The message has a space before its closing bracket, unlike the month's; the comparison is
  // exact.
  const auto day = [](int length) {
    return "INVALID Day.  Must be in range (1 to " + std::to_string(length) + " )";
  };
  struct Case {
    std::string typed;
    std::string message;  // empty: accepted as typed
    Single day, month;    // as stored at the end, after 15,3 when refused
  };
  // The month's range is tested on the number as typed, so 12.4 and 0.5 are refused although 12.4
  // is nearest to 12. Only the choice of the month's length rounds: 2.4 counts as February with 28
  // days. The day is not rounded either: 15.5 passes in March, while 30.5 is over April's 30.
  const std::vector<Case> cases = {
      {"15,3", "", 15, 3},
      {"1,1", "", 1, 1},
      {"31,12", "", 31, 12},
      {"15.5,3", "", 15.5f, 3},
      {"28,2.4", "", 28, 2.4f},  // February for the day test, 2.4 kept
      {"29,2", day(28), 15, 3},  // no leap years
      {"31,4", day(30), 15, 3},
      {"30.5,4", day(30), 15, 3},
      {"0,5", day(31), 15, 3},
      {"31,2.5", day(28), 15, 3},  // 2.5 and 1.5 both round to 2
      {"31,1.5", day(28), 15, 3},
      {"31,3.5", day(30), 15, 3},  // 3.5 rounds to 4
      {"1,13", month, 15, 3},
      {"1,0", month, 15, 3},
      {"1,12.4", month, 15, 3},
      {"1,0.5", month, 15, 3},
      {"0,13", month, 15, 3},  // only the month is reported
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EntryRig rig;
    // The second line is there for a refused first answer. When the first is accepted, it stays
    // unread.
    rig.keyboard.line(c.typed).line("15,3");
    enterDate(rig.console, rig.state);

    const Screen& screen = rig.console.screen();
    EXPECT_EQ(rowOf(screen, 1), "");
    EXPECT_EQ(rowOf(screen, 2), datePrompt + " " + c.typed);
    if (c.message.empty()) {
      // The cursor just below the first question shows that no message came and the date was not
      // asked again.
      EXPECT_EQ(screen.row(), 3);
    } else {
      EXPECT_EQ(rowOf(screen, 3), c.message);
      EXPECT_EQ(rowOf(screen, 4), "");
      EXPECT_EQ(rowOf(screen, 5), datePrompt + " 15,3");
    }
    EXPECT_EQ(rig.state.pathCase.day, c.day);
    EXPECT_EQ(rig.state.pathCase.month, c.month);
  }
}

// The first four answers are refused without a message: each brings only a blank row and the
// question again. That includes "SS" and "sun", so beginning with the right letter is not enough.
// A small "s" is accepted, and the last line, "0", answers the sunspot question that follows.
TEST(SolarActivity, TheSourceQuestionHasNoQuestionMarkAndRepeatsSilently) {
  EntryRig rig;
  // A marker: 123 must still be there when the sunspot branch is done.
  rig.state.pathCase.solarFlux = 123;
  for (const char* answer : {"", "SS", "sun", "x", "s", "0"}) rig.keyboard.line(answer);
  enterSolarActivity(rig.console, rig.state);

  EXPECT_EQ(rig.transcript(), joinLines({"", sourcePrompt, "", sourcePrompt + " SS", "",
                                         sourcePrompt + " sun", "", sourcePrompt + " x", "",
                                         sourcePrompt + " s", "", sunspotPrompt + " 0"}));
  EXPECT_EQ(rig.state.pathCase.sunspotNumber, 0);
  EXPECT_EQ(rig.state.pathCase.solarFlux, 123);  // untouched without a flux
}

TEST(SolarActivity, ANegativeSunspotNumberIsRefusedAndEnterAloneIsZero) {
  EntryRig rig;
  // Starting from 50 shows that Enter alone really stores 0 and does not keep the earlier number.
  rig.state.pathCase.sunspotNumber = 50;
  rig.keyboard.line("S").line("-0.1").line("");
  enterSolarActivity(rig.console, rig.state);

  // After the refusal only the number is asked for again, not the source.
  EXPECT_EQ(rig.transcript(),
            joinLines({"", sourcePrompt + " S", "", sunspotPrompt + " -0.1",
                       "INVALID sunspot number.  Must be non-negative.", "", sunspotPrompt}));
  EXPECT_EQ(rig.state.pathCase.sunspotNumber, 0);
}

TEST(SolarActivity, AFluxFrom65UpIsConvertedAndTheConversionPrinted) {
  const std::string refused = "INVALID flux number.  Must be greater than 65.";
  const std::string warning = "RESULTS MAY BE INACCURATE FOR FLUX GREATER THAN 245.";
  struct Case {
    std::vector<std::string> typed;
    std::vector<std::string> shown;  // after the source question; no blank lines
    Single flux, sunspotNumber;
  };
  // The limits are tried on both sides. 65 is accepted and gives 0, while 64.9 and an empty answer
  // are refused, and the question returns without a blank row between. 245 gives 200 with no
  // warning; 245.5 is warned about but still converted, to 200.48. The number stored is the one
  // printed, with its two decimals: a flux of 100 must leave exactly 46.65f.
  const std::vector<Case> cases = {
      {{"65"},
       {fluxPrompt + " 65", "A FLUX OF 65 EQUATES TO A SUNSPOT NUMBER OF 0"},
       65, 0},
      {{"100"},
       {fluxPrompt + " 100", "A FLUX OF 100 EQUATES TO A SUNSPOT NUMBER OF 46.65"},
       100, 46.65f},
      {{"150"},
       {fluxPrompt + " 150", "A FLUX OF 150 EQUATES TO A SUNSPOT NUMBER OF 104.96"},
       150, 104.96f},
      {{"200"},
       {fluxPrompt + " 200", "A FLUX OF 200 EQUATES TO A SUNSPOT NUMBER OF 156.54"},
       200, 156.54f},
      {{"245"},
       {fluxPrompt + " 245", "A FLUX OF 245 EQUATES TO A SUNSPOT NUMBER OF 200"},
       245, 200},
      {{"245.5"},
       {fluxPrompt + " 245.5", warning,
        "A FLUX OF 245.5 EQUATES TO A SUNSPOT NUMBER OF 200.48"},
       245.5f, 200.48f},
      {{"64.9", "", "65"},
       {fluxPrompt + " 64.9", refused, fluxPrompt, refused, fluxPrompt + " 65",
        "A FLUX OF 65 EQUATES TO A SUNSPOT NUMBER OF 0"},
       65, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front());
    EntryRig rig;
    rig.keyboard.line("f");
    for (const std::string& line : c.typed) rig.keyboard.line(line);
    enterSolarActivity(rig.console, rig.state);

    // Each run begins with the same blank row and the source question answered "f"; the table
    // holds only what follows.
    std::vector<std::string> expected = {"", sourcePrompt + " f"};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(rig.transcript(), joinLines(expected));
    EXPECT_EQ(rig.state.pathCase.solarFlux, c.flux);
    EXPECT_EQ(rig.state.pathCase.sunspotNumber, c.sunspotNumber);
  }
}

// The number is expected to pass the entry and its lower limit, and the error to come out of
// enterSolarActivity as a FatalError, not as a refusal with a new question.
TEST(SolarActivity, AFluxBeyondTheSingleRangeOfTheFitIsAFatalOverflow) {
  EntryRig rig;
  rig.keyboard.line("F").line("1E15");
  try {
    enterSolarActivity(rig.console, rig.state);
    // Reached only if nothing was thrown. FAIL records the failure and returns, so the catch below
    // does not hide it.
    FAIL() << "a flux of 1E15 was converted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message, "Overflow");
  }
}

TEST(OutputOptions, YesOrNoInEitherCaseAndTheFrequencyOnlyWithFlags) {
  const std::string hardcopy = "Want HARDCOPY printout?  Y/N ?";
  const std::string flag = "Want FLAG on MUF above given frequency?  Y/N ?";
  struct Case {
    std::vector<std::string> typed;
    std::vector<std::string> shown;
    bool hardcopy, flagOn;
    Single flagFrequency;
  };
  // Only a single Y or N counts, in either case: the empty answer and "yes" bring the hardcopy
  // question back, without a message. Two blank rows stand before each Y/N question, but the
  // frequency question follows directly on its "Y". A negative frequency, -3, is taken as typed.
  const std::vector<Case> cases = {
      {{"Y", "n"}, {"", "", hardcopy + " Y", "", "", flag + " n"}, true, false, 7},
      {{"", "yes", "n", "N"},
       {"", "", hardcopy, "", "", hardcopy + " yes", "", "", hardcopy + " n", "", "", flag + " N"},
       false, false, 7},
      {{"y", "Y", "-3"},
       {"", "", hardcopy + " y", "", "", flag + " Y", "SPECIFY frequency, in MHz ? -3"},
       true, true, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front());
    EntryRig rig;
    // In the runs that decline the flag the 7 must survive; in the last it must give way to -3.
    rig.state.pathCase.flagFrequency = 7;
    for (const std::string& line : c.typed) rig.keyboard.line(line);
    enterOutputOptions(rig.console, rig.state);

    EXPECT_EQ(rig.transcript(), joinLines(c.shown));
    EXPECT_EQ(rig.state.pathCase.hardcopy, c.hardcopy);
    EXPECT_EQ(rig.state.pathCase.flagOn, c.flagOn);
    EXPECT_EQ(rig.state.pathCase.flagFrequency, c.flagFrequency);
  }
}

}  // namespace
}  // namespace quorvex::entry_test
