#include "tables/band_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bands/band_colours.h"
#include "bands/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";
constexpr const char* ellipsis = "\xe2\x80\xa6";

// A heading line cut to the table's width (a long callsign or label).
std::string cut(std::string_view text) {
  std::string cut;
  std::size_t count = 0;
  for (const char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++count == tableColumns) break;
    cut += c;
  }
  return cut + ellipsis;
}

// No more bytes than columns is no more characters either.
bool fits(std::string_view text) { return text.size() <= tableColumns || characterCount(text) <= tableColumns; }

std::string azimuthText(const std::optional<int>& azimuth) {
  return azimuth ? std::to_string(*azimuth) + degree : std::string("none");
}

void appendWayLine(std::string& line, const char* name, const WayRound& way) {
  line += name;
  line += padLeft(azimuthText(way.azimuthFromTransmitter), 5);
  line += " at home, ";
  line += azimuthText(way.azimuthFromReceiver);
  line += " at the far end; ";
  line += std::to_string(way.miles);
  line += " mi, ";
  line += std::to_string(way.kilometres);
  line += " km";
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
static_assert(amateurBands[0].metres == 80 && amateurBands[bandCount - 1].metres == 6);
static_assert(std::all_of(openCells.begin(), openCells.end(),
                          [](std::string_view cell) { return cell.size() == closedCell.size(); }));

Look bandLook(int band, int colours) {
  Look look;
  if (colours > 0) {
    const TerminalLook terminal = terminalLook(CellBand{CellKind::band, band}, false, colours);
    look.background = terminal.background;
    look.foreground = terminal.foreground;
    look.reverse = terminal.reverse;
  }
  return look;
}

// An hour's row as characters, " 05  20:00   26.9 " under "UTC  Local
// MUF ", then the bands' cells, the grey-line cell and "now" for the hour
// now; and where the cells and the grey-line cell start, for their looks.
struct RowText {
  std::string text;  // reused row after row
  std::size_t cells = 0;
  std::size_t grey = 0;
};

void writeRow(RowText& row, int hour, std::string_view local, std::string_view figure, std::string_view cells,
              std::string_view grey, bool now) {
  static constexpr std::string_view blanks = "       ";
  static constexpr std::string_view nowText = "       now";
  const std::size_t localPad = local.size() < 5 ? 7 - local.size() : 2;
  const std::size_t figurePad = figure.size() < 5 ? 5 - figure.size() : 0;
  row.cells = 5 + local.size() + localPad + figurePad + figure.size() + 1;
  row.grey = row.cells + cells.size() + 2;
  row.text.resize(row.grey + grey.size() + (now ? nowText.size() : 0));
  char* at = row.text.data();
  const auto put = [&](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
  const char hourText[5] = {' ', static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ' ', ' '};
  put(std::string_view(hourText, sizeof hourText));
  put(local);
  put(blanks.substr(0, localPad + figurePad));
  put(figure);
  put(" ");
  put(cells);
  put("  ");
  put(grey);
  if (now) put(nowText);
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
  const auto say = [&](std::string_view text) {
    if (fits(text)) {
      lines.add(text, Look{});
    } else {
      lines.add(cut(text), Look{});
    }
    lines.end();
  };
  std::string line;  // each heading line made in turn
  line.reserve(2 * tableColumns);
  say(line.assign("Bands open hour by hour: ").append(table.path));
  for (const std::string& takenAs : table.takenAs) say(takenAs);
  say(line.assign(table.caseText).append("; local time ").append(table.zoneName));
  appendWayLine(line.assign(""), "Short path:", table.geometry.shortPath);
  say(line);
  appendWayLine(line.assign(""), "Long path: ", table.geometry.longPath);
  say(line);
  const char* sunNames[2] = {"Sun at home:    ", "Sun at far end: "};
  for (int end = 0; end < 2; ++end) {
    const std::string sentence = sunSentence(table.sun[static_cast<std::size_t>(end)]);
    line.assign(sunNames[end]).append(sentence);
    const std::size_t sets = sentence.find(", sets");
    if (fits(line) || sets == std::string::npos) {
      say(line);
    } else {  // times on other days: the sunset on a line of its own
      say(line.assign(sunNames[end]).append(sentence, 0, sets + 1));
      say(line.assign(16, ' ').append(sentence, sets + 2));
    }
  }
  say("MUF for the short path only. An open band shows its metres, a closed one \"-\".");
  say("Grey line: the sun within 6\xc2\xb0 of the horizon at that end in the hour.");
  lines.end();

  static const std::string bandHeadings = [] {
    std::string text;
    for (const Band& band : amateurBands) text += padLeft(std::to_string(band.metres) + "m", 4);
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
  RowText row;
  row.text.reserve(tableColumns + 16);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const bool now = table.currentHour == hour;
    const std::string figure = mufFigure(table.muf[h]);
    const int highest = highestBandOpenIn(figure).value_or(-1);
    const std::string_view grey = greyLineText(table.greyLine[0][h], table.greyLine[1][h]);
    writeRow(row, hour, table.localTimes[h], figure, plainCells[static_cast<std::size_t>(highest + 1)], grey, now);
    const std::string_view text = row.text;
    if (table.colours == 0) {  // every piece plain: the row in one
      lines.add(text, Look{});
      lines.end();
      continue;
    }
    Look rowLook;
    rowLook.bold = now;
    lines.add(text.substr(0, row.cells), rowLook);
    for (int band = 0; band < bandCount; ++band) {
      const auto b = static_cast<std::size_t>(band);
      Look look = band > highest ? Look{} : bandLooks[b];
      look.bold = rowLook.bold;
      lines.add(text.substr(row.cells + b * closedCell.size(), closedCell.size()), look);
    }
    lines.add(text.substr(row.grey - 2, 2), rowLook);
    Look greyLook = rowLook;
    if (grey[0] != ' ') greyLook.reverse = true;
    lines.add(text.substr(row.grey, grey.size()), greyLook);
    if (now) lines.add(text.substr(row.grey + grey.size()), rowLook);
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
