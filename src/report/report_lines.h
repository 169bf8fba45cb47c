// The lines the screen report and its printed copy share. They stand in the
// same columns on both; what differs is a few words, and how a channel gets
// to a column: the screen moves its cursor and colours labels and marks,
// paper has no colour and reaches a column with spaces.
#pragma once

#include <string_view>

#include "console/console.h"
#include "model/path_prediction.h"
#include "case/case.h"

namespace quorvex {

struct ChannelWording {
  Channel channel;
  std::string_view locationSuffix;  // after each end's label
  std::string_view sunspotLabel;
  bool movesCursor;  // columns by cursor movement (the screen) or by spaces (paper)
  bool hasColour;
};

inline constexpr ChannelWording screenWording{Channel::screen, " Location", "SUNSPOT NUMBER = ",
                                              true, true};
inline constexpr ChannelWording paperWording{Channel::printer, " LOCATION", "SUNSPOT NUMBER =",
                                             false, false};

// The date, both ends with their coordinates (in degrees) and the sunspot
// number, each followed by an empty line.
void printCaseLines(Console& console, const ChannelWording& wording, const Case& pathCase);
// The chart's header: labels, scale and axis.
void printChartHeader(Console& console, const ChannelWording& wording);
// One hour's row: the MUF to one decimal, the hour, the bar and the mark.
void printHourRow(Console& console, const ChannelWording& wording, Single pathMuf, Single hour,
                  std::string_view hourMark);
// The closing axis and the scale under it; the scale's line stays open at
// column 78, so whatever follows starts a new line.
void printChartClosing(Console& console, const ChannelWording& wording);
// The words after the bearing's degrees, the same on both channels.
std::string_view bearingSideWords(BearingSide side);

// The bearing and distance lines, or the one line for identical ends.
void printBearingLinesOn(Console& console, const ChannelWording& wording,
                         const GreatCircle& greatCircle);

}  // namespace quorvex
