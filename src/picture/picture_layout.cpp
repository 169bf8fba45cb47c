/*
 * Turns a projection and a choice of one map or a day's sheet into pixel rectangles, then places
 * the words that go in them. pictureLayout comes first, since legendOf fills the legend rectangle
 * it returns and takes its column count as the choice between a side panel and a grid.
 * pictureTitle and pictureSubtitle compose the strings that titleLines fits to the title bar,
 * measuring through the caller's function. legendOf and ringLabelBearing share one test of whether
 * a path can be shown. No state is kept between calls, so the layout and the options given to
 * legendOf must agree on sheet or single hour.
 */
#include "picture/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "map/sphere.h"

namespace quorvex::map {

namespace {

// Shared by both layouts. The baselines in titleLines are fixed numbers, the lowest 66, and must
// stay inside this height.
constexpr double titleBarHeight = 76;

// One map: an azimuthal disc of 900 pixels with room around the rim for
// the bearings, the legend to its right; a plate carree of 4 pixels to the
// degree with margins that a mark at an edge or a pole spills into, the
// legend below.
PictureLayout singleLayout(Projection::Kind projection) {
  PictureLayout layout;
  if (projection == Projection::Kind::azimuthal) {
    constexpr double scale = 2.5;
    constexpr double rim = 44;  // the bearings' labels outside the disc
    // 360 * 2.5 + 2 * 44 = 988 pixels, the side of the square that holds disc and labels. The
    // picture is then 1318 wide and 76 + 988 = 1064 high.
    constexpr double box = 360 * scale + 2 * rim;
    layout.width = static_cast<int>(box) + 330;
    layout.height = static_cast<int>(titleBarHeight + box);
    MapFrame frame;
    frame.scale = scale;
    frame.left = rim;
    frame.top = titleBarHeight + rim;
    frame.area = Rect{frame.left, frame.top, 360 * scale, 360 * scale};
    layout.maps.push_back(frame);
    layout.legend = Rect{box, titleBarHeight, layout.width - box, box};
    // One column is also the signal by which legendOf wraps its text for a side panel; any other
    // count gives it a grid.
    layout.legendColumns = 1;
  } else {
    constexpr double scale = 4;
    constexpr double side = 24;       // a mark on the date line, whole at both edges
    constexpr double belowTitle = 12; // a mark at the north pole, clear of the title
    constexpr double labels = 22;     // the meridians' labels under the map
    layout.width = static_cast<int>(360 * scale + 2 * side);
    MapFrame frame;
    frame.scale = scale;
    frame.left = side;
    frame.top = titleBarHeight + belowTitle;
    frame.area = Rect{frame.left, frame.top, 360 * scale, 180 * scale};
    layout.maps.push_back(frame);
    // 88 + 720 + 22 = 830, so with a legend of 160 the picture is 990 high.
    const double legendTop = frame.top + frame.area.height + labels;
    layout.legend = Rect{0, legendTop, static_cast<double>(layout.width), 160};
    layout.legendColumns = 7;
    layout.height = static_cast<int>(legendTop + layout.legend.height);
  }
  layout.title = Rect{0, 0, static_cast<double>(layout.width), titleBarHeight};
  return layout;
}

// The day: 6 x 4 small maps of one pixel to the degree, each under a line
// with its hour, and one legend below them all.
PictureLayout sheetLayout(Projection::Kind projection) {
  PictureLayout layout;
  layout.sheet = true;
  constexpr double margin = 20;
  constexpr double tileWidth = 400;
  constexpr double labelHeight = 24;
  const bool round = projection == Projection::Kind::azimuthal;
  // A plate carree spans 180 degrees of latitude, while the disc is as high as it is wide,
  // reaching 180 degrees from its centre in each direction.
  const double mapHeight = round ? 360 : 180;
  const double tileHeight = labelHeight + mapHeight + (round ? 40 : 16);
  layout.width = static_cast<int>(2 * margin + sheetColumns * tileWidth);
  const double top = titleBarHeight + 8;
  // Hours are pushed in order, which makes maps[h] the map of hour h, and fill the sheet row by
  // row. Hour 7 falls in column 1, row 1: on an azimuthal sheet, with tiles 424 high, x is 420 and
  // y is 84 + 424 = 508.
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const double x = margin + (hour % sheetColumns) * tileWidth;
    const double y = top + (hour / sheetColumns) * tileHeight;
    MapFrame frame;
    frame.scale = 1;
    // The map is 360 wide in a tile of 400, which leaves 20 on either side.
    frame.left = x + 20;
    frame.top = y + labelHeight + (round ? 20 : 0);
    frame.area = Rect{frame.left, frame.top, 360, mapHeight};
    frame.label = Rect{x + 20, y, 360, labelHeight};
    layout.maps.push_back(frame);
  }
  // 84 + 4 * 424 = 1780 for azimuthal maps, 84 + 4 * 220 = 964 for plate carree.
  const double legendTop = top + sheetRows * tileHeight;
  layout.legend = Rect{0, legendTop, static_cast<double>(layout.width), 136};
  layout.legendColumns = 10;
  layout.height = static_cast<int>(legendTop + layout.legend.height);
  layout.title = Rect{0, 0, static_cast<double>(layout.width), titleBarHeight};
  return layout;
}

// Lines of at most `width` characters, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  // Fills each line greedily. Width is counted in bytes, so a degree sign in UTF-8 counts as two.
  // A word longer than the width is kept whole on a line of its own, and empty text gives no
  // lines.
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the blank that would join the word to the line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// False without a path, and also for a destination at the station's antipode: every great circle
// from the station leads there, so no single bearing or short path exists.
bool showsPath(const MapDescription& description) {
  return description.path && !isAntipode(description.mapCase, *description.path);
}

}  // namespace

PictureLayout pictureLayout(Projection::Kind projection, bool sheet) {
  return sheet ? sheetLayout(projection) : singleLayout(projection);
}

Projection projectionOf(Projection::Kind kind, const Case& mapCase) {
  return kind == Projection::Kind::azimuthal ? Projection::azimuthal(stationPoint(mapCase))
                                             : Projection::plateCarree();
}

// Both halves meet at the middle: a swatch 36 wide at x = 16 has sea from 16 to 34 and land from
// 34 to 52.
Rect seaHalf(const Rect& swatch) { return Rect{swatch.x, swatch.y, swatch.width / 2, swatch.height}; }
Rect landHalf(const Rect& swatch) {
  return Rect{swatch.x + swatch.width / 2, swatch.y, swatch.width / 2, swatch.height};
}

// Collects the entries and notes first, without positions, and only then places them, so that both
// arrangements show the same content in the same order.
Legend legendOf(const PictureLayout& layout, const MapDescription& description, const PictureOptions& options) {
  Legend legend;
  const Rect& area = layout.legend;
  const bool panel = layout.legendColumns == 1;

  std::vector<LegendItem> items;
  std::string heading;
  if (options.band) {
    // Indexes amateurBands unchecked, so the caller must pass a valid band index.
    const int band = *options.band;
    const std::string mhz(amateurBands[static_cast<std::size_t>(band)].mhz);
    heading = bandWording(band) + ": open where the MUF reaches " + mhz + " MHz, on most days where 0.85 of it does";
    for (const BandState state : bandStates) {
      items.push_back({LegendMark::cell, colourOf(state), bandStateText(state), {}, {}});
    }
  } else {
    heading = "Highest band the MUF reaches, open there on some days at least";
    for (const CellBand& cell : legendEntries) {
      items.push_back({LegendMark::cell, colourOf(cell), legendText(cell), {}, {}});
    }
  }
  heading += panel ? "; each swatch: sea, then land (hatched)" : "  (each swatch: sea, then land, hatched)";
  items.push_back({LegendMark::station, 0, "station", {}, {}});
  if (showsPath(description)) {
    items.push_back({LegendMark::destination, 0, "destination", {}, {}});
    items.push_back({LegendMark::shortPath, 0, "short path", {}, {}});
    items.push_back({LegendMark::longPath, 0, "long path", {}, {}});
  }
  // The terminator and the night over a colour of this map.
  const unsigned sample = options.band ? bandOpenColour : bandColours[4];
  items.push_back({LegendMark::terminator, sample, "terminator", {}, {}});
  items.push_back({LegendMark::night, sample, "night side", {}, {}});
  // The grey line's dots shown over a colour of this map.
  items.push_back({LegendMark::greyLine, sample, "grey line", {}, {}});
  items.push_back({LegendMark::subsolar, 0, "sun overhead", {}, {}});

  std::vector<std::string> notes;
  if (options.hour) {
    notes.push_back(sunText(description, *options.hour));
  } else {
    // The sheet has no single hour, so the text for hour 0 is reworded. This relies on sunText
    // writing exactly this phrase: if find missed it, replace would throw std::out_of_range.
    // Change the two wordings together.
    std::string text = sunText(description, 0);
    const std::string at = "at 00:00 UTC";
    text.replace(text.find(at), at.size(), "at the start of each hour");
    notes.push_back(text);
  }
  for (const std::string& note : description.stormNotes) notes.push_back(note);
  notes.push_back("grey line: the sun within 6\u00B0 of the horizon");
  notes.push_back(hopChangeText());
  if (options.projection == Projection::Kind::azimuthal) {
    // The sheet's smaller maps have rings twice as far apart, 5000 km instead of 2500.
    notes.push_back("rings every " + kilometresText(options.hour ? ringKilometres : 2 * ringKilometres) +
                    ", bearings true from " + description.stationText);
  }

  const double left = area.x + 16;
  if (panel) {
    // One column: the heading and notes wrapped to the panel's width.
    double y = area.y + 28;
    for (const std::string& line : wrapped(heading, 38)) {
      legend.notes.push_back({line, {left, y}, true});
      y += 20;
    }
    // Here y turns from a text baseline into the top of the next swatch; the 18 added after the
    // entries turns it back.
    y += 8;
    for (LegendItem& item : items) {
      item.swatch = Rect{left, y, 36, 18};
      item.textAt = PicturePoint{left + 46, y + 14};
      y += 26;
    }
    y += 18;
    for (const std::string& note : notes) {
      for (const std::string& line : wrapped(note, 38)) {
        legend.notes.push_back({line, {left, y}});
        y += 20;
      }
      y += 4;
    }
  } else {
    legend.notes.push_back({heading, {left, area.y + 22}, true});
    // 16 pixels stay free at each side: (1488 - 32) / 7 = 208 for a single plate carree.
    const double columnWidth = (area.width - 32) / layout.legendColumns;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
      // Entries run along the rows: with 7 columns, entry 9 stands in column 2 of row 1.
      const double x = left + (i % layout.legendColumns) * columnWidth;
      const double y = area.y + 34 + (i / layout.legendColumns) * 26;
      items[static_cast<std::size_t>(i)].swatch = Rect{x, y, 36, 18};
      items[static_cast<std::size_t>(i)].textAt = PicturePoint{x + 46, y + 14};
    }
    // Division rounded up, so that a part-filled last row counts: 10 entries in 7 columns give 16
    // / 7 = 2 rows, and the notes go below both.
    const int rows = (count + layout.legendColumns - 1) / layout.legendColumns;
    std::string line;
    for (const std::string& note : notes) line += (line.empty() ? "" : "    ") + note;
    legend.notes.push_back({line, {left, area.y + 34 + rows * 26 + 16}});
  }
  legend.heading = heading;
  // The facts stay whole sentences here, while legend.notes holds them as wrapped or joined for
  // drawing.
  legend.facts = notes;
  legend.items = std::move(items);
  return legend;
}

namespace {

// The largest size, in half pixels, not above `largest`, at which `text`
// fits `room`.
double fittingSize(const std::string& text, double largest, bool bold, double room, TextWidth width,
                   void* context) {
  // Scales from the width at size 1, rounded down to a half: room 1286 and a width of 62 give
  // 20.74, so 20.5. Measured widths need not grow exactly with size, hence the stepping down
  // afterwards, which ends at 0.5 even if the text is still too wide. Text of no width gets the
  // largest size.
  const double atOne = width(text, 1, bold, context);
  double size = atOne > 0 ? std::min(largest, std::floor(2 * room / atOne) / 2) : largest;
  while (size > 0.5 && width(text, size, bold, context) > room) size -= 0.5;
  return size;
}

// The title in two lines, broken where the wider part is narrowest:
// between its parts if it has any, else between words.
std::pair<std::string, std::string> brokenInTwo(const std::string& text, TextWidth width, void* context) {
  // A single blank is tried only if the text has no double one, so parts stay together where
  // possible.
  for (const std::string separator : {"  ", " "}) {
    std::size_t best = std::string::npos;
    double bestWidth = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1)) {
      const double wider =
          std::max(width(text.substr(0, at), 1, true, context), width(text.substr(at + separator.size()), 1, true, context));
      // Strictly less, so the earliest of equal breaks wins.
      if (best == std::string::npos || wider < bestWidth) {
        best = at;
        bestWidth = wider;
      }
    }
    if (best != std::string::npos) {
      std::size_t rest = best;
      while (rest < text.size() && text[rest] == ' ') ++rest;
      return {text.substr(0, best), text.substr(rest)};
    }
  }
  // No blank at all: the empty second half tells titleLines to draw one line.
  return {text, ""};
}

}  // namespace

std::vector<TitleLine> titleLines(const std::string& title, const std::string& subtitle, double pictureWidth,
                                  TextWidth width, void* context) {
  const double room = pictureWidth - 2 * titleMargin;
  std::vector<TitleLine> lines;
  constexpr double titleSize = 24;
  constexpr double smallestOneLine = 18;
  const double oneLine = fittingSize(title, titleSize, true, room, width, context);
  double subtitleSize = 15;
  double subtitleBaseline = 62;
  // At room 1286, a title 62 wide at size 1 stays on one line at 20.5; one 75 wide would need 17
  // and is broken in two.
  if (oneLine >= smallestOneLine) {
    lines.push_back({title, oneLine, 34, true, oneLine < titleSize});
  } else {
    const auto [first, second] = brokenInTwo(title, width, context);
    // Both lines take the smaller of their two sizes, so they look like one title.
    const double size = std::min(fittingSize(first, smallestOneLine, true, room, width, context),
                                 second.empty() ? smallestOneLine
                                                : fittingSize(second, smallestOneLine, true, room, width, context));
    lines.push_back({first, size, 22, true, true});
    if (!second.empty()) lines.push_back({second, size, 43, true, true});
    subtitleSize = 14;
    subtitleBaseline = 66;
  }
  const double shown = fittingSize(subtitle, subtitleSize, false, room, width, context);
  lines.push_back({subtitle, shown, subtitleBaseline, false, shown < 15});
  return lines;
}

double ringLabelBearing(const MapDescription& description) {
  constexpr double first = spokeDegrees / 2.0;
  if (!showsPath(description)) return first;
  const double path = bearingDegrees(stationPoint(description.mapCase), destinationPoint(*description.path));
  // The angle between two bearings, 0 to 180, across north too: 15 and 530 differ by 515, which
  // becomes 155.
  const auto apart = [](double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
  };
  const auto clearance = [&](double bearing) { return std::min(apart(bearing, path), apart(bearing, path + 180)); };
  if (clearance(first) >= 45) return first;
  double best = first;
  // Candidates are 30 degrees apart, so one lies within 15 of the path's perpendicular, at least
  // 75 clear. For a path at 20, both 105 and 285 are 85 clear, and the first is kept.
  for (double bearing = first; bearing < 360; bearing += spokeDegrees) {
    if (clearance(bearing) > clearance(best)) best = bearing;
  }
  return best;
}

std::string pictureTitle(const MapDescription& description, const PictureOptions& options) {
  if (options.hour) return "QUORVEX  " + titleText(description, *options.hour, options.band);
  // The double blanks between parts are where brokenInTwo looks first for a break.
  std::string text = "QUORVEX  " + (options.band ? bandWording(*options.band) : std::string("MUF")) + " from " +
                     description.stationText + "  " + dateText(description.mapCase) + "  " +
                     activityText(description) + "  00 to 23 UTC";
  if (description.path) text += "  to " + description.path->toText;
  return text;
}

std::string pictureSubtitle(const MapDescription& description, const PictureOptions& options) {
  std::string text = options.projection == Projection::Kind::azimuthal
                         ? "Azimuthal equidistant, centred on " + description.stationText
                         : std::string("Plate carr\u00E9e (longitude and latitude)");
  // Added for an antipodal destination too, although the legend then has no path entries.
  if (description.path) text += "    " + pathGeometryText(description);
  return text;
}

}  // namespace quorvex::map
