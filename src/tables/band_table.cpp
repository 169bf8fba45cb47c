#include "tables/band_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bands/band_colours.h"
#include "bands/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";

// No more bytes than columns is no more characters either.
bool fits(std::string_view text) { return text.size() <= tableColumns || characterCount(text) <= tableColumns; }

// 3975 as "3,975".
std::string thousands(long value) {
  std::string text = std::to_string(value);
  for (std::size_t at = text.size(); at > 3 && text[at - 4] != '-'; at -= 3) text.insert(at - 3, ",");
  return text;
}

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
  if (!r.far.empty()) {
    text += ", ";
    text += r.far;
    text += " far";
  }
  text += ')';
}

// The hour's cell of one band, four characters under " 80m": its metres
// when open on most days, in brackets when open on some days, "-" when
// closed; so that the three read apart without colour.
constexpr std::string_view closedCell = "  - ";
constexpr std::array<std::string_view, bandCount> openCells{" 80 ", " 60 ", " 40 ", " 30 ", " 20 ",
                                                             " 17 ", " 15 ", " 12 ", " 10 ", "  6 "};
constexpr std::array<std::string_view, bandCount> someDaysCells{"(80)", "(60)", "(40)", "(30)", "(20)",
                                                                 "(17)", "(15)", "(12)", "(10)", " (6)"};
static_assert(amateurBands[0].metres == 80 && amateurBands[bandCount - 1].metres == 6);
static_assert(std::all_of(openCells.begin(), openCells.end(),
                          [](std::string_view cell) { return cell.size() == closedCell.size(); }));
static_assert(std::all_of(someDaysCells.begin(), someDaysCells.end(),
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

// With the far end's clock, "  03:00" after the local time and the figure
// one place further: " 05  20:00  03:00   26.9 " under "UTC  Local  Far     MUF ".
void writeRow(RowText& row, int hour, std::string_view local, std::string_view far, std::string_view figure,
              std::string_view cells, std::string_view grey, bool now, bool nowcast = false) {
  static constexpr std::string_view blanks = "       ";
  // A now-cast's figure is the model's scaled by the ionosonde: said so.
  const std::string_view nowText = nowcast ? "  now-cast" : "       now";
  const std::size_t localPad = local.size() < 5 ? 7 - local.size() : 2;
  // The far end's time takes the place of the blanks after the local time, and one more.
  const std::size_t farWidth = far.empty() ? 0 : far.size() + 1;
  const std::size_t figurePad = figure.size() < 5 ? 5 - figure.size() : 0;
  row.cells = 5 + local.size() + localPad + farWidth + figurePad + figure.size() + 1;
  row.grey = row.cells + cells.size() + 2;
  row.text.resize(row.grey + grey.size() + (now ? nowText.size() : 0));
  char* at = row.text.data();
  const auto put = [&](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
  const char hourText[5] = {' ', static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ' ', ' '};
  put(std::string_view(hourText, sizeof hourText));
  put(local);
  if (far.empty()) {
    put(blanks.substr(0, localPad + figurePad));
  } else {
    put(blanks.substr(0, localPad));
    put(far);
    put(blanks.substr(0, 1 + figurePad));
  }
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
  // Every heading line whole, wrapped onto further lines where it is long.
  const auto say = [&](std::string_view text) {
    if (fits(text)) {
      lines.add(text, Look{});
      lines.end();
      return;
    }
    for (const std::string& part : wrappedLines(text, tableColumns)) {
      lines.add(part, Look{});
      lines.end();
    }
  };
  std::string line;  // each heading line made in turn
  line.reserve(2 * tableColumns);
  say(line.assign("Bands open hour by hour: ").append(table.path));
  for (const std::string& takenAs : table.takenAs) say(takenAs);
  say(line.assign(table.caseText).append("; local time ").append(table.zoneName));
  if (!table.farClock.empty()) say(line.assign("Far end's clock: ").append(table.farClock));
  for (const std::string& skyLine : table.skyLines) say(skyLine);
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
  // The same words in every table: laid out once.
  static const std::vector<std::string> keyLines =
      wrappedLines("MUF for the short path only. Open on most days, where 0.85 of the MUF reaches the band: its "
                   "metres, \"20\"; on some days, where only the MUF does: \"(20)\"; closed: \"-\".",
                   tableColumns);
  for (const std::string& key : keyLines) say(key);
  if (table.lowBandsOpenInDaylight) {
    say("The model has no daytime absorption: 80 to 30 m, shown open while the sun is up along most of this "
        "path, are often closed then.");
  }
  if (table.hopChangeKilometres) {
    say(line.assign("The model changes from one hop to two at ")
            .append(thousands(*table.hopChangeKilometres))
            .append(" km, within 300 km of this path: its figures jump there."));
  }
  say("Grey line: the sun within 6\xc2\xb0 of the horizon at that end in the hour.");
  if (!table.nowLine.empty()) say(table.nowLine);
  for (const std::string& nowLine : table.nowLines) say(nowLine);
  lines.end();

  static const std::string bandHeadings = [] {
    std::string text;
    for (const Band& band : amateurBands) text += padLeft(std::to_string(band.metres) + "m", 4);
    return text;
  }();
  const bool farColumn = !table.farTimes[0].empty();
  lines.add(farColumn ? "UTC  Local  Far     MUF " : "UTC  Local    MUF ", Look{});
  lines.add(bandHeadings, Look{});
  lines.add("  Grey line", Look{});
  if (table.currentHour) lines.add("  Now", Look{});
  lines.end();

  // The cells of a row by the states of its bands, which the highest band
  // open on most days and the highest open at all give whole (each band up
  // to the one is open on most days, up to the other on some): made once
  // for each pair.
  static const auto rowCells = [] {
    std::array<std::array<std::string, bandCount + 1>, bandCount + 1> cells;
    for (int most = -1; most < bandCount; ++most) {
      for (int open = most; open < bandCount; ++open) {
        std::string& text = cells[static_cast<std::size_t>(most + 1)][static_cast<std::size_t>(open + 1)];
        for (int band = 0; band < bandCount; ++band) {
          const auto b = static_cast<std::size_t>(band);
          text += band <= most ? openCells[b] : band <= open ? someDaysCells[b] : closedCell;
        }
      }
    }
    return cells;
  }();
  const auto cellsOf = [](std::string_view figure, std::array<BandOpening, bandCount>& states) -> const std::string& {
    int most = -1;
    int open = -1;
    for (int band = 0; band < bandCount; ++band) {
      states[static_cast<std::size_t>(band)] = bandOpeningIn(figure, band);
      if (states[static_cast<std::size_t>(band)] == BandOpening::mostDays) most = band;
      if (states[static_cast<std::size_t>(band)] != BandOpening::closed) open = band;
    }
    return rowCells[static_cast<std::size_t>(most + 1)][static_cast<std::size_t>(open + 1)];
  };
  std::array<BandOpening, bandCount> states{};
  std::array<Look, bandCount> bandLooks;
  for (int band = 0; band < bandCount; ++band) bandLooks[static_cast<std::size_t>(band)] = bandLook(band, table.colours);
  RowText row;
  row.text.reserve(tableColumns + 16);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const bool now = table.currentHour == hour;
    const std::string figure = mufFigure(table.muf[h]);
    const std::string& cells = cellsOf(figure, states);
    const std::string_view grey = greyLineText(table.greyLine[0][h], table.greyLine[1][h]);
    writeRow(row, hour, table.localTimes[h], table.farTimes[h], figure, cells, grey, now, now && table.nowcast);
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
      // The band's colour on most days; on some days the brackets alone.
      Look look = states[b] == BandOpening::mostDays ? bandLooks[b] : Look{};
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
  lines.reserve(hoursPerDay + 16);  // the heading's lines, at most 14, and the hours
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
