#include "tables/band_table.h"

#include <array>
#include <string_view>

#include "map/bands.h"
#include "map/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";
constexpr const char* ellipsis = "\xe2\x80\xa6";

// A heading line cut to the table's width (a long callsign or label).
std::string fitted(std::string text) {
  // No more bytes than columns is no more characters either.
  if (text.size() <= tableColumns || characterCount(text) <= tableColumns) return text;
  std::string cut;
  std::size_t count = 0;
  for (const char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++count == tableColumns) break;
    cut += c;
  }
  return cut + ellipsis;
}

std::string azimuthText(const std::optional<int>& azimuth) {
  return azimuth ? std::to_string(*azimuth) + degree : std::string("none");
}

std::string wayLine(const char* name, const WayRound& way) {
  std::string line = name;
  line.reserve(tableColumns);
  line += padLeft(azimuthText(way.azimuthFromTransmitter), 5);
  line += " at home, ";
  line += azimuthText(way.azimuthFromReceiver);
  line += " at the far end; ";
  line += std::to_string(way.miles);
  line += " mi, ";
  line += std::to_string(way.kilometres);
  line += " km";
  return line;
}

void appendReading(std::string& text, const char* verb, const ClockReading& r) {
  text += verb;
  text += ' ';
  text += r.utc;
  text += " (";
  text += r.local;
  text += ')';
}

// The hour's cell of one band, four characters under " 80m": its metres
// when open, "-" when not.
constexpr std::string_view closedCell = "  - ";
constexpr std::array<std::string_view, bandCount> openCells{" 80 ", " 60 ", " 40 ", " 30 ", " 20 ",
                                                             " 17 ", " 15 ", " 12 ", " 10 ", "  6 "};
static_assert(map::bands[0].metres == 80 && map::bands[bandCount - 1].metres == 6);

Look bandLook(int band, int colours) {
  Look look;
  if (colours > 0) {
    const map::TerminalLook terminal = map::terminalLook(map::CellBand{map::CellKind::band, band}, false, colours);
    look.background = terminal.background;
    look.foreground = terminal.foreground;
    look.reverse = terminal.reverse;
  }
  return look;
}

// " 05  20:00   26.9 ": the hour, the home clock and the figure, under
// "UTC  Local    MUF ", in pieces of the one look.
template <typename Lines>
void rowStart(Lines& lines, int hour, std::string_view local, std::string_view figure, const Look& look) {
  static constexpr std::string_view blanks = "       ";
  const char hourText[5] = {' ', static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ' ', ' '};
  lines.add(std::string_view(hourText, sizeof hourText), look);
  lines.add(local, look);
  lines.add(blanks.substr(0, local.size() < 5 ? 7 - local.size() : 2), look);
  lines.add(blanks.substr(0, figure.size() < 5 ? 5 - figure.size() : 0), look);
  lines.add(figure, look);
  lines.add(" ", look);
}

// Where the table's lines go: kept as styled lines, each piece with its
// look, or written straight into a text as renderInto(out, lines, false)
// would write them, which is what a batch of plain tables costs.
class StyledLines {
 public:
  explicit StyledLines(std::vector<StyledLine>& lines) : lines_(lines) {}
  void add(std::string_view text, const Look& look) { line_.add(text, look); }
  void end() {
    lines_.push_back(std::move(line_));
    line_ = StyledLine();
  }

 private:
  std::vector<StyledLine>& lines_;
  StyledLine line_;
};

class PlainLines {
 public:
  explicit PlainLines(std::string& out) : out_(out), start_(out.size()) {}
  void add(std::string_view text, const Look&) { out_ += text; }
  void end() {
    // Blanks at the end go, but none of what came before the line.
    const std::size_t last = out_.find_last_not_of(' ');
    out_.resize(last == std::string::npos || last < start_ ? start_ : last + 1);
    out_ += '\n';
    start_ = out_.size();
  }

 private:
  std::string& out_;
  std::size_t start_;
};

// The grey-line cell, four characters.
std::string_view greyLineText(bool home, bool far) {
  return home && far ? "both" : home ? "home" : far ? "far " : "    ";
}

}  // namespace

std::string sunSentence(const SunAtEnd& sun) {
  std::string sentence;
  switch (sun.kind) {
    case sun::SunDayKind::polarDay: return "polar day: the sun is up all day";
    case sun::SunDayKind::polarNight: return "polar night: the sun stays down all day";
    case sun::SunDayKind::risesOnly:
      appendReading(sentence, "rises", *sun.sunrise);
      return sentence + ", does not set";
    case sun::SunDayKind::setsOnly:
      sentence = "does not rise, ";
      appendReading(sentence, "sets", *sun.sunset);
      return sentence;
    case sun::SunDayKind::risesAndSets: break;
  }
  sentence.reserve(tableColumns);
  appendReading(sentence, "rises", *sun.sunrise);
  sentence += ", ";
  appendReading(sentence, "sets", *sun.sunset);
  return sentence;
}

namespace {

template <typename Lines>
void layOut(const BandTableCase& table, Lines& lines) {
  const auto say = [&](std::string text) {
    lines.add(fitted(std::move(text)), Look{});
    lines.end();
  };
  say("Bands open hour by hour: " + table.path);
  say(table.caseText + "; local time " + table.zoneName);
  say(wayLine("Short path:", table.geometry.shortPath));
  say(wayLine("Long path: ", table.geometry.longPath));
  const char* sunNames[2] = {"Sun at home:    ", "Sun at far end: "};
  for (int end = 0; end < 2; ++end) {
    const std::string sentence = sunSentence(table.sun[static_cast<std::size_t>(end)]);
    std::string line = sunNames[end] + sentence;
    const std::size_t sets = sentence.find(", sets");
    if (characterCount(line) <= tableColumns || sets == std::string::npos) {
      say(std::move(line));
    } else {  // times on other days: the sunset on a line of its own
      say(sunNames[end] + sentence.substr(0, sets + 1));
      say(std::string(16, ' ') + sentence.substr(sets + 2));
    }
  }
  say("MUF for the short path only. An open band shows its metres, a closed one \"-\".");
  say(std::string("Grey line: the sun within 6") + degree + " of the horizon at that end in the hour.");
  lines.end();

  static const std::string bandHeadings = [] {
    std::string text;
    for (const Band& band : map::bands) text += padLeft(std::to_string(band.metres) + "m", 4);
    return text;
  }();
  lines.add("UTC  Local    MUF ", Look{});
  lines.add(bandHeadings, Look{});
  lines.add("  Grey line", Look{});
  if (table.currentHour) lines.add("  Now", Look{});
  lines.end();

  // The cells of a row whose highest open band is each one, or none (the first).
  static const std::array<std::string, bandCount + 1> plainCells = [] {
    std::array<std::string, bandCount + 1> cells;
    for (int highest = -1; highest < bandCount; ++highest) {
      for (int band = 0; band < bandCount; ++band) {
        cells[static_cast<std::size_t>(highest + 1)] += band > highest ? closedCell : openCells[static_cast<std::size_t>(band)];
      }
    }
    return cells;
  }();
  std::array<Look, bandCount> bandLooks;
  for (int band = 0; band < bandCount; ++band) bandLooks[static_cast<std::size_t>(band)] = bandLook(band, table.colours);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const bool now = table.currentHour == hour;
    Look rowLook;
    rowLook.bold = now && table.colours > 0;
    const std::string figure = mufFigure(table.muf[h]);
    rowStart(lines, hour, table.localTimes[h], figure, rowLook);
    const int highest = highestBandOpenIn(figure).value_or(-1);
    if (table.colours == 0) {  // every cell of one look: the row's cells in one piece
      lines.add(plainCells[static_cast<std::size_t>(highest + 1)], rowLook);
    } else {
      for (int band = 0; band < bandCount; ++band) {
        const auto b = static_cast<std::size_t>(band);
        Look look = band > highest ? Look{} : bandLooks[b];
        look.bold = rowLook.bold;
        lines.add(band > highest ? closedCell : openCells[b], look);
      }
    }
    const std::string_view grey = greyLineText(table.greyLine[0][h], table.greyLine[1][h]);
    lines.add("  ", rowLook);
    Look greyLook = rowLook;
    if (grey[0] != ' ' && table.colours > 0) greyLook.reverse = true;
    lines.add(grey, greyLook);
    if (now) lines.add("       now", rowLook);
    lines.end();
  }
}

}  // namespace

std::vector<StyledLine> bandTable(const BandTableCase& table) {
  std::vector<StyledLine> lines;
  lines.reserve(hoursPerDay + 14);  // the heading's lines, at most 12, and the hours
  StyledLines styled(lines);
  layOut(table, styled);
  return lines;
}

void appendBandTable(std::string& out, const BandTableCase& table, bool colour) {
  if (colour) {
    renderInto(out, bandTable(table), true);
    return;
  }
  PlainLines plain(out);
  layOut(table, plain);
}

}  // namespace quorvex::tables
