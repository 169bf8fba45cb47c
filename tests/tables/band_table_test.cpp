// The band table: an hour's cells follow its printed figure, the marks of
// the grey line and the hour now, the sun's sentences, and 80 columns.
#include "tables/band_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvex::tables {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The common starting case, which the tests change before building a table from it. A MUF of 10 in
// every hour opens 80, 60 and 40 m on most days (0.85 x 10 = 8.5) and nothing higher, as 30 m
// starts at 10.1. What is not set here, such as the grey line marks, keeps its default.
BandTableCase aCase() {
  BandTableCase table;
  table.path = "W1AW (FN42mm) to Paris (JN19aa)";
  table.caseText = "15 Mar 2027, sunspot number 100 (given)";
  table.zoneName = "America/New_York";
  // Bearing at home, bearing at the far end, miles, kilometres, in the order the heading prints
  // them. The long path leaves each end the opposite way: 56 + 180 = 236 and 291 - 180 = 111.
  table.geometry.shortPath = {56, 291, 3406, 5481};
  table.geometry.longPath = {236, 111, 21434, 34495};
  // Index 0 is home and 1 the far end, here and in greyLine. Both ends have their second reading
  // in the home zone.
  table.sun[0] = {sun::SunDayKind::risesAndSets, ClockReading{"10:59 UTC", "06:59 EDT"}, ClockReading{"22:52 UTC", "18:52 EDT"}};
  table.sun[1] = {sun::SunDayKind::risesAndSets, ClockReading{"06:08 UTC", "02:08 EDT"}, ClockReading{"18:06 UTC", "14:06 EDT"}};
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    table.muf[static_cast<std::size_t>(hour)] = 10;
    char local[8];
    // UTC less four hours, kept within the day by the modulo: hour 0 gives 20:00 and hour 4 gives
    // 00:00, in step with the EDT readings above.
    std::snprintf(local, sizeof local, "%02d:00", (hour + 20) % 24);
    table.localTimes[static_cast<std::size_t>(hour)] = local;
  }
  return table;
}

// The row of a UTC hour in the plain table.
std::string rowOf(const std::vector<StyledLine>& lines, int hour) {
  char start[8];
  // The two-digit hour between its blanks must open the line, so a figure further along cannot
  // match. With no such row the result is empty, and a comparison with the expected row fails.
  std::snprintf(start, sizeof start, " %02d  ", hour);
  for (const StyledLine& line : lines) {
    if (line.plainText().rfind(start, 0) == 0) return line.plainText();
  }
  return "";
}

TEST(BandTable, AnHoursCellsAreTheBandsItsPrintedFigureReaches) {
  BandTableCase table = aCase();
  table.muf[0] = 13.96f;  // prints 14.0: 20 m opens on some days
  table.muf[1] = 13.94f;  // prints 13.9: 30 m is the highest
  table.muf[2] = 3.4f;    // below 80 m
  table.muf[3] = 55;      // every band, 6 m on some days (0.85 x 55 = 46.75)
  table.muf[4] = 58.9f;   // 6 m on most days (0.85 x 58.9 = 50.065)
  table.muf[5] = 4.1f;    // 80 m on some days only (0.85 x 4.1 = 3.485)
  const std::vector<StyledLine> lines = bandTable(table);
  EXPECT_EQ(rowOf(lines, 0), " 00  20:00   14.0  80  60  40  30 (20)  -   -   -   -   -");
  EXPECT_EQ(rowOf(lines, 1), " 01  21:00   13.9  80  60  40  30   -   -   -   -   -   -");
  EXPECT_EQ(rowOf(lines, 2), " 02  22:00    3.4   -   -   -   -   -   -   -   -   -   -");
  EXPECT_EQ(rowOf(lines, 3), " 03  23:00   55.0  80  60  40  30  20  17  15  12  10  (6)");
  EXPECT_EQ(rowOf(lines, 4), " 04  00:00   58.9  80  60  40  30  20  17  15  12  10   6");
  EXPECT_EQ(rowOf(lines, 5), " 05  01:00    4.1 (80)  -   -   -   -   -   -   -   -   -");
  const auto header = std::find_if(lines.begin(), lines.end(),
                                   [](const StyledLine& l) { return l.plainText().rfind("UTC", 0) == 0; });
  // Ends the test when no header is found, since the next line dereferences the iterator.
  ASSERT_NE(header, lines.end());
  EXPECT_EQ(header->plainText(), "UTC  Local    MUF  80m 60m 40m 30m 20m 17m 15m 12m 10m  6m  Grey line");
}

TEST(BandTable, TheGreyLineAtEitherEndAndTheHourNowAreMarked) {
  BandTableCase table = aCase();
  // Hour 10 is marked at home only, hour 5 at the far end only and hour 11 at both, so home, far
  // and both each come up once.
  table.greyLine[0][10] = table.greyLine[0][11] = true;
  table.greyLine[1][11] = table.greyLine[1][5] = true;
  table.currentHour = 11;
  const std::vector<StyledLine> lines = bandTable(table);
  EXPECT_THAT(rowOf(lines, 10), EndsWith("  home"));
  // The column is as wide as its heading "Grey line", 9 characters, with 2 blanks after it; "both"
  // and 7 blanks therefore bring "now" under "Now".
  EXPECT_THAT(rowOf(lines, 11), EndsWith("  both       now"));
  EXPECT_THAT(rowOf(lines, 5), EndsWith("  far"));
  // An hour without a mark ends at its last band's dash, because blanks at a line's end are
  // dropped.
  EXPECT_THAT(rowOf(lines, 4), EndsWith("   -"));
  const std::string plain = render(lines, false);
  EXPECT_THAT(plain, HasSubstr("Grey line  Now\n"));
  // Only the hour now says "now".
  std::size_t count = 0;
  // The search is case-sensitive, so the "Now" of the column header is not counted.
  for (std::size_t at = plain.find(" now"); at != std::string::npos; at = plain.find(" now", at + 1)) ++count;
  EXPECT_EQ(count, 1u);
  table.currentHour.reset();
  EXPECT_THAT(render(bandTable(table), false), ::testing::Not(HasSubstr("Now")));
}

TEST(BandTable, TheHeadingSaysBothWaysRoundTheSunAndThatTheMufIsTheShortPaths) {
  const std::string plain = render(bandTable(aCase()), false);
  EXPECT_THAT(plain, StartsWith("Bands open hour by hour: W1AW (FN42mm) to Paris (JN19aa)\n"
                                "15 Mar 2027, sunspot number 100 (given); local time America/New_York\n"
                                "Short path:  56\xc2\xb0 at home, 291\xc2\xb0 at the far end; 3406 mi, 5481 km\n"
                                "Long path:  236\xc2\xb0 at home, 111\xc2\xb0 at the far end; 21434 mi, 34495 km\n"
                                "Sun at home:    rises 10:59 UTC (06:59 EDT), sets 22:52 UTC (18:52 EDT)\n"
                                "Sun at far end: rises 06:08 UTC (02:08 EDT), sets 18:06 UTC (14:06 EDT)\n"
                                "MUF for the short path only."));
}

// A reading is given only for an event that happens on the day; the kind chooses the words, and a
// missing sunrise or sunset is said outright.
TEST(BandTable, TheSunsSentences) {
  const ClockReading rise{"10:59 UTC", "06:59 EDT"}, set{"22:52 UTC", "18:52 EDT"};
  EXPECT_EQ(sunSentence({sun::SunDayKind::polarDay, std::nullopt, std::nullopt}), "polar day: the sun is up all day");
  EXPECT_EQ(sunSentence({sun::SunDayKind::polarNight, std::nullopt, std::nullopt}),
            "polar night: the sun stays down all day");
  EXPECT_EQ(sunSentence({sun::SunDayKind::risesOnly, rise, std::nullopt}), "rises 10:59 UTC (06:59 EDT), does not set");
  EXPECT_EQ(sunSentence({sun::SunDayKind::setsOnly, std::nullopt, set}), "does not rise, sets 22:52 UTC (18:52 EDT)");
}

// The far end's clock: said in the heading, a column beside the local time,
// and on each end's sunrise and sunset; the now line ends the heading.
TEST(BandTable, TheFarEndsClockAndTheNowLine) {
  BandTableCase table = aCase();
  table.farClock = "UTC+5:30, its standard time (country file; no summer time)";
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    char far[8];
    // A clock 5:30 ahead of UTC: hour 0 gives 05:30 and hour 19 gives 00:30.
    std::snprintf(far, sizeof far, "%02d:30", (hour + 5) % 24);
    table.farTimes[static_cast<std::size_t>(hour)] = far;
  }
  // Only the sunrise gets a far reading (06:08 + 5:30 = 11:38), so the sunset must print without
  // one. On a single line the sentence would take 82 columns; it is expected broken before "sets".
  table.sun[1].sunrise->far = "11:38";
  // Prints as 100.0, one character longer than 10.0: the expected row gives up a blank before the
  // figure, and the bands stay in their columns.
  table.muf[3] = 100;
  table.currentHour = 3;
  table.nowLine = "Now 03 UTC (23 EDT): best 6 m most days";
  const std::vector<StyledLine> lines = bandTable(table);
  EXPECT_EQ(rowOf(lines, 0), " 00  20:00  05:30  10.0  80  60  40   -   -   -   -   -   -   -");
  EXPECT_EQ(rowOf(lines, 3), " 03  23:00  08:30 100.0  80  60  40  30  20  17  15  12  10   6              now");
  const std::string plain = render(lines, false);
  EXPECT_THAT(plain, HasSubstr("; local time America/New_York\n"
                               "Far end's clock: UTC+5:30, its standard time (country file; no summer time)\n"));
  EXPECT_THAT(plain, HasSubstr("Sun at far end: rises 06:08 UTC (02:08 EDT, 11:38 far),\n"
                               "                sets 18:06 UTC (14:06 EDT)\n"));
  EXPECT_THAT(plain, HasSubstr("at that end in the hour.\nNow 03 UTC (23 EDT): best 6 m most days\n\n"
                               "UTC  Local  Far     MUF  80m 60m 40m 30m 20m 17m 15m 12m 10m  6m  Grey line  Now\n"));
  for (const StyledLine& line : lines) EXPECT_LE(line.width(), tableColumns) << line.plainText();
  // In colour the cells are where the plain table has them.
  table.colours = 8;
  const std::vector<StyledLine> coloured = bandTable(table);
  EXPECT_EQ(rowOf(coloured, 3), rowOf(lines, 3));
}

TEST(BandTable, EveryLineFits80ColumnsWhateverItsWords) {
  BandTableCase table = aCase();
  table.path = std::string(120, 'W') + " (FN42mm) to Receiver (JO01mm)";
  table.sun[1] = {sun::SunDayKind::risesAndSets, ClockReading{"21:15 UTC 14 Mar", "17:15 EDT 14 Mar"},
                  ClockReading{"08:02 UTC 16 Mar", "04:02 EDT 16 Mar"}};
  // Without bearings the heading says "none" for each end and still prints the lengths.
  table.geometry.longPath = {std::nullopt, std::nullopt, 24840, 39976};
  table.currentHour = 23;
  for (auto& muf : table.muf) muf = 100;
  // The far end's clock in the longest words it has.
  BandTableCase far = table;
  // This case is a copy, so its extra column and readings do not reach `table`, which is checked
  // further down without a far clock but with every hour marked at both ends.
  far.farClock = "UTC+12:45, its standard time (country file; no summer time)";
  far.farTimes.fill("23:45");
  far.sun[1].sunrise->far = "10:00 15 Mar";
  far.sun[1].sunset->far = "20:47 16 Mar";
  far.nowLine = "Now 23 UTC (19 EDT): best 6 m most days";
  for (const StyledLine& line : bandTable(far)) EXPECT_LE(line.width(), tableColumns) << line.plainText();
  // The sunrise alone takes 76 of the 80 columns, so the sunset goes on a line of its own,
  // indented to start below "rises".
  EXPECT_THAT(render(bandTable(far), false),
              HasSubstr("Sun at far end: rises 21:15 UTC 14 Mar (17:15 EDT 14 Mar, 10:00 15 Mar far),\n"
                        "                sets 08:02 UTC 16 Mar (04:02 EDT 16 Mar, 20:47 16 Mar far)\n"));
  table.greyLine[0].fill(true);
  table.greyLine[1].fill(true);
  const std::vector<StyledLine> lines = bandTable(table);
  for (const StyledLine& line : lines) EXPECT_LE(line.width(), tableColumns) << line.plainText();
  const std::string plain = render(lines, false);
  EXPECT_THAT(plain, HasSubstr("Sun at far end: rises 21:15 UTC 14 Mar (17:15 EDT 14 Mar),\n"
                               "                sets 08:02 UTC 16 Mar (04:02 EDT 16 Mar)\n"));
  EXPECT_THAT(plain, HasSubstr("Long path:  none at home, none at the far end; 24840 mi"));
  // The long callsign whole, wrapped onto further lines: nothing cut.
  EXPECT_THAT(plain, HasSubstr("Bands open hour by hour:\n  " + std::string(78, 'W') + "\n  " + std::string(42, 'W') +
                               " (FN42mm) to Receiver (JO01mm)\n"));
  // The UTF-8 bytes of the ellipsis, which would show that a text had been cut.
  EXPECT_THAT(plain, Not(HasSubstr("\xe2\x80\xa6")));
}

TEST(BandTable, InColourOpenCellsCarryTheirBandsColourAndReadTheSame) {
  BandTableCase table = aCase();
  table.colours = 256;
  table.currentHour = 3;
  table.greyLine[0][3] = true;
  const std::vector<StyledLine> lines = bandTable(table);
  const std::string colour = render(lines, true);
  EXPECT_THAT(colour, HasSubstr("\x1b["));
  EXPECT_EQ(render(lines, false).find('\x1b'), std::string::npos);
  // Without the sequences the coloured table is the plain one.
  table.colours = 0;
  std::string stripped;
  // Drops each sequence from its escape character to the "m" that ends it; the loop's own step
  // then passes the "m". This holds for colour sequences, whose parameters are digits and
  // semicolons.
  for (std::size_t i = 0; i < colour.size(); ++i) {
    if (colour[i] == '\x1b') {
      i = colour.find('m', i);
      continue;
    }
    stripped += colour[i];
  }
  EXPECT_EQ(stripped, render(bandTable(table), false));
  // Each open band's cell has a background of its own.
  const StyledLine& row = *std::find_if(lines.begin(), lines.end(),
                                        [](const StyledLine& l) { return l.plainText().rfind(" 00  ", 0) == 0; });
  // Hour 0 is neither the hour now nor on the grey line in this case, so the backgrounds counted
  // are those of the bands alone.
  int coloured = 0;
  for (const Part& part : row.parts()) coloured += part.look.background >= 0 ? 1 : 0;
  EXPECT_EQ(coloured, 3);  // 10.0 MHz opens 80, 60 and 40 m; 30 m starts at 10.1
}

// A batch's tables are written straight into its output: the same bytes as
// the lines rendered, whatever the table holds, plain or in colour.
TEST(BandTable, WrittenStraightOutItIsTheRenderedLines) {
  std::vector<BandTableCase> tables;
  tables.push_back(aCase());
  BandTableCase now = aCase();
  now.currentHour = 0;
  now.greyLine[0][0] = now.greyLine[1][0] = now.greyLine[0][23] = now.greyLine[1][7] = true;
  // Climbs from 2.0 at hour 0, which opens no band, to 59.5 at hour 23, which opens them all (0.85
  // x 59.5 = 50.575), so the rows differ in how many cells are open.
  for (int hour = 0; hour < hoursPerDay; ++hour) now.muf[static_cast<std::size_t>(hour)] = 2.0f + 2.5f * hour;
  now.muf[5] = 99.96f;  // past the row's field
  now.muf[6] = 13.96f;  // prints 14.0
  tables.push_back(now);
  BandTableCase far = aCase();
  far.path = std::string(120, 'W') + " (FN42mm) to Receiver (JO01mm) ";  // cut, and a blank at its end
  // This case gathers the absent values: no sunrise or sunset at home, no short path bearings,
  // zero lengths and empty local times.
  far.sun[0] = {sun::SunDayKind::polarNight, std::nullopt, std::nullopt};
  far.sun[1] = {sun::SunDayKind::risesAndSets, ClockReading{"21:15 UTC 14 Mar", "17:15 EDT 14 Mar"},
                ClockReading{"08:02 UTC 16 Mar", "04:02 EDT 16 Mar"}};
  far.geometry.shortPath = {std::nullopt, std::nullopt, 0, 0};
  far.localTimes.fill("");
  tables.push_back(far);
  for (BandTableCase table : tables) {
    // The table's number of colours and the choice to write colour vary separately, giving six
    // combinations for each table, among them colours that are set but not written.
    for (const int colours : {0, 8, 256}) {
      table.colours = colours;
      for (const bool colour : {false, true}) {
        std::string written = "before\n";
        // The text already in the output must stay as it is, with the table added after it.
        appendBandTable(written, table, colour);
        EXPECT_EQ(written, "before\n" + render(bandTable(table), colour)) << colours << " " << colour;
      }
    }
  }
}

}  // namespace
}  // namespace quorvex::tables
