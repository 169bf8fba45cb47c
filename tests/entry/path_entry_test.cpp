/*
 * Drives the path menu, the location prompts and the single-point prompt from scripted keyboard
 * lines, and checks both what was shown and what the state holds afterwards. A test queues its
 * lines before the call that reads them, then looks at the screens kept in the display, the pauses
 * or the transcript. The menu leaves its number in the state's pathChoice and the location prompts
 * start from that number; the location tests set it themselves, so a fault in the menu does not
 * reach them.
 */
#include "entry/path_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_rig.h"

namespace quorvex::entry_test {
namespace {

const std::string rule(79, '=');
// The string ends at its question mark, 31 characters long. On screen a blank follows, so the
// cursor waits in column 33.
const std::string menuPrompt = "CHOICE?  Select by path number?";

TEST(PathMenu, ListsTheSeventeenPathsAndScrollsThePromptOntoRow24) {
  EntryRig rig;
  rig.keyboard.line("9");
  choosePath(rig.console, rig.state);

  // Heading, menu and prompt take 25 lines, one more than fit above the prompt on row 24, so this
  // list starts with the heading's second line. Entry n - 1 is row n.
  const std::vector<std::string> expected = {
      std::string(36, ' ') + "QUORVEX",  // the upper rule has scrolled away
      rule,
      "",
      "PATH OPTIONS",
      "",
      " 1            W1AW to San Francisco",
      " 2            W1AW to Rio de Janeiro",
      " 3            W1AW to Buenos Aires",
      " 4            W1AW to Lima, Peru",
      " 5            W1AW to Hawaii",
      " 6            W1AW to Japan",
      " 7            W1AW to Sydney, Australia",
      " 8            W1AW to Calcutta, India",
      " 9            W1AW to Paris",
      " 10           W1AW to Warsaw",
      " 11           W1AW to Moscow",
      " 12           W1AW to Tunis",
      " 13           W1AW to Liberia",
      " 14           W1AW to Kenya",
      " 15           W1AW to Pretoria, U of SA",
      " 16           W1AW to a Specified Point",
      " 17           Between Specified Points",
      "",
      menuPrompt,
  };
  // One screen is kept for each wait at a prompt, so a single one means that 9 was taken at the
  // first asking. It must be an ASSERT, since the next line indexes the list.
  ASSERT_EQ(rig.display.shown.size(), 1u);
  const Screen& atPrompt = rig.display.shown[0];
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(rowOf(atPrompt, row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(atPrompt.row(), 24);
  EXPECT_EQ(atPrompt.column(), static_cast<int>(menuPrompt.size()) + 2);  // after "? "
  // The display's text still holds what has left the screen, so the upper rule can be checked
  // here: 79 signs and the line end make 80 characters.
  EXPECT_EQ(rig.display.text().substr(0, 80), rule + "\n");
  EXPECT_EQ(rig.state.pathCase.pathChoice, 9);
}

TEST(PathMenu, WithAnEmptyCallsignTheMenuTextStartsAtColumn15) {
  EntryRig rig;
  rig.state.callsign.clear();
  rig.keyboard.line("1");
  choosePath(rig.console, rig.state);

  const Screen& atPrompt = rig.display.shown.at(0);
  // Number and padding fill 14 columns with one digit (2 + 12) or two (3 + 11). The blank that
  // parts the callsign from "to" stays when the callsign is empty; path 17 names no callsign and
  // has no such blank.
  EXPECT_EQ(rowOf(atPrompt, 6), " 1" + std::string(12, ' ') + " to San Francisco");
  EXPECT_EQ(rowOf(atPrompt, 20), " 15" + std::string(11, ' ') + " to Pretoria, U of SA");
  EXPECT_EQ(rowOf(atPrompt, 21), " 16" + std::string(11, ' ') + " to a Specified Point");
  EXPECT_EQ(rowOf(atPrompt, 22), " 17" + std::string(11, ' ') + "Between Specified Points");
}

TEST(PathMenu, AChoiceThatNamesNoPathGetsTheBadChoiceScreenAndTheMenuAgain) {
  // 0 and 18 are the nearest whole numbers outside 1 to 17. The fractions must be refused as
  // typed: 16.99 rounded or 17.01 cut short would become 17, a valid path.
  for (const char* choice : {"0", "18", "-1", "", "2.5", "16.99", "17.01"}) {
    SCOPED_TRACE(std::string("choice '") + choice + "'");
    EntryRig rig;
    // The 17 answers the menu when it returns, and is what pathChoice must hold at the end in
    // place of the refused number.
    rig.keyboard.line(choice).line("17");
    choosePath(rig.console, rig.state);

    // The menu's prompt, the pause on the message, the menu's prompt again.
    ASSERT_EQ(rig.display.shown.size(), 3u);
    const Screen& message = rig.display.shown[1];
    // Checking the other rows for emptiness, down to 25, shows that the menu was cleared before
    // the message was written.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(rowOf(message, row), row == 12 ? std::string(29, ' ') + "BAD CHOICE NUMBER" : "")
          << "row " << row;
    }
    ASSERT_EQ(rig.display.pauses.size(), 1u);
    EXPECT_GE(rig.display.pauses[0].count(), 500);
    EXPECT_LE(rig.display.pauses[0].count(), 2000);

    const Screen& again = rig.display.shown[2];
    EXPECT_EQ(rowOf(again, 1), std::string(36, ' ') + "QUORVEX");
    EXPECT_EQ(rowOf(again, 4), "PATH OPTIONS");
    EXPECT_EQ(rowOf(again, 24), menuPrompt);
    EXPECT_EQ(rig.state.pathCase.pathChoice, 17);
  }
}

TEST(PathMenu, TheFirstAndLastPathsAreAccepted) {
  for (const char* choice : {"1", "17"}) {
    SCOPED_TRACE(choice);
    EntryRig rig;
    rig.keyboard.line(choice);
    choosePath(rig.console, rig.state);
    // No pause means that the bad-choice screen never came up, so both ends of the range are
    // inclusive.
    EXPECT_TRUE(rig.display.pauses.empty());
    EXPECT_EQ(rig.state.pathCase.pathChoice, std::stof(choice));
  }
}

TEST(LocationEntry, EveryPathGetsItsLabelsAndCoordinates) {
  // This local type hides the program's own Case inside the test, which is why that one is written
  // quorvex::Case below.
  struct Case {
    int path;
    std::vector<std::string> lines;
    std::string txLabel, rxLabel;
    // Longitudes count west as positive: San Francisco is 122, Paris -2 and Japan -140.
    Single txLat, txLon, rxLat, rxLon;
  };
  // The own station is not range-tested; 100,-400 passes as typed.
  const std::vector<std::string> station = {"100,-400"};
  // Paths 1 to 15 ask for the station alone and take the receiver from a fixed list, labelled with
  // the menu's words except for Pretoria, which is shortened. Path 16 asks for the receiver too,
  // and path 17 asks for both ends, so the callsign is not used as a label.
  const std::vector<Case> cases = {
      {1, station, "W1AW", "to San Francisco", 100, -400, 38, 122},
      {2, station, "W1AW", "to Rio de Janeiro", 100, -400, -23, 44},
      {3, station, "W1AW", "to Buenos Aires", 100, -400, -35, 58},
      {4, station, "W1AW", "to Lima, Peru", 100, -400, -12, 77},
      {5, station, "W1AW", "to Hawaii", 100, -400, 22, 158},
      {6, station, "W1AW", "to Japan", 100, -400, 36, -140},
      {7, station, "W1AW", "to Sydney, Australia", 100, -400, -34, -151},
      {8, station, "W1AW", "to Calcutta, India", 100, -400, 22, -88},
      {9, station, "W1AW", "to Paris", 100, -400, 49, -2},
      {10, station, "W1AW", "to Warsaw", 100, -400, 52, -21},
      {11, station, "W1AW", "to Moscow", 100, -400, 56, -38},
      {12, station, "W1AW", "to Tunis", 100, -400, 37, -10},
      {13, station, "W1AW", "to Liberia", 100, -400, 6, 8},
      {14, station, "W1AW", "to Kenya", 100, -400, -2, -37},
      {15, station, "W1AW", "to Pretoria", 100, -400, -26, -28},
      {16, {"42.5,71.25", "-33.9,-18.4"}, "W1AW", "Receiver", 42.5f, 71.25f, -33.9f, -18.4f},
      {17, {"90,-360", "-90,360"}, "Transmitter", "Receiver", 90, -360, -90, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path " + std::to_string(c.path));
    EntryRig rig;
    rig.state.pathCase.pathChoice = static_cast<Single>(c.path);
    for (const std::string& line : c.lines) rig.keyboard.line(line);
    enterLocations(rig.console, rig.state);

    const quorvex::Case& p = rig.state.pathCase;
    // Every queued line must have been read; a path that asked once too few would leave one
    // behind.
    EXPECT_TRUE(rig.keyboard.exhausted());
    EXPECT_EQ(p.txLabel, c.txLabel);
    EXPECT_EQ(p.rxLabel, c.rxLabel);
    EXPECT_EQ(p.transmitter, EarthPoint::fromWestLongitude(c.txLat, c.txLon));
    EXPECT_EQ(p.receiver, EarthPoint::fromWestLongitude(c.rxLat, c.rxLon));
  }
}

TEST(LocationEntry, PromptsStandUnderTheHeadingInTheirOrder) {
  const std::string stationPrompt = " ENTER LAT AND LONG OF YOUR STATION ?";
  const std::string receiverPrompt = "Receiver Lat, Lon (`-' for East and South)?";
  const std::string transmitterPrompt = "Transmitter Lat, Lon (`-' for East and South)?";
  {
    SCOPED_TRACE("path 16: own station directly under the heading, then the receiver");
    EntryRig rig;
    rig.state.pathCase.pathChoice = 16;
    rig.keyboard.line("42,71").line("10,20");
    enterLocations(rig.console, rig.state);
    ASSERT_EQ(rig.display.shown.size(), 2u);
    const Screen& first = rig.display.shown[0];
    EXPECT_EQ(rowOf(first, 1), rule);
    EXPECT_EQ(rowOf(first, 2), std::string(36, ' ') + "QUORVEX");
    EXPECT_EQ(rowOf(first, 3), rule);
    // The station prompt follows the heading with no blank line, unlike the receiver and
    // transmitter prompts, which have one before them.
    EXPECT_EQ(rowOf(first, 4), stationPrompt);
    // This screen was kept at the second prompt, so it also shows the first answer behind its
    // question.
    const Screen& second = rig.display.shown[1];
    EXPECT_EQ(rowOf(second, 4), stationPrompt + " 42,71");
    EXPECT_EQ(rowOf(second, 5), "");
    EXPECT_EQ(rowOf(second, 6), receiverPrompt);
  }
  {
    SCOPED_TRACE("path 17: a blank line before each point");
    EntryRig rig;
    rig.state.pathCase.pathChoice = 17;
    rig.keyboard.line("1,2").line("3,4");
    enterLocations(rig.console, rig.state);
    ASSERT_EQ(rig.display.shown.size(), 2u);
    const Screen& last = rig.display.shown[1];
    EXPECT_EQ(rowOf(last, 4), "");
    EXPECT_EQ(rowOf(last, 5), transmitterPrompt + " 1,2");
    EXPECT_EQ(rowOf(last, 6), "");
    EXPECT_EQ(rowOf(last, 7), receiverPrompt);
  }
}

TEST(PointEntry, RefusesTheFirstNumberOutOfRangeAndAsksForBothAgain) {
  const std::string lat = "INVALID Latitude.  Must be in range (-90 to +90)";
  const std::string lon = "INVALID Longitude.  Must be in range (-360 to +360)";
  struct Case {
    std::string first;
    std::string message;  // empty: accepted
    // The point expected back: the typed one if accepted, otherwise 1,2 from the second line.
    Single latitude, longitude;
  };
  const std::vector<Case> cases = {
      {"90,-360", "", 90, -360},
      {"-90,360", "", -90, 360},
      {"90.5,0", lat, 1, 2},
      {"-90.5,0", lat, 1, 2},
      {"100,400", lat, 1, 2},  // the latitude is tested first
      {"0,361", lon, 1, 2},
      {"0,-360.5", lon, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EntryRig rig;
    // The second line is queued for every case, but an accepted first answer leaves it unread.
    rig.keyboard.line(c.first).line("1,2");
    const EarthPoint point = enterPoint(rig.console, "POINT");

    std::vector<std::string> expected = {"", "POINT? " + c.first};
    // A refusal adds the message, a blank line and the whole prompt again. After "0,361" the point
    // is 1,2 and not 0,2, so the good latitude is not kept.
    if (!c.message.empty()) expected.insert(expected.end(), {c.message, "", "POINT? 1,2"});
    EXPECT_EQ(rig.transcript(), joinLines(expected));
    EXPECT_EQ(point.latitude(), c.latitude);
    // A longitude at the limit comes back as typed: -360 is not wrapped to 0.
    EXPECT_EQ(point.westLongitude(), c.longitude);
  }
}

}  // namespace
}  // namespace quorvex::entry_test
