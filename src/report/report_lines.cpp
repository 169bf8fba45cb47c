/*
 * Lays out the report's lines once for both channels, with a ChannelWording choosing the channel,
 * the words that differ and the way to reach a column. The functions keep no state and build on
 * the console's current column, so they run in report order: case lines, chart header, hour rows,
 * closing axis and scale, then bearing lines.
 */
#include "report/report_lines.h"

#include "report/chart.h"
#include "rules/months.h"

namespace quorvex {

namespace {

constexpr int markColour = 10;  // light green: chart labels and marks
constexpr int textColour = 7;   // light grey: everything else

void colour(Console& console, const ChannelWording& wording, int foreground) {
  if (wording.hasColour) console.setColor(foreground);
}

// The row is left unset so that only the column changes. A cursor can also go back over printed
// text, which spaces on paper cannot.
void moveTo(Console& console, const ChannelWording& wording, int column) {
  if (wording.movesCursor) {
    console.locate(std::nullopt, column);
  } else {
    console.tabTo(wording.channel, column);
  }
}

// Twelve numbers: 0 starts at column 19 so that its digit stands at 20, in line with the axis's
// first bar, and 55 starts at 74 with its digits at 75 and 76.
void printScale(Console& console, const ChannelWording& wording) {
  for (int n = 0; n <= scaleTop; n += scaleStep) {
    moveTo(console, wording, scaleNumberColumn(n));
    console.printNumber(wording.channel, static_cast<Single>(n));
  }
}

}  // namespace

void printCaseLines(Console& console, const ChannelWording& wording, const Case& c) {
  const Channel ch = wording.channel;
  console.printText(ch, "DATE:");
  console.printNumber(ch, c.day);
  console.printLine(ch, rules::monthLabel(c.month));
  console.printLine(ch, "");
  console.printText(ch, c.txLabel);
  console.printText(ch, wording.locationSuffix);
  // Column 43 starts the receiver's half here and again in the coordinate line, so that its label
  // and figures line up.
  console.tabTo(ch, 43);
  console.printText(ch, c.rxLabel);
  console.printLine(ch, wording.locationSuffix);
  console.printText(ch, " LATITUDE:");
  console.printNumber(ch, c.transmitter.latitude());
  console.printText(ch, "  LONGITUDE:");
  console.printNumber(ch, c.transmitter.westLongitude());
  console.tabTo(ch, 43);
  console.printText(ch, " LATITUDE:");
  console.printNumber(ch, c.receiver.latitude());
  console.printText(ch, "  LONGITUDE:");
  console.printNumberLine(ch, c.receiver.westLongitude());
  console.printLine(ch, "");
  console.printText(ch, wording.sunspotLabel);
  console.printNumberLine(ch, c.sunspotNumber);
  console.printLine(ch, "");
}

void printChartHeader(Console& console, const ChannelWording& wording) {
  colour(console, wording, markColour);
  // The label fills columns 1 to 17, clear of column 19 where the scale's first number starts.
  console.printText(wording.channel, "  MUF(MHz)    UTC");
  colour(console, wording, textColour);
  printScale(console, wording);
  // The scale leaves the column at 78, so the label starts a new line.
  colour(console, wording, markColour);
  console.printText(wording.channel, "  ========    ===");
  colour(console, wording, textColour);
  moveTo(console, wording, chartZeroColumn);
  console.printLine(wording.channel, chartAxis);
}

void printHourRow(Console& console, const ChannelWording& wording, Single pathMuf, Single hour,
                  std::string_view hourMark) {
  const Channel ch = wording.channel;
  console.printUsing(ch, "    ##.#", pathMuf);
  console.tabTo(ch, 15);
  console.printNumber(ch, hour);
  console.tabTo(ch, chartZeroColumn);
  console.printText(ch, "|");
  // A MUF of 14.3 is marked at column 34, and one of 72 at column 80, the limit. One that rounds
  // to 0 gets column 20, where the screen's cursor returns onto the bar.
  moveTo(console, wording, markColumn(pathMuf));
  colour(console, wording, markColour);
  console.printLine(ch, hourMark);
  // Restored after each mark, because the next row's figures and bar are printed without setting a
  // colour.
  colour(console, wording, textColour);
}

void printChartClosing(Console& console, const ChannelWording& wording) {
  moveTo(console, wording, chartZeroColumn);
  console.printLine(wording.channel, chartAxis);
  printScale(console, wording);
}

std::string_view bearingSideWords(BearingSide side) {
  return side == BearingSide::east ? "east of true north." : "west of true north.";
}

// Due north or south leaves room for the distance on the bearing's own line, from column 40; a
// general bearing puts it on a second line. Identical ends get neither bearing nor distance.
void printBearingLinesOn(Console& console, const ChannelWording& wording,
                         const GreatCircle& greatCircle) {
  const Channel ch = wording.channel;
  const auto distance = [&] {
    console.printText(ch, "DISTANCE: ");
    console.printNumber(ch, static_cast<Single>(greatCircle.distanceMiles));
    console.printLine(ch, " miles.");
  };
  switch (greatCircle.kind) {
    case PathKind::sameLocation:
      console.printLine(ch, "Transmitter and receiver at same location.");
      break;
    case PathKind::dueSouth:
    case PathKind::dueNorth:
      console.printText(ch, greatCircle.kind == PathKind::dueSouth ? "BEARING: Due South"
                                                                   : "BEARING: Due North");
      console.tabTo(ch, 40);
      distance();
      break;
    case PathKind::general:
      console.printText(ch, "BEARING: ");
      console.printNumber(ch, static_cast<Single>(greatCircle.bearingDegrees));
      console.printText(ch, " degrees ");
      console.printLine(ch, bearingSideWords(greatCircle.side));
      distance();
      break;
  }
}

}  // namespace quorvex
